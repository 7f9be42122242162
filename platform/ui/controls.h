// The controls the windows are made of, beside owner-drawn buttons.
#pragma once

#include "platform/rgb.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QButtonGroup;

namespace tsr {

/// The program's default font for controls whose window names none (the Windows dialog font's stand-in) and its
/// tool-tips: black on pale yellow, as balloon tips are.
void installProgramLook();

/// A label: text (always plain, never markup), coloured rectangle, line or dot; clickable; may blink and show the
/// window through. A label with text is never smaller than its text: it keeps the size the window gives it and
/// grows, around the text where it stands, when a text or font needs more; one sized to its text follows every
/// new text.
class Label : public QLabel {
public:
    explicit Label(QWidget* parent = nullptr);
    void setText(const QString& text);
    /// Sized to its text in width, height or both, instead of keeping a given size.
    void setSizedToText(bool width, bool height);
    /// Where the window put the label and the size it gave it, whatever the text made of it.
    QRect givenGeometry() const { return given_; }
    void setBackColor(std::optional<Rgb> c);
    void setFontColor(Rgb c);
    std::optional<Rgb> backColor() const { return back_; }
    /// Blinking: shown 500 ms, hidden 500 ms; the label stays Visible meanwhile.
    void setBlinking(bool on);
    bool blinking() const { return blinkTimer_ != nullptr; }
    bool blinkShown() const { return blinkShown_; }

    std::function<void()> onClick, onMouseOver, onMouseLeave;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void fitText();
    void setOpaque();
    QSize textSize() const;
    QSize measureText() const;

    // What the texts needed, for as long as nothing else that decides it changes: a readout set at every step
    // of a held knob comes back to the same few texts, and measuring one lays it out twice.
    struct SizeInputs {
        QFont font;
        QSize given;
        QMargins margins;
        int frame = 0, margin = 0, indent = 0, alignment = 0;
        bool wrap = false, sizedHeight = false;
        bool operator==(const SizeInputs&) const = default;
    };
    SizeInputs sizeInputs() const;
    mutable SizeInputs measuredFor_;
    mutable std::vector<std::pair<QString, QSize>> measured_;

    std::optional<Rgb> back_;
    QTimer* blinkTimer_ = nullptr;
    bool blinkShown_ = true;
    bool sizedWidth_ = false, sizedHeight_ = false;
    QRect given_;   ///< the window's placement
    QRect fitted_;  ///< the geometry the last fit chose; any other geometry was set by the window
};

/// A numeric text box with a mask of digits and one optional point ("999.9", "99"); a minus may lead.
class NumberBox : public QLineEdit {
public:
    NumberBox(const QString& mask, QWidget* parent = nullptr);
    double value() const;
    void setValue(double v);
    int decimals() const { return decimals_; }

protected:
    void focusOutEvent(QFocusEvent*) override;

private:
    int intDigits_ = 3;
    int decimals_ = 1;
};

/// A text box; optionally turns typed letters into capitals.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);
    void setCapitals(bool on);
};

/// A list box whose value is the 1-based position of the chosen entry, 0 when none.
class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent = nullptr);
    int value() const { return currentRow() + 1; }
    void setValue(int position);
};

/// A drop-down list whose entries carry numbers (record numbers); its value is the chosen entry's number, 0 when none.
class ComboList : public QComboBox {
public:
    explicit ComboList(QWidget* parent = nullptr);
    int value() const;
    /// Chooses the entry carrying that number (0: none); equal to the current value does nothing.
    void setValue(int number);
    void addEntry(const QString& text, int number);
    /// Runs on every change of the value, by the user or the program.
    std::function<void(int)> onChange;

private:
    int last_ = 0;
};

/// A group of radio buttons; value 1..n.
class RadioGroup : public QWidget {
public:
    RadioGroup(const QStringList& options, int optionWidth, int spacing, QWidget* parent = nullptr);
    int value() const;
    void setValue(int v);
    QList<QWidget*> buttons() const;

private:
    QButtonGroup* group_;
};

/// A frame drawn as a sunken group box without caption.
class GroupFrame : public QFrame {
public:
    explicit GroupFrame(QWidget* parent = nullptr);
};

/// A named picture as a picture control shows it: the program's own pictures stand on a magenta key, which shows
/// as transparent.
QImage pictureAsShown(const QString& name);

/// A picture control showing a named picture, optionally stretched to its size.
class Picture : public QLabel {
public:
    explicit Picture(QWidget* parent = nullptr);
    void setPictureName(const QString& name, bool stretch);
    QString pictureName() const { return name_; }

private:
    QString name_;
};

} // namespace tsr
