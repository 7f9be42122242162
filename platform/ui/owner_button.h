// An owner-drawn push button: the toolkit keeps its properties and tracks the mouse, a painter draws it.
#pragma once

#include "platform/rgb.h"

#include <QAbstractButton>
#include <QImage>
#include <functional>
#include <optional>

namespace tsr {

class OwnerButton;

/// Bits of the draw-item record.
enum DrawItemBits {
    kActionDrawEntire = 1, kActionSelect = 2, kActionFocus = 4,
    kStatePressed = 1, kStateDisabled = 4, kStateFocused = 16,
};
/// Option bits of an owner-drawn button.
enum ButtonOptions {
    kOptVertical = 1, kOptPictureRight = 2, kOptCaptionAbove = 4, kOptHoverTracking = 8,
    kOptFlat = 16, kOptKeyOnBackColor = 32, kOptNoThemes = 64, kOptPictureFills = 128,
};

/// What the toolkit hands the painter for one paint of one control.
struct DrawItem {
    enum class Type { Button, Other } controlType = Type::Button;
    int itemAction = kActionDrawEntire;
    int itemState = 0;
    OwnerButton* control = nullptr;  ///< the control's handle
    QPainter* surface = nullptr;     ///< where to draw; null means nothing can be drawn
    int left = 0, top = 0, right = 0, bottom = 0;  ///< the item rectangle in the button's own pixels
};

/// The one painter of every owner-drawn button; returns 1.
using OwnerDrawHook = std::function<int(DrawItem&)>;
void setOwnerDrawHook(OwnerDrawHook hook);

class OwnerButton : public QAbstractButton {
public:
    explicit OwnerButton(QWidget* parent = nullptr);

    QString cargo() const { return cargo_; }
    void setCargo(const QString& c) { cargo_ = c; update(); }
    int options() const { return options_; }
    void setOptions(int bits) { options_ = bits; update(); }
    std::optional<Rgb> backColor() const { return back_; }
    void setBackColor(std::optional<Rgb> c) { back_ = c; update(); }
    Rgb captionColor() const { return captionColor_; }
    void setCaptionColor(Rgb c) { captionColor_ = c; }
    /// The picture the button was defined with, by name; loading it makes it the current picture.
    QString pictureName() const { return pictureName_; }
    void setPictureName(const QString& name);
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& img) { picture_ = img; update(); }
    bool hover() const { return hover_; }
    /// Registered with the toolkit as owner-drawn (every OwnerButton is).
    bool isOwnerDrawn() const { return true; }

    /// The outline the painter asks for, drawn by the window one pixel outside the face.
    void setBorder(std::optional<Rgb> colour, bool rounded);
    void paintBorder(QPainter& windowPainter) const;
    std::optional<Rgb> borderColour() const { return border_; }

    QSize sizeHint() const override { return size(); }

    /// The button holds the focus and got it from the keyboard: a click's focus shows no mark, as on a desktop
    /// that shows focus marks only to keyboard users.
    bool showsFocus() const { return hasFocus() && keyboardFocus_; }

protected:
    bool event(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QString cargo_;
    int options_ = kOptHoverTracking;
    std::optional<Rgb> back_;
    Rgb captionColor_{0, 0, 0};
    QString pictureName_;
    QImage picture_;
    bool hover_ = false;
    bool keyboardFocus_ = false;
    std::optional<Rgb> border_;
    bool borderRounded_ = false;
    QImage canvas_;  ///< the face as the last paint left it: a pressed paint draws over it
};

} // namespace tsr
