/*
 * Builds the main window as one column: top bar, photo row, effects list and room for the banner,
 * then the pop-ups that float above it. Sizes are not fixed here but bound to paddingSize,
 * SpinnerMaxSize, PopHeight and AdsHeight, so a new stage size reaches the widgets through those
 * values. The photo row takes the spare height, and the list gives up rows when the bar above
 * grows. The widgets are stored in members of Lumivex, which the pop-up builders, the panel
 * placement and the event handlers use later.
 */
#include "Skins/ActionButton.h"
#include "Skins/AppSkin.h"
#include "renderers/IconListRenderer.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/BusyIndicator.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TapImage.h"
#include "shell/Lumivex.h"
#include "shell/PhotoRow.h"
#include "shell/effects_list_fit.h"
#include "shell/layout_sizes.h"
#include "shell/status_messages.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

struct EffectsEntry {
    const char* text;
    const char* icon;
};

// The effects list in entry order; the index alone decides what a choice does.
constexpr std::array<EffectsEntry, 20> kEffectsEntries{{
    {"Text", "Text"},
    {"Textures", "skins"},
    {"Bevel", "Bevel2"},
    {"Shadow", "Shadow"},
    {"Stroke", "Border"},
    {"Blur", "Blur"},
    {"Color Adjustments", "Color"},
    {"Filters", "Convolution"},
    {"Gradient", "Bevel4"},
    {"Glow", "Glow"},
    {"Distort", "Distort"},
    {"VFX Effects", "VFXList"},
    {"Smoke Effects", "Smoke"},
    {"Light Effects", "Lens"},
    {"Import Photo", "Import"},
    {"Merge All Layers", "Duplicate"},
    {"HDR Effects", "HDR"},
    {"Share", "Share"},
    {"Collage Maker", "Collage"},
    {"About", "info"},
}};

// In pixels of the 540 × 960 stage; touchHeight() converts it for the real one.
constexpr int kMinTouchHeight = 56;

// Gives 56 at the reference SpinnerMaxSize of 87 and also at 0, before the sizes are measured, and
// 112 on a stage twice as high.
int touchHeight(int spinnerMaxSize) {
    return lumivex::layoutScaled(kMinTouchHeight, spinnerMaxSize);
}

} // namespace

