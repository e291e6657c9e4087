/*
 * Draws buttons and keeps their icons loaded. commitProperties settles the icon source, loads the
 * picture and hands it to the button; paint later reads that icon back with the button's text,
 * font and state. The skin itself holds only the screen's data and the install folder, while the
 * last loaded source is remembered on each button.
 */
#include "Skins/ActionButton.h"

#include "Skins/density_folder.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumivex {

namespace {
const char* const kLoadedSourceProperty = "lumivexLoadedIconSource";
} // namespace

ActionButton::ActionButton(QString installFolder, double dpi, QSize resolution)
    : installFolder_(std::move(installFolder)), dpi_(dpi), resolution_(resolution) {}

QString ActionButton::Get_dip() const {
    return densityFolder(dpi_, resolution_);
}

ActionButton::Colors ActionButton::colorsFor(const rt::Button& button) {
    switch (button.skinState()) {
    // The pressed and hovered states use fixed greys; the others use the button's own two colours.
    case rt::Button::SkinState::Over:
        return {QColor(0xBBBDBD), QColor(0x9FA0A1), 1.0};
    case rt::Button::SkinState::Down:
        return {QColor(0xAAAAAA), QColor(0x929496), 1.0};
    case rt::Button::SkinState::Disabled:
        return {button.upFirst(), button.upSecond(), 0.5};
    case rt::Button::SkinState::Up:
        break;
    }
    return {button.upFirst(), button.upSecond(), 1.0};
}

void ActionButton::paint(QPainter& painter, const rt::Button& button) const {
    const Colors colors = colorsFor(button);
    // The one-pixel inset leaves room for the outline, which is stroked half outside the path.
    const QRectF box = QRectF(button.rect()).adjusted(1, 1, -1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    // This also fades the icon, which is drawn before the opacity is reset for the caption.
    painter.setOpacity(colors.opacity);

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colors.first);
    fill.setColorAt(1, colors.second);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.drawPath(shape);

    const QPixmap icon = button.icon();
    // Measured with the same font the painter is given below, or the centring would be off.
    const QFontMetrics metrics = button.fontMetrics();
    const int iconSide = icon.isNull() ? 0 : static_cast<int>(box.height() * 0.62);
    const int gap = icon.isNull() || button.text().isEmpty() ? 0 : 10;
    const int textWidth = metrics.horizontalAdvance(button.text());
    // Centres icon, gap and caption as one block. With a box 60 high the icon is 37 wide (37.2 cut
    // down); with a gap of 10 and a caption of 53 the block is 100, so it starts 50 left of the
    // centre.
    const double left = box.center().x() - (iconSide + gap + textWidth) / 2.0;
    if (!icon.isNull()) {
        const QRectF iconBox(left, box.center().y() - iconSide / 2.0, iconSide, iconSide);
        painter.drawPixmap(iconBox, icon, QRectF(icon.rect()));
    }
    // The caption is no part of the faded chrome: a disabled one is told by its colour and stays legible.
    const bool disabled = button.skinState() == rt::Button::SkinState::Disabled;
    painter.setOpacity(1);
    painter.setPen(QColor(disabled ? 0x595959 : 0x333333));
    painter.setFont(button.font());
    const QRectF textBox(left + iconSide + gap, box.top(), textWidth + 2, box.height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, button.text());
}

void ActionButton::commitProperties(rt::Button& button) {
    const QString source = button.iconSource();
    // After the rewrite the source reads, for example, "assets/200/open.png", which no longer
    // matches, so a later commit does not add the folder twice.
    if (source == QLatin1String("open.png") || source == QLatin1String("save.png")) {
        button.setIconSource(Get_dip() + source);
    }
    const QString current = button.iconSource();
    if (button.property(kLoadedSourceProperty).toString() == current) return;
    // Recorded before loading, so a picture that fails to load is not tried again until the source
    // changes.
    button.setProperty(kLoadedSourceProperty, current);
    // A missing picture leaves the caption alone on the button.
    const QString path = QFileInfo(current).isAbsolute() ? current : installFolder_ + "/" + current;
    button.setIcon(current.isEmpty() ? QPixmap() : QPixmap(path));
}

} // namespace lumivex
