// Labels, masked boxes, lists, radio groups, frames and pictures.
#include "platform/ui/controls.h"

#include "platform/ui/drawing.h"
#include "platform/ui/fonts.h"

#include "platform/rounding.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <cmath>

namespace tsr {

void installProgramLook()
{
    // Through the palette, not a style sheet: an application style sheet repolishes controls whenever a window is
    // remade or a control joins one, and gives them the toolkit's font in place of their own.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    tips.setColor(QPalette::Window, QColor(255, 255, 225));
    tips.setColor(QPalette::WindowText, Qt::black);
    QToolTip::setPalette(tips);
    QApplication::setFont(makeFont({"MS Sans Serif", 8}));
}

// ---- Label ----

Label::Label(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(false);
    // A label shows its text as it is: titles and names from files may hold "<", ">" or "&".
    setTextFormat(Qt::PlainText);
}

void Label::setText(const QString& text)
{
    // The clocks and readouts set their labels every tick, mostly to the text they already show.
    if (text == this->text()) return;
    QLabel::setText(text);
    fitText();
}

void Label::setSizedToText(bool width, bool height)
{
    sizedWidth_ = width;
    sizedHeight_ = height;
    fitText();
}

Label::SizeInputs Label::sizeInputs() const
{
    return {font(), given_.size(), contentsMargins(), frameWidth(), margin(), indent(),
            static_cast<int>(alignment()), wordWrap(), sizedHeight_};
}

QSize Label::textSize() const
{
    constexpr std::size_t kTexts = 128;
    if (SizeInputs now = sizeInputs(); !(now == measuredFor_)) {
        measuredFor_ = std::move(now);
        measured_.clear();
    }
    for (const auto& [text, size] : measured_)
        if (text == this->text()) return size;
    if (measured_.size() == kTexts) measured_.clear();
    measured_.emplace_back(text(), measureText());
    return measured_.back().second;
}

QSize Label::measureText() const
{
    if (wordWrap()) return {given_.width(), heightForWidth(given_.width())};
    const QSize hint = sizeHint();  // the text's advance and line height, with frame and margins
    if (sizedHeight_ || given_.height() <= 0 || text().contains('\n')) return hint;
    // One line: tall enough for the letters' ink where the alignment puts the line, which may reach beyond
    // the rectangle with nothing of a letter there (a big glyph in a square label).
    const QFontMetrics fm(font());
    const QRect ink = fm.tightBoundingRect(text());
    const int chrome = height() - contentsRect().height();
    const auto inkFits = [&](int h) {
        const int inner = h - chrome;
        const int top = (alignment() & Qt::AlignVCenter) ? (inner - fm.height()) / 2
                        : (alignment() & Qt::AlignBottom) ? inner - fm.height() : 0;
        return top + fm.ascent() + ink.top() >= 0 && top + fm.ascent() + ink.bottom() < inner;
    };
    int h = std::max(given_.height(), 1);
    while (!inkFits(h) && h < hint.height()) ++h;
    return {hint.width(), h};
}

void Label::fitText()
{
    if (!parentWidget()) return;
    const QRect now = geometry();
    if (now != fitted_) {
        // The window placed the label since the last fit: a move alone keeps the given size.
        if (!given_.isNull() && now.size() == fitted_.size()) given_.moveTopLeft(now.topLeft());
        else given_ = now;
    }
    QRect target = given_;
    if (!text().trimmed().isEmpty()) {
        const QSize need = textSize();
        // A label given no size at all is sized to its text from its top-left corner.
        const bool byTextW = sizedWidth_ || given_.width() <= 0;
        const bool byTextH = sizedHeight_ || given_.height() <= 0;
        const int w = byTextW ? need.width() : std::max(given_.width(), need.width());
        const int h = byTextH ? need.height() : std::max(given_.height(), need.height());
        // Growing keeps the text where the alignment puts it within the given rectangle.
        const Qt::Alignment a = alignment();
        const int x = byTextW ? given_.x()
                      : (a & Qt::AlignHCenter) ? given_.x() + (given_.width() - w) / 2
                      : (a & Qt::AlignRight) ? given_.x() + given_.width() - w : given_.x();
        const int y = byTextH ? given_.y()
                      : (a & Qt::AlignVCenter) ? given_.y() + (given_.height() - h) / 2
                      : (a & Qt::AlignBottom) ? given_.y() + given_.height() - h : given_.y();
        target = QRect(x, y, w, h);
        // A label the window placed inside itself grows within it.
        const QRect room = parentWidget()->rect();
        if (room.contains(given_)) {
            target.moveLeft(std::max(0, std::min(target.left(), room.width() - w)));
            target.moveTop(std::max(0, std::min(target.top(), room.height() - h)));
        }
    }
    fitted_ = target;
    if (target != now) setGeometry(target);
}

void Label::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::StyleChange) measured_.clear();
    if (e->type() == QEvent::FontChange) fitText();
}

void Label::moveEvent(QMoveEvent* e)
{
    QLabel::moveEvent(e);
    fitText();
}

void Label::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    fitText();
}

void Label::setBackColor(std::optional<Rgb> c)
{
    back_ = c;
    setOpaque();
    update();
}

// A label on a ground of its own paints every pixel it covers, so Qt paints nothing under it when it changes (the
// radar's clock every second, the plot's own-ship line at every step). Blinking, it paints nothing half the time.
void Label::setOpaque() { setAttribute(Qt::WA_OpaquePaintEvent, back_.has_value() && !blinkTimer_); }

