// Preloaded into a program by the start-up benchmark: notices the first picture the program puts into one of its
// shown windows and, once the X server has processed it, either ends the process at once (timing runs: the process
// time is then launch to first frame) or writes a mark file and lets the program run on (memory runs).
//   TSR_FIRST_FRAME_SIZE=WxH  only a window of this size counts (the start window, not a tool-tip or a pixmap)
//   TSR_FIRST_FRAME_MARK=path write "1" there instead of ending the process
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" {
// The calls through which Qt's backing store hands a painted picture to the X server: into the window from shared
// memory, or through the connection (into the window, or into a pixmap then copied into the window).
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x, uint16_t src_y,
                                    uint16_t src_width, uint16_t src_height, int16_t dst_x, int16_t dst_y, uint8_t depth,
                                    uint8_t format, uint8_t send_event, uint32_t shmseg, uint32_t offset);
xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                                uint8_t depth, uint32_t data_len, const uint8_t* data);
xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src_drawable, xcb_drawable_t dst_drawable,
                                xcb_gcontext_t gc, int16_t src_x, int16_t src_y, int16_t dst_x, int16_t dst_y,
                                uint16_t width, uint16_t height);
}

namespace {

std::atomic<bool> seen{false};

// A mapped window (pixmaps fail the attribute request) of the wanted size, when one is asked for.
bool isShownWindow(xcb_connection_t* c, xcb_drawable_t d)
{
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, d), nullptr);
    if (!a) return false;
    const bool viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (!viewable) return false;
    const char* want = std::getenv("TSR_FIRST_FRAME_SIZE");
    if (!want || !*want) return true;
    unsigned w = 0, h = 0;
    if (std::sscanf(want, "%ux%u", &w, &h) != 2) return true;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, d), nullptr);
    if (!g) return false;
    const bool fits = g->width == w && g->height == h;
    std::free(g);
    return fits;
}

void afterPut(xcb_connection_t* c, xcb_drawable_t d)
{
    if (seen.load() || !isShownWindow(c, d)) return;
    if (seen.exchange(true)) return;
    // A round trip: every request before it, the picture included, has been processed by the server.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const char* mark = std::getenv("TSR_FIRST_FRAME_MARK");
    if (!mark || !*mark) _exit(0);
    const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        (void)!write(fd, "1", 1);
        close(fd);
    }
}

// The library's own function; Qt loads its xcb plugin, and with it libxcb-shm, privately, out of RTLD_NEXT's reach.
template <typename F>
F real(const char* library, const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
        if (void* lib = dlopen(library, RTLD_NOW | RTLD_NOLOAD)) f = dlsym(lib, name);
    if (!f) {
        static const char msg[] = "first_frame_shim: the X library's drawing call is not found\n";
        (void)!write(2, msg, sizeof msg - 1);
        _exit(127);
    }
    return reinterpret_cast<F>(f);
}

} // namespace

extern "C" xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                               uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                               uint16_t src_y, uint16_t src_width, uint16_t src_height, int16_t dst_x,
                                               int16_t dst_y, uint8_t depth, uint8_t format, uint8_t send_event,
                                               uint32_t shmseg, uint32_t offset)
{
    static const auto next = real<decltype(&xcb_shm_put_image)>("libxcb-shm.so.0", "xcb_shm_put_image");
    const xcb_void_cookie_t r = next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
                                     dst_x, dst_y, depth, format, send_event, shmseg, offset);
    afterPut(c, drawable);
    return r;
}

extern "C" xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                           xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                           int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                           const uint8_t* data)
{
    static const auto next = real<decltype(&xcb_put_image)>("libxcb.so.1", "xcb_put_image");
    const xcb_void_cookie_t r = next(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
    afterPut(c, drawable);
    return r;
}

extern "C" xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src_drawable, xcb_drawable_t dst_drawable,
                                           xcb_gcontext_t gc, int16_t src_x, int16_t src_y, int16_t dst_x, int16_t dst_y,
                                           uint16_t width, uint16_t height)
{
    static const auto next = real<decltype(&xcb_copy_area)>("libxcb.so.1", "xcb_copy_area");
    const xcb_void_cookie_t r = next(c, src_drawable, dst_drawable, gc, src_x, src_y, dst_x, dst_y, width, height);
    afterPut(c, dst_drawable);
    return r;
}
