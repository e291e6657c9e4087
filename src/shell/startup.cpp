#include "Skins/SplashScreen.h"
#include "filters/layer_table.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/BusyIndicator.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Style.h"
#include "shell/Lumivex.h"
#include "shell/PhotoRow.h"
#include "shell/font_size.h"
#include "shell/layout_sizes.h"
#include "shell/status_messages.h"
#include "shell/text_of.h"

#include <QFile>

namespace {

QStringList layerLabels() {
    QStringList labels;
    for (const lumivex::LayerRow& row : lumivex::layerTable())
        labels << lumivex::textOf(row.label);
    return labels;
}

const QStringList kRotationArray{"Rotation", "180 Degree ", "90 Right", "90 Left"};
const QStringList kBlendModeArray{"NORMAL",   "ADD",       "ALPHA",  "DARKEN",  "DIFFERENCE",
                                  "ERASE",    "HARDLIGHT", "INVERT", "LAYER",   "LIGHTEN",
                                  "MULTIPLY", "OVERLAY",   "SCREEN", "SUBTRACT"};
const QStringList kFontArray{"Default font", "Arial",    "Adec",   "Abode",    "Alex",
                             "Amano",        "Angelina", "Aniron", "Anna",     "Bedizen",
                             "Birdman",      "Bloody",   "Bonzai", "Broadway", "Cardinal",
                             "Cenobyte",     "EightOne", "Ming",   "Sancreek", "YChannel"};

} // namespace

void Lumivex::creationCompleteHandler() {
    // Once per launch, however often the application is shown.
    if (started_) return;
    started_ = true;

    // 1-2. The stage does not scale; the layout sizes follow from it.
    const QSize stage = stageSize();
    const QSize content = size().isEmpty() ? stage : size();
    const lumivex::LayoutSizes sizes = lumivex::layoutSizesFor(stage);
    paddingSize = sizes.paddingSize;
    SpinnerMaxSize = sizes.SpinnerMaxSize;
    App_width = sizes.App_width;
    AdsHeight = sizes.AdsHeight;
    PopHeight = sizes.PopHeight;

    // 3.
    isAdsOpen = false;

    // 4. The interface font size: the stored one, else the automatic rule, else the default, which is
    // applied too so that the window draws the size the style reports.
    const int stored = AppReadFontSize();
    rt::setGlobalFontSize(
        stored > 9
            ? stored
            : lumivex::automaticFontSize(content, services.metrics->dpi()).value_or(rt::kDefaultFontSize));

    // 5.
    LayerArray = layerLabels();
    RotationArray = kRotationArray;
    BlendModeArray = kBlendModeArray;
    FontArray = kFontArray;

    // 6. The photo row keeps the placeholder alone.
    myBusyIndicator->setVisible(false);
    EditdisplayView->setVisible(false);
    HG_Photo->removeElement(EditdisplayView);
    HG_Photo->removeElement(myBusyIndicator);

    // 7-8.
    status_text->setText("Lumivex Pro", lumivex::kNormalTone);
    SaveButton->setEnabled(false);

    // 9. All sixteen filter lists new and empty.
    renewFilterLists();

    // 10-11. No layer has members yet.
    isClose = false;
    for (const lumivex::LayerRow& row : lumivex::layerTable()) {
        if (!row.members) continue;
        row.members->preview.set(*this, nullptr);
        row.members->document.set(*this, nullptr);
    }

    // 12. The hardware back key.
    services.backKey->setListener([this] { backKeyPressed(); });

    // 13. Ads from the second run on, where the device has an ad network.
    if (markerFileExists("ads.txt")) {
        if (services.ads->isAvailable()) {
            AdsHeight = lumivex::bannerHeightFor(stage);
            PopHeight = lumivex::popHeightFor(SpinnerMaxSize, AdsHeight);
            ads_strtup();
            isAdsOpen = true;
        }
    } else {
        // An unwritable storage only means the next run is again a first run.
        writeMarkerFile("ads.txt");
    }

    // 14. Start-up goes on whatever the screen size.
    if (content.width() < 450 || content.height() < 750) {
        MsgBox_Open("Application Requirements Screen Minimum Size 480x800 Pixels");
    }

    lumivex::finishSplashScreen(this);
}

int Lumivex::AppReadFontSize() {
    QFile file(privatePath("Font.dat"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return 0;
    const int size = lumivex::storedFontSize(QString::fromUtf8(file.readAll()));
    // A size the interface cannot use counts as unreadable.
    return size > lumivex::kMaxStoredFontSize ? 0 : size;
}