// Expects Editdisplay, the services and the skin to exist already, since the widgets are attached
// to them here. The order of the addWidget() calls is the order of the rows on screen.
void Lumivex::buildMainView() {
    QWidget* content = skin->contentGroup();
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    // The photo row spans the whole width, since the preview is fitted to the stage width.
    paddingSize.bind(content, [column](int padding) {
        // Padding goes above the first row and between rows; the sides stay at 0, so the top bar
        // and the list add side margins of their own.
        column->setContentsMargins(0, padding, 0, 0);
        column->setSpacing(padding);
    });

    // One skin object is shared by the buttons made through makeButton; each pop-up builder
    // creates its own.
    auto buttonSkin = std::make_shared<lumivex::ActionButton>(
        services.storage->installFolder(), services.metrics->dpi(), services.metrics->resolution());
    // Captures by reference, so it may be called only while this method runs. The binding inside
    // takes the button pointer by value because it outlives the call.
    auto makeButton = [&](const char* name, const QString& text, const QString& icon, QWidget* parent) {
        auto* button = new rt::Button(text, parent);
        button->setObjectName(name);
        button->setSkin(buttonSkin);
        button->setIconSource(icon);
        SpinnerMaxSize.bind(button,
                            [button](int spinner) { button->setMinimumHeight(touchHeight(spinner)); });
        return button;
    };

    // The top bar: Open/Close, the status line, Save.
    auto* topBar = new QWidget(content);
    topBar->setObjectName("TopBar");
    auto* bar = new QHBoxLayout(topBar);
    paddingSize.bind(topBar, [bar](int padding) { bar->setContentsMargins(padding, 0, padding, 0); });
    SeleButton = makeButton("SeleButton", "Open", "open.png", topBar);
    SaveButton = makeButton("SaveButton", "Save", "save.png", topBar);
    for (rt::Button* b : {SeleButton, SaveButton})
        SpinnerMaxSize.bind(b, [b](int spinner) { b->setMinimumWidth(lumivex::layoutScaled(120, spinner)); });
    status_text = new rt::Label(QString(), topBar);
    status_text->setObjectName("status_text");
    status_text->setAlignment(Qt::AlignCenter);
    // A long message wraps and makes the top bar taller, which is one way the effects list comes
    // to lose height further down.
    status_text->setWordWrap(true);
    status_text->setColor(lumivex::kNormalTone);
    bar->addWidget(SeleButton);
    // The stretch of 1 gives the status line the width that the two buttons leave.
    bar->addWidget(status_text, 1);
    bar->addWidget(SaveButton);
    column->addWidget(topBar);

    // The photo row holds the placeholder, the busy indicator or the preview canvas.
    HG_Photo = new lumivex::PhotoRow(content);
    HG_Photo->setObjectName("HG_Photo");
    PhotoIcon = new rt::TapImage(HG_Photo);
    PhotoIcon->setObjectName("PhotoIcon");
    PhotoIcon->setSource(installPath("assets/icons/Camera.png"));
    SpinnerMaxSize.bind(PhotoIcon, [this](int spinner) {
        const int side = lumivex::layoutScaled(160, spinner);
        PhotoIcon->setMinimumSize(side, side);
    });
    myBusyIndicator = new rt::BusyIndicator(HG_Photo);
    myBusyIndicator->setObjectName("myBusyIndicator");
    EditdisplayView = new rt::CanvasWidget(HG_Photo);
    EditdisplayView->setObjectName("Editdisplay");
    // The view shows the existing preview canvas, so code that changes Editdisplay needs no access
    // to this widget.
    EditdisplayView->setCanvas(Editdisplay);
    // The three elements share one row; closePhoto(), for instance, hides the indicator and the
    // preview and then shows PhotoIcon through showInPhotoRow().
    HG_Photo->addElement(PhotoIcon);
    HG_Photo->addElement(myBusyIndicator);
    HG_Photo->addElement(EditdisplayView);
    // The only row with a stretch, so height that the other rows do not need goes to the photo.
    column->addWidget(HG_Photo, 1);

    // The effects list; the effect panels cover it when they open.
    auto* listRow = new QWidget(content);
    auto* listMargins = new QHBoxLayout(listRow);
    paddingSize.bind(listRow,
                     [listMargins](int padding) { listMargins->setContentsMargins(padding, 0, padding, 0); });
    EffectsList = new rt::List(listRow);
    EffectsList->setCompact(false);
    listMargins->addWidget(EffectsList);
    EffectsList->setObjectName("EffectsList");
    // Touch scrolling needs no bar; the cut-off last row shows there is more.
    EffectsList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* renderer = new lumivex::IconListRenderer(kMinTouchHeight);
    EffectsList->setItemRenderer(renderer);
    std::vector<rt::ListItem> entries;
    // Entries are added in array order, which keeps the list index equal to the entry number.
    for (const EffectsEntry& e : kEffectsEntries) {
        entries.push_back(
            {e.text, QIcon(installPath(QStringLiteral("assets/icons/%1.png").arg(e.icon))), {}});
    }
    EffectsList->setItems(entries);
    SpinnerMaxSize.bind(EffectsList,
                        [this](int spinner) { EffectsList->setRowHeight(touchHeight(spinner)); });
    // The strip's height while the photo row leaves room for it; fewer rows, down to two, when a taller
    // top bar takes some of that room, so the list never leaves the window.
    EffectsList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Reads SpinnerMaxSize at the time of the call, so it has to be up to date before PopHeight
    // changes and the limits below are set again.
    const auto twoRows = [this] { return touchHeight(SpinnerMaxSize.get()) * 2; };
    PopHeight.bind(EffectsList, [this, twoRows](int pop) {
        EffectsList->setMinimumHeight(twoRows());
        // The floor of two rows wins over a small PopHeight: with rows of 56, a PopHeight of 100
        // still gives 112. Without it the maximum could drop below the minimum.
        EffectsList->setMaximumHeight(std::max(twoRows(), pop));
    });
    // PopHeight sets the starting limit above; from here on each layout may lower it to fit the
    // viewport or raise it again, up to PopHeight. Both limits are passed as functions, so later
    // size changes are picked up without another call.
    lumivex::keepListInWindow(
        EffectsList, content, skin->scroller()->viewport(), [this] { return PopHeight.get(); }, twoRows);
    column->addWidget(listRow);

    // Room kept free for the banner.
    auto* adsRoom = new QWidget(content);
    adsRoom->setObjectName("AdsRoom");
    // The effect panels subtract the same AdsHeight from the stage, so they end where this room
    // begins.
    AdsHeight.bind(adsRoom, [adsRoom](int height) { adsRoom->setFixedHeight(height); });
    column->addWidget(adsRoom);

    // The pop-ups come after the column because they are anchored to the top bar, and the effect
    // panels because they are placed over the list.
    buildOpenPopUp(topBar);
    buildSavePopUp(topBar);
    buildEffectPanels();
    // Comes last, when the controls built above exist.
    wireControls();
}

