/*
 * Keeps a button's caption, icon and colours, and draws them itself unless a skin is set, which
 * then does all the painting. Changes to the text, icon source, skin or enabled state go through
 * commit, where the skin may adjust the button before layout and repaint are requested. Left
 * presses are tracked in down_, which picks the pressed look and decides whether a release is
 * handed on to TapControl.
 */
#include "runtime/ui/Button.h"

#include "runtime/ui/InterfaceScale.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace rt {

Button::Button(const QString& text, QWidget* parent) : TapControl(parent), text_(text) {
    setFocusPolicy(Qt::NoFocus);
}

void Button::setText(const QString& text) {
    text_ = text;
    commit();
}

void Button::setIconSource(const QString& source) {
    iconSource_ = source;
    commit();
}

// Does not go through commit, so the skin is not told of a new pixmap.
void Button::setIcon(const QPixmap& icon) {
    icon_ = icon;
    updateGeometry();
    update();
}

void Button::setUpColors(QColor first, QColor second) {
    upFirst_ = first;
    upSecond_ = second;
    update();
}

void Button::setSkin(std::shared_ptr<ButtonSkin> skin) {
    skin_ = std::move(skin);
    commit();
}

// Disabled wins over a press that is still held.
Button::SkinState Button::skinState() const {
    if (!isEnabled()) return SkinState::Disabled;
    return down_ ? SkinState::Down : SkinState::Up;
}

void Button::commit() {
    // The skin may call setters such as setIconSource from commitProperties, which lead back here;
    // the flag stops that from calling the skin again without end.
    if (skin_ && !committing_) {
        committing_ = true;
        skin_->commitProperties(*this);
        committing_ = false;
    }
    updateGeometry();
    update();
}

ControlState Button::state() const {
    ControlState s = Control::state();
    s.text = text_;
    return s;
}

QSize Button::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    int w = fm.horizontalAdvance(text_) + fontScaled(32, *this);
    int h = std::max(touchSide(*this, window()), fm.height() + fontScaled(16, *this));
    if (!icon_.isNull()) {
        // The same 12 pixels paintEvent takes off the height: a button 60 high reserves 48 for its
        // icon.
        const int side = h - 12;
        w += side + (text_.isEmpty() ? 0 : fontScaled(8, *this));
    }
    return {w, h};
}

// A finger's height at this stage and font; a height the layout sets wins.
QSize Button::minimumSizeHint() const {
    return {0, touchSide(*this, window())};
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (skin_) {
        skin_->paint(p, *this);
        return;
    }
    const SkinState st = skinState();
    QColor first = upFirst_, second = upSecond_;
    if (st == SkinState::Down) {
        first = QColor(0xAA, 0xAA, 0xAA);
        second = QColor(0x92, 0x94, 0x96);
    }
    // Disabled: the fill half-way to white but opaque, so its caption reads whatever lies behind.
    if (st == SkinState::Disabled) {
        // Each channel moves half the way, rounded down: 220 becomes (220 + 255) / 2 = 237.
        const auto faded = [](QColor c) {
            return QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
        };
        first = faded(first);
        second = faded(second);
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, first);
    g.setColorAt(1, second);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
    p.setBrush(g);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    int x = 0;
    int contentWidth = fontMetrics().horizontalAdvance(text_);
    // A button lower than 12 pixels would otherwise give a negative icon side.
    const int side = std::max(0, height() - 12);
    if (!icon_.isNull()) contentWidth += side + (text_.isEmpty() ? 0 : fontScaled(8, *this));
    x = (width() - contentWidth) / 2;
    if (st == SkinState::Disabled) p.setOpacity(0.5);
    if (!icon_.isNull()) {
        const QPixmap scaled = icon_.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Keeping the aspect ratio can leave the pixmap smaller than its square, so it is centred
        // there: a 40 by 20 icon with side 48 becomes 48 by 24 and, in a height of 60, starts at
        // 18.
        p.drawPixmap(x + (side - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        x += side + fontScaled(8, *this);
    }
    // A disabled caption stays at full strength, in a grey that still reads on the faded fill.
    p.setOpacity(1);
    p.setPen(st == SkinState::Disabled ? QColor(0x595959) : palette().color(QPalette::ButtonText));
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

void Button::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    down_ = true;
    update();
}

void Button::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const bool wasDown = down_;
    down_ = false;
    update();
    // Only a release whose press began here goes on, and down_ is already cleared, so code run by
    // the tap sees the button up.
    if (wasDown) TapControl::mouseReleaseEvent(e);
}

void Button::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
        // Disabling in mid-press forgets the press, so its release is not passed on as a tap.
        down_ = false;
        commit();
    }
    QWidget::changeEvent(e);
}

} // namespace rt
