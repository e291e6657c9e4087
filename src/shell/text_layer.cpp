/*
 * Keeps the photo's text twice, once over the preview (`Editdisplay`) and once over the document
 * (`MainSprite`), each field in a transparent container. `PopTextFun` creates what is missing,
 * formats both fields from the panel's controls and puts the document container where the preview
 * one stands. The preview text leads: its wording and position are copied to the document, not the
 * other way round. `PopTextFunUndo` removes both, after which the next `PopTextFun` starts anew.
 */
#include "shell/text_layer.h"

#include "runtime/display/Container.h"
#include "runtime/ui/CheckBox.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

#include <algorithm>

namespace {

const QString kPlaceholder = QStringLiteral("Type Text Here");

// The settings both members start with; the format pass gives them their size, colour and font.
rt::TextField::Ptr newTextField(const QString& text) {
    auto field = rt::TextField::create();
    field->setText(text);
    field->setAutoSize(rt::AutoSize::Center);
    rt::TextFormat format = field->textFormat();
    format.color = 0x000000;
    field->setTextFormat(format);
    return field;
}

// A transparent container as large as its canvas, holding the field.
rt::Sprite::Ptr newContainer(const rt::TextField::Ptr& field, const rt::Canvas& canvas) {
    auto container = rt::Sprite::create();
    rt::Graphics& g = container->graphics();
    g.beginFill(0x000000, 0);
    g.drawRect(0, 0, canvas.canvasWidth(), canvas.canvasHeight());
    g.endFill();
    container->addChild(field);
    return container;
}

// Works from the measured text size, so the field needs its text and format before this call.
void centreIn(rt::TextField& field, const rt::Canvas& canvas) {
    field.setPosition(canvas.canvasWidth() / 2.0 - field.textWidth() / 2,
                      canvas.canvasHeight() / 2.0 - field.textHeight() / 2);
}

rt::TextFormat formatFor(const Lumivex& app, const rt::Canvas& canvas) {
    // One unit is a hundredth of the canvas's shorter side, which keeps the text in proportion on
    // both canvases. Size 10 gives 30 on a 400 × 300 preview (u = 3) and 300 on a 4000 × 3000
    // document (u = 30).
    const double u = std::min(canvas.canvasWidth(), canvas.canvasHeight()) / 100.0;
    rt::TextFormat format;
    format.size = app.PopText_FontSize->value() * u;
    format.color = app.PopText_color->rgb();
    format.letterSpacing = app.PopText_Spacing->value() * u;
    format.bold = app.PopText_Bold->isChecked();
    format.italic = app.PopText_Italic->isChecked();
    format.underline = app.PopText_Underline->isChecked();
    const int font = app.PopText_Fontname->selectedIndex();
    // Row 0 stands for the default font, so the family is left unset there.
    if (font > 0) format.family = app.PopText_Fontname->itemText(font);
    return format;
}

// Frees one texture member when it lies inside the given text container.
void takeOut(std::shared_ptr<rt::Bitmap>& texture, const rt::Sprite::Ptr& container) {
    // A texture whose parent is some other container is left alone.
    if (!texture || !container || texture->parent() != container.get()) return;
    if (const rt::PixelBuffer::Ptr& pixels = texture->bitmapData()) pixels->dispose();
    container->removeChild(texture.get());
    texture.reset();
}

} // namespace

namespace lumivex {

void textureOutOfText(Lumivex& app) {
    takeOut(app.TextureBitmap_Large, app.TextField_LargeBitmap);
    takeOut(app.TextureBitmap_Small, app.TextField_SmallBitmap);
}

void placeDocumentText(Lumivex& app) {
    if (!app.TextField_SmallBitmap || !app.TextField_LargeBitmap || !app.MainSprite) return;
    const double w = app.Editdisplay->canvasWidth();
    const double h = app.Editdisplay->canvasHeight();
    // Both sizes are divisors below, so with an empty preview the document text stays where it is.
    if (w <= 0 || h <= 0) return;
    // With a preview 400 wide and a document 2000 wide, x = 30 becomes 30 * 2000 / 400 = 150.
    app.TextField_LargeBitmap->setPosition(app.TextField_SmallBitmap->x() * app.MainSprite->canvasWidth() / w,
                                           app.TextField_SmallBitmap->y() * app.MainSprite->canvasHeight() /
                                               h);
}

} // namespace lumivex

