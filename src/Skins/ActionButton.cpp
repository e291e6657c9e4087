/*
 * Draws a button as a rounded gradient box with an optional icon and a caption, and chooses the
 * picture that the icon is loaded from. commitProperties settles the icon source and puts the
 * loaded picture on the button; paint only reads the button, taking its colours from colorsFor and
 * its layout from contentFor. Those two are static and work from the button alone. The skin's own
 * fields serve only to find pictures.
 */
#include "Skins/ActionButton.h"

#include "Skins/density_folder.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace lumivex {

namespace {
// The property sits on the button, not in the skin, so one skin can serve several buttons without
// mixing up their loaded sources.
const char* const kLoadedSourceProperty = "lumivexLoadedIconSource";
// Keeps the content clear of the rounded corners.
constexpr int kSideMargin = 8;
} // namespace

ActionButton::ActionButton(QString installFolder, double dpi, QSize resolution)
    : installFolder_(std::move(installFolder)), dpi_(dpi), resolution_(resolution) {}

QString ActionButton::Get_dip() const {
    return densityFolder(dpi_, resolution_);
}

ActionButton::Colors ActionButton::colorsFor(const rt::Button& button) {
    switch (button.skinState()) {
    case rt::Button::SkinState::Over:
        return {QColor(0xBBBDBD), QColor(0x9FA0A1), 1.0};
    case rt::Button::SkinState::Down:
        return {QColor(0xAAAAAA), QColor(0x929496), 1.0};
    case rt::Button::SkinState::Disabled:
        return {button.upFirst(), button.upSecond(), 0.5};
    // Up leaves the switch for the final return, which also answers for a value outside the
    // enumeration.
    case rt::Button::SkinState::Up:
        break;
    }
    return {button.upFirst(), button.upSecond(), 1.0};
}

void ActionButton::paint(QPainter& painter, const rt::Button& button) const {
    const Colors colors = colorsFor(button);
    // The outline is centred on the path's edge and reaches half a pixel beyond it, so the inset
    // keeps it inside the button. contentFor must use the same inset, or the content would sit off
    // the drawn box.
    const QRectF box = QRectF(button.rect()).adjusted(1, 1, -1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(colors.opacity);

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colors.first);
    fill.setColorAt(1, colors.second);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.drawPath(shape);

    const Content content = contentFor(button);
    if (!button.icon().isNull())
        painter.drawPixmap(content.icon, button.icon(), QRectF(button.icon().rect()));
    // The caption is no part of the faded chrome: a disabled one is told by its colour and stays legible.
    const bool disabled = button.skinState() == rt::Button::SkinState::Disabled;
    painter.setOpacity(1);
    painter.setPen(QColor(disabled ? 0x595959 : 0x333333));
    painter.setFont(content.font);
    painter.drawText(content.caption, Qt::AlignLeft | Qt::AlignVCenter, button.text());
}

ActionButton::Content ActionButton::contentFor(const rt::Button& button) {
    const QRectF box = QRectF(button.rect()).adjusted(1, 1, -1, -1);
    const bool hasIcon = !button.icon().isNull();
    QFont font = button.font();
    int iconSide = hasIcon ? static_cast<int>(box.height() * 0.62) : 0;
    const int fullGap = !hasIcon || button.text().isEmpty() ? 0 : 10;
    int gap = fullGap;
    int textWidth = QFontMetrics(font).horizontalAdvance(button.text());
    // A large interface font on a narrow button: icon, gap and caption shrink together until they fit.
    const double room = box.width() - 2 * kSideMargin;
    const int wanted = iconSide + gap + textWidth;
    if (wanted > room && room > 0) {
        // Example: a box 98 wide and 40 high has room for 82. An icon of 24, a gap of 10 and a
        // caption of 90 want 124, so the scale is about 0.66. The first try gives an icon of 16, a
        // gap of 6 and a 16-pixel font cut to 10, leaving 60 for the caption.
        const double scale = room / wanted;
        // pixelSize() is -1 for a font set in points, so the size is read, and later written back,
        // in the unit the font uses.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        // Text width does not shrink exactly in step with the font size, so each try measures
        // again and goes 0.02 lower until the row fits.
        for (double step = scale; step > 0.05; step -= 0.02) {
            if (font.pixelSize() > 0)
                font.setPixelSize(std::max(1, static_cast<int>(size * step)));
            else
                font.setPointSizeF(std::max(1.0, size * step));
            iconSide = hasIcon ? static_cast<int>(box.height() * 0.62 * step) : 0;
            gap = static_cast<int>(fullGap * step);
            textWidth = QFontMetrics(font).horizontalAdvance(button.text());
            if (iconSide + gap + textWidth <= room) break;
        }
    }
    const double left = box.center().x() - (iconSide + gap + textWidth) / 2.0;
    Content content;
    content.icon = QRectF(left, box.center().y() - iconSide / 2.0, iconSide, iconSide);
    // The caption is left-aligned, so the two extra pixels are slack on its right and do not move
    // the text.
    content.caption = QRectF(left + iconSide + gap, box.top(), textWidth + 2, box.height());
    content.font = font;
    return content;
}

void ActionButton::commitProperties(rt::Button& button) {
    const QString source = button.iconSource();
    // Once prefixed, the source no longer equals a bare name, so a repeated commit adds no second
    // folder.
    if (source == QLatin1String("open.png") || source == QLatin1String("save.png")) {
        button.setIconSource(Get_dip() + source);
    }
    const QString current = button.iconSource();
    if (button.property(kLoadedSourceProperty).toString() == current) return;
    // Noted before loading and whatever the outcome, so a picture that fails to load is not tried
    // again until the source changes.
    button.setProperty(kLoadedSourceProperty, current);
    // A missing picture leaves the caption alone on the button.
    const QString path = QFileInfo(current).isAbsolute() ? current : installFolder_ + "/" + current;
    button.setIcon(current.isEmpty() ? QPixmap() : QPixmap(path));
}

} // namespace lumivex
