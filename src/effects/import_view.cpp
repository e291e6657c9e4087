/*
 * Fills the import panel and connects its controls. The sliders, lists and fade wheel all lead to
 * PopImport_valueChange(false), which rebuilds the preview member from the loaded picture, or asks
 * for a photo when there is none. Done goes to ImportDone, which also builds the full-size member.
 */
#include "Skins/ActionButton.h"
#include "effects/fade_masks.h"
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/shared_label_list.h"

#include <QVBoxLayout>

void Lumivex::buildImportPanel() {
    QVBoxLayout* body = panelBody(PopImport_Scroller);
    QWidget* parent = PopImport_Scroller->content();

    PopImport_Pick = new rt::Button(QStringLiteral("Select Photo"), parent);
    PopImport_Pick->setObjectName("PopImport_Pick");
    PopImport_Pick->setSkin(std::make_shared<lumivex::ActionButton>(
        services.storage->installFolder(), services.metrics->dpi(), services.metrics->resolution()));
    body->addWidget(PopImport_Pick);

    // The size stays above −100, where the picture would have no pixels; X and Y let a large picture
    // start left of or above the canvas.
    const lumivex::SliderRow placing[] = {
        {&Lumivex::PopImport_Size, "PopImport_Size", "Size", -90, 200, 1, 0},
        {&Lumivex::PopImport_X, "PopImport_X", "X", -100, 100, 1, 0},
        {&Lumivex::PopImport_Y, "PopImport_Y", "Y", -100, 100, 1, 0},
    };
    // Each row names its slider through a pointer to member, so this call has to come before the
    // loop that uses those three sliders.
    lumivex::addSliderRows(*this, body, parent, placing, [this] { PopImport_valueChange(false); });
    for (rt::Slider* slider : {PopImport_Size, PopImport_X, PopImport_Y})
        slider->setEnabled(true);

    // The selected row's number is passed on as the turn when a member is built, so the order of
    // RotationArray matters.
    PopImport_rotation = lumivex::sharedLabelList("PopImport_rotation", RotationArray, parent);
    lumivex::addCaptioned(body, QStringLiteral("Rotation"), PopImport_rotation);
    // The row's number goes to blendOfFirstThirteen, so this list's order has to agree with that
    // lookup.
    PopImport_BlendMode = lumivex::sharedLabelList("PopImport_BlendMode", BlendModeArray, parent);
    lumivex::addCaptioned(body, QStringLiteral("Blend mode"), PopImport_BlendMode);

    PopImport_List_Fade = lumivex::panelWheel("PopImport_List_Fade", parent);
    // Rows are mask indices: row 0 is no fade, and PopImport_valueChange enables the amount slider
    // from row 1 up.
    PopImport_List_Fade->setItems(lumivex::fadeMaskNames());
    PopImport_List_Fade->setSelectedIndex(0);
    lumivex::addCaptioned(body, QStringLiteral("Fade"), PopImport_List_Fade);
    // The amount keeps the fades' ratios within 0 to 100; it is enabled by a build with a fade chosen.
    const lumivex::SliderRow amount[] = {
        {&Lumivex::PopImport_PopFade_FeedSlider, "PopImport_PopFade_FeedSlider", "Fade amount", 0, 100, 1,
         50},
    };
    lumivex::addSliderRows(*this, body, parent, amount, [this] { PopImport_valueChange(false); });
    body->addStretch(1);

    connect(PopImport_Pick, &rt::Button::tapped, this, [this] { Import_SelectPhoto(); });
    // A braced list needs a single element type, hence the cast of the wheel to its base class.
    for (rt::List* list :
         {PopImport_rotation, PopImport_BlendMode, static_cast<rt::List*>(PopImport_List_Fade)})
        connect(list, &rt::List::changed, this, [this](int) { PopImport_valueChange(false); });
    // Done and Undo must already exist here, as this method creates only the Pick button.
    connect(PopImport_Done, &rt::Button::tapped, this, [this] { ImportDone(); });
    connect(PopImport_Undo, &rt::Button::tapped, this, [this] { ImportUndo(); });
}
