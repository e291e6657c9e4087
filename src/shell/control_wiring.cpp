/*
 * Connects the window's controls to its handlers, then runs the build steps of the panel table.
 * The controls must exist first, and a second run would make one tap call its handler twice.
 */
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TapImage.h"
#include "shell/Lumivex.h"
#include "shell/panel_table.h"

void Lumivex::wireControls() {
    RefreshGallery::setExtension(services.refresher.get());

    connect(SeleButton, &rt::Button::tapped, this, [this] { FileOpenWin(); });
    connect(PhotoIcon, &rt::TapImage::tapped, this, [this] { FileOpenWin(); });
    connect(PopOpenPhoto_Gallery, &rt::Button::tapped, this, [this] { SelectPhoto(); });
    connect(PopOpenPhoto_FileBrowser, &rt::Button::tapped, this, [this] { FileBrowserFun(); });
    connect(EffectsList, &rt::List::changed, this, [this](int) { Main_EffectsListChange(); });

    connect(SaveButton, &rt::Button::tapped, this, [this] { SavePhoto(); });
    // The slider's value is dropped here, as the handler takes no argument.
    connect(Slider_Resize, &rt::Slider::changeEnd, this, [this](double) { OnChange_Slider_Resize(); });
    connect(PopSavePhoto_SaveCmd, &rt::Button::tapped, this, [this] { SavetoCamera(); });

    for (const lumivex::PanelRow& row : lumivex::panelTable()) {
        // A row may have no build step; calling through a null member pointer is undefined.
        if (row.build) (this->*row.build)();
    }
}