void Lumivex::buildOpenPopUp(QWidget* anchor) {
    // A child of the main window and not of the content column, so opening it moves no row.
    PopOpenPhoto = new rt::PopUpPanel(this);
    PopOpenPhoto->setObjectName("PopOpenPhoto");
    auto* row = new QHBoxLayout(PopOpenPhoto);
    auto buttonSkin = std::make_shared<lumivex::ActionButton>(
        services.storage->installFolder(), services.metrics->dpi(), services.metrics->resolution());
    PopOpenPhoto_Gallery = new rt::Button("Gallery", PopOpenPhoto);
    PopOpenPhoto_Gallery->setObjectName("PopOpenPhoto_Gallery");
    PopOpenPhoto_Gallery->setSkin(buttonSkin);
    PopOpenPhoto_Gallery->setIconSource("assets/icons/Camera.png");
    PopOpenPhoto_FileBrowser = new rt::Button("File Browser", PopOpenPhoto);
    PopOpenPhoto_FileBrowser->setObjectName("PopOpenPhoto_FileBrowser");
    PopOpenPhoto_FileBrowser->setSkin(buttonSkin);
    PopOpenPhoto_FileBrowser->setIconSource("assets/icons/Down.png");
    // Taller than the 56 of ordinary buttons: 96 on the reference stage and 192 on one twice as
    // high.
    for (rt::Button* b : {PopOpenPhoto_Gallery, PopOpenPhoto_FileBrowser}) {
        SpinnerMaxSize.bind(b, [b](int spinner) { b->setMinimumHeight(lumivex::layoutScaled(96, spinner)); });
        row->addWidget(b);
    }
    PopOpenPhoto->anchorBelow(anchor, 16);
}

// Builds the save pop-up: the size slider, a status line of its own and the two commands. Only
// Close is connected here.
void Lumivex::buildSavePopUp(QWidget* anchor) {
    PopSavePhoto = new rt::PopUpPanel(this);
    PopSavePhoto->setObjectName("PopSavePhoto");
    auto* column = new QVBoxLayout(PopSavePhoto);
    auto buttonSkin = std::make_shared<lumivex::ActionButton>(
        services.storage->installFolder(), services.metrics->dpi(), services.metrics->resolution());

    Slider_Resize = new rt::Slider(PopSavePhoto);
    Slider_Resize->setObjectName("Slider_Resize");
    // Every value of 100 or more saves the full size, so the range ends there.
    Slider_Resize->setRange(10, 100);
    Slider_Resize->setStepSize(1);
    // Starts at full size, so saving without touching the slider does not shrink the photo.
    Slider_Resize->setValue(100);
    save_status_text = new rt::Label(QString(), PopSavePhoto);
    save_status_text->setObjectName("save_status_text");
    save_status_text->setAlignment(Qt::AlignCenter);
    save_status_text->setColor(lumivex::kInfoTone);
    save_status_text->setWordWrap(true);

    // Created without a parent; addLayout() below hands it to the column.
    auto* buttons = new QHBoxLayout;
    PopSavePhoto_SaveCmd = new rt::Button("Save", PopSavePhoto);
    PopSavePhoto_SaveCmd->setObjectName("PopSavePhoto_SaveCmd");
    PopSavePhoto_Close = new rt::Button("Close", PopSavePhoto);
    PopSavePhoto_Close->setObjectName("PopSavePhoto_Close");
    for (rt::Button* b : {PopSavePhoto_SaveCmd, PopSavePhoto_Close}) {
        b->setSkin(buttonSkin);
        SpinnerMaxSize.bind(b, [b](int spinner) { b->setMinimumHeight(lumivex::layoutScaled(64, spinner)); });
        buttons->addWidget(b);
    }
    // The close button hides the pop-up and does nothing else.
    connect(PopSavePhoto_Close, &rt::Button::tapped, this, [this] { PopSavePhoto->setOpen(false); });

    column->addWidget(Slider_Resize);
    column->addWidget(save_status_text);
    column->addLayout(buttons);
    PopSavePhoto->anchorBelow(anchor, 30);
}
