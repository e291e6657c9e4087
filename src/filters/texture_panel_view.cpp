/*
 * Builds the texture panel: lists for target, picture, placement and blend mode, and sliders for
 * size and opacity. The controls are created first, then added to the layout in display order, and
 * connected last. A new target goes through TextureFilterApplyListChange, while the other lists
 * and the size slider redraw the preview through TextureFilterFun. Done builds the document
 * texture, and undo clears it. Row numbers are passed on as they are, so the order of the items is
 * part of the contract with the handlers.
 */
#include "filters/panel_controls.h"
#include "filters/texture_panel.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

#include <QVBoxLayout>
#include <vector>

namespace {

constexpr int kThumbnailRowHeight = 96;

// In the order of the placement indices.
const QStringList kPlacementLabels{"Border",
                                   "Full cover",
                                   "Fade out from centre",
                                   "Fade to right",
                                   "Fade to left",
                                   "Fade in to centre",
                                   "Rounded corners",
                                   "Rounded top-left and bottom-right",
                                   "Rounded top-right and bottom-left",
                                   "Rounded top",
                                   "Rounded bottom",
                                   "Dots",
                                   "Dots with soft rim",
                                   "Soft dots"};

} // namespace

void Lumivex::buildTexturePanel() {
    QVBoxLayout* body = panelBody(PopTexture_Scroller);
    QWidget* parent = PopTexture_Scroller->content();

    Texture_ApplyList = lumivex::panelWheel("Texture_ApplyList", parent);
    // The three rows must stay in step with kPhotoTarget and kTextTarget. value() gives an empty
    // string for a missing name, so a short list yields blank rows instead of failing.
    LayerArray.bind(Texture_ApplyList, [this](const QStringList& labels) {
        // None, photo and text: the first, second and fourth layer names.
        Texture_ApplyList->setItems({labels.value(0), labels.value(1), labels.value(3)});
        Texture_ApplyList->setSelectedIndex(0);
    });

    TextureList = new rt::List(parent);
    TextureList->setObjectName("TextureList");
    // The list is the renderer's parent, so Qt deletes the two together.
    TextureList->setItemRenderer(new rt::IconItemRenderer(TextureList));
    TextureList->setRowHeight(kThumbnailRowHeight);
    std::vector<rt::ListItem> textures;
    // Counts from 1 to match the file names: row 0 shows s_T01.png, and texturePicture adds 1 to
    // the row to load T01.png.
    for (int i = 1; i <= lumivex::kTextureCount; ++i) {
        const QString name = QStringLiteral("T%1").arg(i, 2, 10, QChar('0'));
        textures.push_back({QStringLiteral("Texture %1").arg(i),
                            QIcon(installPath(QStringLiteral("assets/textures/s_%1.png").arg(name))),
                            {}});
    }
    TextureList->setItems(textures);
    TextureList->setSelectedIndex(0);
    // Stays disabled until TextureFilterApplyListChange accepts a target.
    TextureList->setEnabled(false);

    PopTextureFilter_EffectsList = lumivex::panelWheel("PopTextureFilter_EffectsList", parent);
    // The row is the placement number itself: 0 and 1 need no mask, and 2 to 13 select one in
    // applyTextureMask.
    PopTextureFilter_EffectsList->setItems(kPlacementLabels);
    PopTextureFilter_EffectsList->setSelectedIndex(0);
    PopTextureFilter_EffectsList->setEnabled(false);

    PopTextureFilter_BlendMode = lumivex::panelWheel("PopTextureFilter_BlendMode", parent);
    // textureBlendMode casts the row straight to a mode, so the labels need the order of
    // rt::BlendMode. Each new set of labels returns the choice to the first row.
    BlendModeArray.bind(PopTextureFilter_BlendMode, [this](const QStringList& labels) {
        PopTextureFilter_BlendMode->setItems(labels);
        PopTextureFilter_BlendMode->setSelectedIndex(0);
    });
    PopTextureFilter_BlendMode->setEnabled(false);

    // Size is a border width in document pixels for placement 0 and a percentage for the masks.
    PopTextureFilter_Size = lumivex::panelSlider("PopTextureFilter_Size", 0, 100, 1, 50, parent);
    PopTextureFilter_value = lumivex::panelSlider("PopTextureFilter_value", 0, 1, 0.01, 1, parent);

    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, Texture_ApplyList);
    lumivex::addCaptioned(body, QStringLiteral("Texture"), TextureList);
    lumivex::addCaptioned(body, QStringLiteral("Placement"), PopTextureFilter_EffectsList);
    lumivex::addCaptioned(body, QStringLiteral("Size"), PopTextureFilter_Size);
    lumivex::addCaptioned(body, QStringLiteral("Opacity"), PopTextureFilter_value);
    lumivex::addCaptioned(body, QStringLiteral("Blend mode"), PopTextureFilter_BlendMode);
    body->addStretch(1);

    connect(Texture_ApplyList, &rt::List::changed, this, [this](int) { TextureFilterApplyListChange(); });
    // The casts give all three pointers one type, which the braced list needs.
    for (rt::List* list : {TextureList, static_cast<rt::List*>(PopTextureFilter_EffectsList),
                           static_cast<rt::List*>(PopTextureFilter_BlendMode)})
        connect(list, &rt::List::changed, this, [this](int) { TextureFilterFun(false); });
    // Acts at the end of a drag, so the texture is not rebuilt at every step along the way.
    lumivex::onDragEnd(PopTextureFilter_Size, this, [this] { TextureFilterFun(false); });
    // Takes the lighter path, which sets the members' alpha without rebuilding pixels.
    lumivex::onDragEnd(PopTextureFilter_value, this, [this] { PopTextureFilter_value_Change(); });
    connect(PopTextureFilter_Done, &rt::Button::tapped, this, [this] { TextureFilter_Done(); });
    // False closes the panel as the members go; a change of target passes true to keep it open.
    connect(PopTextureFilter_Undo, &rt::Button::tapped, this, [this] { TextureFilter_Clear(false); });
}
