#include "effects/fade_masks.h"
#include "effects/light_smoke.h"
#include "filters/layer_table.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/blend_mode_array.h"
#include "shell/status_messages.h"

namespace {

using lumivex::kNormalTone;

// One member from the source picture: turned, sized, scaled for its canvas, blended and placed on top.
std::shared_ptr<rt::Bitmap> importMember(Lumivex& app, rt::Canvas& canvas, double scale) {
    const lumivex::MemberPlace place =
        lumivex::overlayPlace(canvas, app.PopImport_X->value(), app.PopImport_Y->value());
    lumivex::MemberPicture picture =
        lumivex::shownOverlayPicture(*app.temp_BitmapData, app.PopImport_rotation->selectedIndex(),
                                     app.PopImport_Size->value(), scale, place);
    return lumivex::addOverlayMember(canvas, std::move(picture),
                                     lumivex::blendOfFirstThirteen(app.PopImport_BlendMode->selectedIndex()),
                                     place);
}

} // namespace

bool Lumivex::PopImport_valueChange(bool alsoLarge) {
    // 1. No picture loaded: the change asks for one instead.
    if (!temp_BitmapData || temp_BitmapData->isDisposed()) {
        Import_SelectPhoto();
        return false;
    }
    // 2-4. Every rebuild starts without the filters the filter panels laid on the layer.
    freeMember(Import_Bitmap_Small);
    freeMember(Import_Bitmap_Large);
    Import_Small_myFilters = {};
    Import_Large_myFilters = {};
    PopImport_PopFade_FeedSlider->setEnabled(PopImport_List_Fade->selectedIndex() >= 1);
    // The panel only opens over a photo; without both canvases there is nothing to build on.
    if (!Editdisplay || !MainSprite || MainSprite->canvasWidth() <= 0) return false;

    // 5-11.
    const double k = lumivex::previewScale(*this);
    Import_Bitmap_Small = importMember(*this, *Editdisplay, k);
    if (!alsoLarge) {
        ListFadeCh(false);
        return false;
    }
    // 13-14.
    Import_Bitmap_Large = importMember(*this, *MainSprite, 1.0);
    ListFadeCh(true);
    return true;
}

bool Lumivex::ListFadeCh(bool alsoLarge) {
    const int mask = PopImport_List_Fade->selectedIndex();
    const double amount = PopImport_PopFade_FeedSlider->value();
    if (mask == 0) return false;
    lumivex::drawFadeMask(Import_Bitmap_Small.get(), mask, amount);
    if (!alsoLarge) return false;
    lumivex::drawFadeMask(Import_Bitmap_Large.get(), mask, amount);
    return true;
}

void Lumivex::ImportDone() {
    PopImport_valueChange(true);
    PopImport->setOpen(false);
    status_text->setText(lumivex::kIdleStatus, kNormalTone);
    if (temp_BitmapData) {
        temp_BitmapData->dispose();
        temp_BitmapData.reset();
    }
    HelpMesg(4);
}