bool Lumivex::PopTextFun(bool done) {
    lumivex::textureOutOfText(*this);

    if (!TextField_Small) {
        TextField_Small = newTextField(kPlaceholder);
        TextField_Small->setNeedsSoftKeyboard(true);
        // Comes before the centring, which measures the text in its final size and font.
        TextField_setformat();
        centreIn(*TextField_Small, *Editdisplay);
        TextField_SmallBitmap = newContainer(TextField_Small, *Editdisplay);
        // The listeners sit on the field, but the drag moves its container, and the document
        // container follows on release.
        TextField_Small->addPointerListener(
            rt::PointerPhase::Down, [this](const rt::PointerEvent& e) { MainTextField_startDragging(e); });
        TextField_Small->addPointerListener(
            rt::PointerPhase::Up, [this](const rt::PointerEvent& e) { MainTextField_stopDragging(e); });
        Editdisplay->addChild(TextField_SmallBitmap);
    } else {
        TextField_setformat();
    }

    // Without an open document only the preview text exists; a later call adds the document one
    // with the wording the preview has by then.
    if (!TextField_Large && MainSprite) {
        TextField_Large = newTextField(TextField_Small->text());
        TextField_setformat();
        centreIn(*TextField_Large, *MainSprite);
        TextField_LargeBitmap = newContainer(TextField_Large, *MainSprite);
        MainSprite->addChild(TextField_LargeBitmap);
    } else {
        TextField_setformat();
    }

    // Comes last, when both containers exist, so a new document container also takes over a
    // preview position that was dragged earlier.
    lumivex::placeDocumentText(*this);

    if (done) {
        PopText->setOpen(false);
        status_text->setText(lumivex::kIdleStatus);
    }
    return true;
}

void Lumivex::TextField_setformat() {
    if (!TextField_Small) return;
    TextField_Small->setTextFormat(formatFor(*this, *Editdisplay));
    if (TextField_Large && MainSprite) {
        // Brings over what was typed into the preview field, since the document field takes no
        // typing of its own here.
        TextField_Large->setText(TextField_Small->text());
        TextField_Large->setTextFormat(formatFor(*this, *MainSprite));
    }
}

void Lumivex::PopTextFunUndo() {
    // Typing into a text that goes away ends here (Undo, the merge, the photo close).
    const rt::TextField::Ptr typedInto = rt::TextField::focused();
    if (typedInto && (typedInto == TextField_Small || typedInto == TextField_Large)) endTextInput();
    auto forget = [](rt::TextField::Ptr& field, rt::Sprite::Ptr& container) {
        // Does nothing for a pair that is not there, so Undo can be called with no text on the
        // photo.
        if (!field || !container) return;
        container->stopDrag();
        container->removeChild(field.get());
        container->graphics().clear();
        // A texture laid into the text stays where the texture panel can still remove it.
        if (container->children().empty())
            if (rt::Container* canvas = container->parent()) canvas->removeChild(container.get());
        // The empty members are what makes the next `PopTextFun` build a new text.
        field.reset();
        container.reset();
    };
    forget(TextField_Small, TextField_SmallBitmap);
    forget(TextField_Large, TextField_LargeBitmap);
    PopText->setOpen(false);
    status_text->setText(lumivex::kIdleStatus, lumivex::kNormalTone);
}

void Lumivex::openTextPanel() {
    // Creates the text with the placeholder on the first opening; later it reformats the one that
    // is there.
    PopTextFun(false);
    status_text->setText(QStringLiteral("Text"));
    // After the reformat: the text keeps its last font until the next change in the panel.
    PopText_Fontname->setSelectedIndex(0);
}