void Label::setFontColor(Rgb c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toQColor(c));
    setPalette(pal);
}

void Label::setBlinking(bool on)
{
    if (on == blinking()) return;
    if (on) {
        blinkTimer_ = new QTimer(this);
        blinkTimer_->setInterval(500);
        QObject::connect(blinkTimer_, &QTimer::timeout, this, [this] {
            blinkShown_ = !blinkShown_;
            update();
        });
        blinkTimer_->start();
    } else {
        delete blinkTimer_;
        blinkTimer_ = nullptr;
        blinkShown_ = true;
        update();
    }
    setOpaque();
}

void Label::paintEvent(QPaintEvent* e)
{
    if (!blinkShown_) return;
    if (back_) {
        QPainter p(this);
        p.fillRect(rect(), toQColor(*back_));
    }
    // A dot or a line (blank text, no frame, no picture) is only its ground: its blank needs no text layout.
    if (frameShape() == QFrame::NoFrame && pixmap().isNull() && text().trimmed().isEmpty()) return;
    QLabel::paintEvent(e);
}

void Label::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && onClick) onClick();
    QLabel::mousePressEvent(e);
}

void Label::enterEvent(QEnterEvent* e)
{
    if (onMouseOver) onMouseOver();
    QLabel::enterEvent(e);
}

void Label::leaveEvent(QEvent* e)
{
    if (onMouseLeave) onMouseLeave();
    QLabel::leaveEvent(e);
}

// ---- NumberBox ----

NumberBox::NumberBox(const QString& mask, QWidget* parent) : QLineEdit(parent)
{
    const int point = mask.indexOf('.');
    intDigits_ = point < 0 ? static_cast<int>(mask.size()) : point;
    decimals_ = point < 0 ? 0 : static_cast<int>(mask.size()) - point - 1;
    const QString re = decimals_ > 0 ? QStringLiteral("-?\\d{0,%1}(\\.\\d{0,%2})?").arg(intDigits_).arg(decimals_)
                                     : QStringLiteral("-?\\d{0,%1}").arg(intDigits_);
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
    setAlignment(Qt::AlignRight);
    setValue(0);
}

double NumberBox::value() const
{
    bool ok = false;
    const double v = text().trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

void NumberBox::setValue(double v)
{
    setText(QString::fromStdString(formatFixed(v, decimals_)));
}

void NumberBox::focusOutEvent(QFocusEvent* e)
{
    setValue(value());  // show the value with the mask's decimals, as a masked box does
    QLineEdit::focusOutEvent(e);
}

// ---- TextBox ----

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::setCapitals(bool on)
{
    if (!on) return;
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = cursorPosition();
            setText(up);
            setCursorPosition(pos);
        }
    });
}

// ---- ListBox ----

ListBox::ListBox(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

void ListBox::setValue(int position) { setCurrentRow(position - 1); }

// ---- ComboList ----

ComboList::ComboList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    QObject::connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        const int v = value();
        if (v == last_) return;
        last_ = v;
        if (onChange) onChange(v);
    });
}

int ComboList::value() const
{
    const int i = currentIndex();
    return i < 0 ? 0 : itemData(i).toInt();
}

void ComboList::setValue(int number)
{
    // A number no entry carries chooses none: the value is then 0.
    const int i = number == 0 ? -1 : findData(number);
    const int target = i < 0 ? 0 : number;
    if (i == currentIndex()) {
        // Same entry, new number behind it (the list was refilled): still a change.
        if (target != last_) {
            last_ = target;
            if (onChange) onChange(target);
        }
        return;
    }
    setCurrentIndex(i);
}

void ComboList::addEntry(const QString& text, int number) { addItem(text, number); }

// ---- RadioGroup ----

RadioGroup::RadioGroup(const QStringList& options, int optionWidth, int spacing, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this))
{
    int row = 0;
    for (int i = 0; i < options.size(); ++i) {
        auto* b = new QRadioButton(options[i], this);
        b->setObjectName(QStringLiteral("option%1").arg(i + 1));
        b->setGeometry(0, row, optionWidth, 24);
        group_->addButton(b, i + 1);
        row += spacing;
    }
    setValue(1);
}

int RadioGroup::value() const { return group_->checkedId() < 0 ? 0 : group_->checkedId(); }

void RadioGroup::setValue(int v)
{
    if (auto* b = group_->button(v)) b->setChecked(true);
}

QList<QWidget*> RadioGroup::buttons() const
{
    QList<QWidget*> out;
    for (auto* b : group_->buttons()) out.push_back(b);
    return out;
}

// ---- GroupFrame ----

GroupFrame::GroupFrame(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::Box | QFrame::Sunken); }

// ---- Picture ----

QImage pictureAsShown(const QString& name)
{
    const QImage picture = loadPicture(name);
    const bool keyedOnMagenta = !picture.isNull() && (picture.pixel(0, 0) & 0xFFFFFFu) == 0xFF00FFu;
    return keyedOnMagenta ? keyTransparent(picture, kPictureKey) : picture;
}

Picture::Picture(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void Picture::setPictureName(const QString& name, bool stretch)
{
    name_ = name;
    setScaledContents(stretch);
    setPixmap(QPixmap::fromImage(pictureAsShown(name)));
}

} // namespace tsr
