// A second copy of the same program file is refused with its stop box and creates nothing; a copy of the program
// at another path starts beside the first. On the X server, where the box shows.
#include "platform/testing/wait_until.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing_wait::waitUntil;

// The value of a window's property, as bytes; empty when it has none.
std::string property(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type)
{
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    if (!atom) return {};
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom->atom, type, 0, 256), nullptr);
    std::string out;
    if (r) out.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    std::free(atom);
    return out;
}

// Whether the process shows a top-level window of that title on the X server.
bool hasWindowNamed(qint64 pid, const char* title)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
                const std::string owner = property(c, children[i], "_NET_WM_PID", XCB_ATOM_CARDINAL);
                std::uint32_t ownerPid = 0;
                if (owner.size() == 4) std::memcpy(&ownerPid, owner.data(), 4);
                found = ownerPid == pid && property(c, children[i], "WM_NAME", XCB_GET_PROPERTY_TYPE_ANY) == title;
            }
            std::free(tree);
        }
    }
    xcb_disconnect(c);
    return found;
}

// Starts the program in a start folder with a temp folder of its own; the process keeps running until killed.
void launch(QProcess& p, const QString& exe, const QString& startFolder, const QString& tempFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("TMPDIR", tempFolder);
    env.remove("XDG_RUNTIME_DIR");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(startFolder);
    p.start(exe, {});
    ASSERT_TRUE(p.waitForStarted());
}

bool waitForFolder(const QString& path, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (QDir(path).exists()) return true;
        QTest::qWait(50);
    }
    return QDir(path).exists();
}

TEST(SingleInstance, SecondCopyWithAnotherTempFolderCreatesNothingACopyElsewhereStarts)
{
    QTemporaryDir root;
    for (const char* d : {"a", "b", "c", "tmp-a", "tmp-b", "tmp-c", "bin", "other"}) QDir().mkpath(root.filePath(d));
    // Copies of their own, so that no other test's copy of the program holds the same token.
    const QString exe = root.filePath("bin/tessaron"), copy = root.filePath("other/tessaron");
    ASSERT_TRUE(QFile::copy(TESSARON_EXE, exe));
    ASSERT_TRUE(QFile::copy(TESSARON_EXE, copy));
    QProcess first, second, elsewhere;
    launch(first, exe, root.filePath("a"), root.filePath("tmp-a"));
    ASSERT_TRUE(waitForFolder(root.filePath("a/SCR"), 10000));
    launch(second, exe, root.filePath("b"), root.filePath("tmp-b"));
    // The refused copy shows its stop box, after which it does nothing but wait on it, and has created nothing:
    // no program folder, no scratch folder.
    EXPECT_TRUE(waitUntil([&] { return hasWindowNamed(second.processId(), "Stop"); }, 20000));
    EXPECT_TRUE(QDir(root.filePath("b")).isEmpty());
    EXPECT_FALSE(QDir(root.filePath("tmp-b/rdr")).exists());
    EXPECT_TRUE(QDir(root.filePath("tmp-a/rdr")).exists());  // where the first copy has its scratch folder
    second.kill();
    second.waitForFinished();
    launch(elsewhere, copy, root.filePath("c"), root.filePath("tmp-c"));
    EXPECT_TRUE(waitForFolder(root.filePath("c/EXERCISE"), 10000));
    for (QProcess* p : {&first, &elsewhere}) {
        p->kill();
        p->waitForFinished();
    }
}

} // namespace
} // namespace tsr
