#include "runtime/display/CanvasWidget.h"
#include "shell/Lumivex.h"
#include "shell/text_layer.h"

#include <cmath>

namespace {

const std::string kKeyUpTie = "OnKeyUpMainTextField";
// The value of the last-release fields before any release of a text in the app's run.
constexpr double kNoRelease = 12345;
// A release this close to the previous one, on each axis, is a tap.
constexpr double kTapSlack = 5;

} // namespace

void Lumivex::MainTextField_startDragging(const rt::PointerEvent&) {
    if (TextField_SmallBitmap) TextField_SmallBitmap->startDrag();
}

void Lumivex::MainTextField_stopDragging(const rt::PointerEvent&) {
    if (!TextField_SmallBitmap) return;
    TextField_SmallBitmap->stopDrag();
    if (TextField_Large && TextField_LargeBitmap) lumivex::placeDocumentText(*this);

    const double x = TextField_SmallBitmap->x();
    const double y = TextField_SmallBitmap->y();
    if (LaststageX == kNoRelease && LaststageY == kNoRelease) {
        LaststageX = x;
        LaststageY = y;
        TextField_Small->setText(QString());
    }
    if (std::abs(LaststageX - x) <= kTapSlack && std::abs(LaststageY - y) <= kTapSlack)
        OnClickMainTextField();
    // The tap may have been the last touch of a text that is gone by now.
    if (!TextField_SmallBitmap) return;
    LaststageX = TextField_SmallBitmap->x();
    LaststageY = TextField_SmallBitmap->y();
}

void Lumivex::OnClickMainTextField() {
    lumivex::textureOutOfText(*this);
    if (!TextField_Small) return;
    TextField_Small->setBorderColor(0x000000);
    TextField_Small->setBorder(true);
    TextField_Small->setBackgroundColor(0xFFEEFF);
    TextField_Small->setBackground(true);
    TextField_Small->setInput(true);
    TextField_Small->setFocus();
    if (services.keyboard) services.keyboard->show(EditdisplayView);
    TextField_Small->setKeyUpListener(kKeyUpTie,
                                      [this](const rt::KeyUpEvent& e) { OnKeyUpMainTextField(e); });
}

void Lumivex::OnKeyUpMainTextField(const rt::KeyUpEvent& event) {
    if (event.key != Qt::Key_Return && event.key != Qt::Key_Enter) return;
    if (!TextField_Small) return;
    TextField_Small->setBorder(false);
    TextField_Small->setBackground(false);
    TextField_Small->setInput(false);
    TextField_Small->removeKeyUpListener(kKeyUpTie);
    endTextInput();
    if (TextField_Small->text().isEmpty()) TextField_Small->setText(QStringLiteral("Type Text Here"));
    TextField_setformat();
}

void Lumivex::endTextInput() {
    rt::TextField::clearFocus();
    if (services.keyboard) services.keyboard->hide();
}
