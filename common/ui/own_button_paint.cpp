// Owner-drawn buttons: face fill, outline and caption colour from the style; picture and caption laid out by option bits.
#include "common/ui/own_button_paint.h"

#include "common/countit.h"
#include "common/palette.h"
#include "platform/ui/drawing.h"
#include "platform/ui/qt_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tsr {
namespace {

// Rounded to the nearest whole number, halves away from zero.
int nearest(double v) { return static_cast<int>(std::lround(v)); }

bool isBlankText(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

struct Paint {
    QPainter& p;
    OwnerButton& b;
    int L, T, R, B;
    QImage picture;
    int pw = 0, ph = 0;
    std::optional<Rgb> key;
    QString caption;
    bool hasCaption = false;
    int n = 1;
    int h = 0, a = 0, d = 0;
    bool disabled = false, pressed = false, focused = false;
    int options = 0;
};

void fillFace(Paint& s, const ButtonStyle& st, bool hover)
{
    const Rgb from = hover ? st.hoverFrom : st.normalFrom;
    const Rgb to = hover ? st.hoverTo : st.normalTo;
    switch (st.fillKind) {
    case 1: gradientFill(s.p, s.L, s.T, s.R, s.B, from, to, true); break;
    case 2:
        gradientFill(s.p, s.L, s.T, s.R, s.B / 2, from, to, true);
        gradientFill(s.p, s.L, s.B / 2, s.R, s.B, to, from, true);
        break;
    case 3: gradientFill(s.p, s.L, s.T, s.R, s.B, from, to, false); break;
    case 4:
        gradientFill(s.p, s.L, s.T, s.R / 2, s.B, from, to, false);
        gradientFill(s.p, s.R / 2, s.T, s.R, s.B, to, from, false);
        break;
    default:
        if (st.fillKind <= 0 && s.b.backColor()) flatFill(s.p, s.L, s.T, s.R, s.B, *s.b.backColor());
        break;
    }
}

// The face, caption colour, hover picture and outline: only for a button that is not held down.
void paintUnpressed(Paint& s, const ButtonStyle& st)
{
    const bool hover = s.b.hover();
    fillFace(s, st, hover);
    s.b.setCaptionColor(hover ? st.captionHover : st.captionNormal);
    const std::string cargo = cp(s.b.cargo());
    const std::string_view hoverPic = cargoHoverPicture(cargo);
    if (!hoverPic.empty()) {
        s.b.setPicture(loadPicture(hover ? qs(hoverPic) : s.b.pictureName()));
        s.picture = s.b.picture();
    }
    // The keyboard's focus shows in the style's own hover outline, around the face and once more just inside it.
    const Rgb border = hover || s.focused ? st.borderHover : st.borderNormal;
    if (st.borderKind == 1 || st.borderKind == 2) s.b.setBorder(border, st.borderKind == 2);
    else s.b.setBorder(std::nullopt, false);
    if (s.focused) outlineRect(s.p, s.L + 1, s.T + 1, s.R - 1, s.B - 1, st.borderHover, st.borderKind == 2);
}

void picture(Paint& s, int x, int y, int w, int h, bool stretch, bool greyed)
{
    if (s.picture.isNull()) return;
    PictureDraw how;
    how.x = x;
    how.y = y;
    how.width = w;
    how.height = h;
    how.stretch = stretch;
    how.greyed = greyed;
    if (!greyed) how.key = s.key;
    drawPicture(s.p, s.picture, how);
}

void caption(Paint& s, int l, int t, int r, int b, Rgb colour)
{
    if (s.hasCaption) drawCaption(s.p, l, t, r, b, s.caption, colour);
}

void verticalLayout(Paint& s)
{
    const int xr = s.R - 2;
    const int th = s.h * s.n;
    int px = nearest(s.R / 2.0 - s.pw / 2.0);
    const bool crlf = s.caption.contains(QStringLiteral("\r\n"));
    const int g = crlf ? nearest(((s.B - 4) - (th + s.ph)) / 3.0) : nearest(((s.B - 4) - (s.a + s.ph)) / 3.0);
    const bool hasPic = !s.picture.isNull();
    int B = s.B;
    int py = 0, ty = 0;
    if (s.hasCaption && hasPic && !(s.options & kOptCaptionAbove)) {
        py = std::max(s.T + g, 5);
        ty = s.T + g + s.ph + g;
    } else if (s.hasCaption && hasPic) {
        ty = std::max(s.T + g, 5);
        B = g + th + g;
        py = B;
    } else if (s.hasCaption) {
        ty = nearest((B - th) / 2.0);
    } else if (!(s.options & kOptPictureFills)) {
        py = nearest(B / 2.0 - s.ph / 2.0);
    } else {
        py = 1;
    }
    const bool fills = s.options & kOptPictureFills;
    const Rgb colour = s.b.captionColor();
    if (s.disabled) {
        if (fills) picture(s, s.L + 4, s.T + 4, s.R - 6, B - 6, true, true);
        else picture(s, px, py, s.pw, s.ph, false, true);
        caption(s, 2, ty + 1, xr, B + 1, systemButtonHighlight());
        caption(s, 0, ty, xr, B, systemButtonShadow());
    } else if (s.pressed) {
        ++px, ++py, ++ty;
        if (fills) picture(s, s.L + 4, s.T + 4, s.R - 6, B - 6, true, false);
        else picture(s, px, py, s.pw, s.ph, false, false);
        caption(s, 2, ty - 2, xr, B, colour);
    } else {
        if (fills) picture(s, s.L + 3, s.T + 3, s.R - 6, B - 6, true, false);
        else picture(s, px, py, s.pw, s.ph, false, false);
        caption(s, 0, ty - 1, xr, B, colour);
    }
}

void horizontalLayout(Paint& s)
{
    int ty = nearest(s.B / 2.0) - (s.h - 10);
    int tb = ty + s.h;
    int xr = s.R - 2;
    int px = 2, py = 0, xl = s.L + 2;
    int pw = 0, ph = 0;
    if (!s.picture.isNull()) {
        pw = s.pw;
        ph = s.ph;
        py = nearest(s.B / 2.0 - ph / 2.0);
        xl = s.L;
        if (s.hasCaption) {
            const bool wide = s.R > 109 && s.B - ph > 16;
            const int sh = pw > 24 ? pw / 2 - 8 : pw / 2;
            if (!(s.options & kOptPictureRight)) {
                px = 5 + (wide ? sh : 0);
            } else {
                px = s.R - pw - 5 - (wide ? sh : 0);
                xr = s.R - pw - (wide ? pw / 2 + 5 : 0);
            }
        } else {
            px = nearest(s.R / 2.0 - pw / 2.0);
        }
    }
    const bool fills = s.options & kOptPictureFills;
    if (!fills) {
        ty = static_cast<int>(std::max(s.B / 2.0 - (s.n * s.h) / 2.0 - 1, 1.0));
        tb = (s.h + s.d) * s.n;
    }
    const int fillTy = static_cast<int>(std::max(s.B / 2.0 - (s.n * s.h) / 2.0 - 3, 1.0));
    const Rgb colour = s.b.captionColor();
    if (s.disabled) {
        if (fills) picture(s, s.L + 3, s.T + 3, s.R - 6, s.B - 6, true, true);
        else picture(s, px, py, pw, ph, false, true);
        caption(s, xl + 1, ty + 1, xr + 1, ty + tb + 1, systemButtonHighlight());
        caption(s, xl, ty, xr, ty + tb, systemButtonShadow());
    } else if (s.pressed) {
        xl += 2, ++px, ++py;
        if (fills) {
            picture(s, s.L, s.T, s.R, s.B, true, false);
            ty = fillTy;
        } else {
            picture(s, px, py, pw, ph, false, false);
        }
        caption(s, xl, ty + 1, xr, ty + tb, colour);
    } else {
        if (fills) {
            picture(s, s.L, s.T, s.R, s.B, true, false);
            ty = fillTy;
        } else {
            picture(s, px, py, pw, ph, false, false);
        }
        caption(s, xl, ty, xr, ty + tb, colour);
    }
}

} // namespace

int OWNBUTTONPAINT(DrawItem& item)
{
    if (!item.surface || item.controlType != DrawItem::Type::Button || !(item.itemAction & 7) || !item.control ||
        !item.control->isOwnerDrawn())
        return 1;
    OwnerButton& b = *item.control;
    QPainter& p = *item.surface;
    Paint s{p, b, item.left, item.top, item.right, item.bottom, {}, 0, 0, {}, {}, false, 1, 0, 0, 0, false, false, false, 0};
    s.caption = b.text();
    s.hasCaption = !isBlankText(s.caption);
    s.n = COUNTIT(cp(s.caption)) + 1;
    s.disabled = item.itemState & kStateDisabled;
    s.pressed = item.itemState & kStatePressed;
    s.focused = item.itemState & kStateFocused;
    s.options = b.options();
    if (s.options & kOptKeyOnBackColor) s.key = b.backColor() ? *b.backColor() : systemButtonFace();
    p.setFont(b.font());
    const QFontMetrics fm(b.font());
    s.h = fm.height();
    s.a = fm.ascent();
    s.d = fm.descent();
    const ButtonStyle& style = styleForCargo(ABUTSTYLES, cp(b.cargo()));
    if (!s.pressed) paintUnpressed(s, style);
    s.picture = b.picture();
    if (!s.picture.isNull()) {
        s.pw = s.picture.width();
        s.ph = s.picture.height();
    }
    if (s.options & kOptVertical) verticalLayout(s);
    else horizontalLayout(s);
    return 1;
}

void installButtonPainter() { setOwnerDrawHook(OWNBUTTONPAINT); }

} // namespace tsr
