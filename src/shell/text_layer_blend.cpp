#include "runtime/pixels/BlendMode.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "shell/Lumivex.h"
#include "shell/blend_mode_array.h"
#include "shell/status_messages.h"

#include <QTransform>
#include <array>

namespace {

struct Turn {
    double degrees;
    int signX; // where the turned box's corner goes: ± half its width from the centre
    int signY;
};

// By rotation-list index: none, 180°, +90° (clockwise on screen), −90°.
constexpr std::array<Turn, 4> kTurns{{{0, -1, -1}, {180, 1, 1}, {90, 1, -1}, {-90, -1, 1}}};

// Turns the field about its own top-left corner and centres the turned text in a box of W × H.
void turnAndCentre(rt::TextField& field, int rotation, double W, double H) {
    const Turn& turn = kTurns[rotation >= 0 && rotation < static_cast<int>(kTurns.size())
                                  ? static_cast<std::size_t>(rotation)
                                  : 0];
    QTransform m;
    m.rotate(turn.degrees);
    field.setMatrix(m);
    const double w = field.width();
    const double h = field.height();
    field.setPosition(W / 2 + turn.signX * w / 2, H / 2 + turn.signY * h / 2);
}

} // namespace

void Lumivex::PopText_BlendModeChange() {
    if (!TextField_SmallBitmap) return;
    const rt::BlendMode mode = lumivex::blendOfFirstThirteen(PopText_BlendMode->selectedIndex());

    auto turnMember = [this](rt::TextField& field, double W, double H) {
        if (PopText_Fontname->selectedIndex() == 0) {
            status_text->setText(QStringLiteral("Select font from above list"), lumivex::kAlertTone);
            return;
        }
        status_text->setText(QStringLiteral("Text"), lumivex::kNormalTone);
        turnAndCentre(field, PopText_rotation->selectedIndex(), W, H);
    };

    if (TextField_Small) {
        TextField_Small->setBlendMode(mode);
        turnMember(*TextField_Small, Editdisplay->canvasWidth(), Editdisplay->canvasHeight());
    }
    if (!TextField_LargeBitmap || !TextField_Large || !MainSprite) return;
    TextField_Large->setBlendMode(mode);
    turnMember(*TextField_Large, MainSprite->canvasWidth(), MainSprite->canvasHeight());
}
