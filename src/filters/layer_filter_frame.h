#pragma once

// The frame shared by the bevel, gradient-bevel, gradient-glow, shadow and stroke panels.
// Target choice: setControlsEnabled(false) and the panel's defaults, then layerTargetPresent() for the
// chosen index (refuseTargetChoice() on false), then setControlsEnabled(true) and the apply.
// Apply: read the controls, then applyOnBothMembers() with a builder that makes the kind's filter from
// a MemberMeasure (per-mille of the member's width, pixels times its scale); it lays nothing for 0
// and writes the apply refusal when a member is missing.
// Colours: openLayerFilterColours() from every swatch's tap, takeLayerFilterColours() in the close handler.

#include "filters/TargetLayer.h"
#include "filters/filter_targets.h"
#include "runtime/filters/Filters.h"
#include "shell/status_messages.h"

#include <QColor>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

class FilterColorWindow;
class Lumivex;
class QWidget;

namespace rt {
struct ModalResult;
class Swatch;
} // namespace rt

namespace lumivex {

// Refusals of the target choice (preview member missing) and of the apply (a member missing).
inline constexpr std::array<std::string_view, kTargetLayerCount> kLayerFilterChoiceRefusals{{
    "Select target",
    "No Photo Available ",
    "Texture is not available",
    "Text is not available",
    "VFX Layer is not available yet.",
    "Light Layer is not available yet.",
    "Smoke Layer is not available yet.",
    "Imported Photo is not available yet.",
}};

inline constexpr std::array<std::string_view, kTargetLayerCount> kLayerFilterApplyRefusals{{
    "",
    "No Photo Available",
    "Texture is not available",
    "Text is not available",
    "VFX Layer is not available yet",
    "Light Layer is not available yet.",
    "Smoke Layer is not available yet.",
    "Imported Photo is not available yet.",
}};

// One member's scale for the slider measures.
struct MemberMeasure {
    double width = 0; // the base of per-mille measures (0 on the text layer, which has none)
    double scale = 1; // S on the preview member, 1 on the document member
    double perMille(double value) const { return value * width / 1000; }
    double pixels(double value) const { return value * scale; }
};

// A layer as these five panels reach it; the text layer is its two fields with their style lists.
struct LayerFilterTarget {
    TargetLayer layer = TargetLayer::None;
    rt::DisplayObject* presence = nullptr;
    LayerLists lists;
    MemberMeasure preview;
    MemberMeasure document;
};

// Nothing for 0 or an index outside 1..7. The measures are meaningful only when both members exist.
std::optional<LayerFilterTarget> layerFilterTarget(Lumivex& app, int targetLayer);

// True for 1..7 when the layer's preview member exists.
bool layerTargetPresent(Lumivex& app, int targetLayer);

// Writes the refusal text (the standard one of the index unless given) in the alert tone; returns false.
bool refuseTargetChoice(Lumivex& app, int targetLayer, std::optional<std::string_view> text = std::nullopt);

// Photo, texture and imported photo always take inner; the other layers take the panel's placement.
rt::BevelType placementOn(TargetLayer layer, rt::BevelType panelPlacement);

void setControlsEnabled(std::initializer_list<QWidget*> controls, bool enabled);

// Builds one member's filter of the panel's kind.
using MemberFilterBuilder = std::function<rt::Filter(TargetLayer layer, const MemberMeasure& measure)>;

// The apply's branch: true without a change for 0; the refusal text (colour kept) and false when a member
// is missing; else the preview filter then the document filter, each replaced by kind and assigned.
bool applyOnBothMembers(Lumivex& app, int targetLayer, const MemberFilterBuilder& build);

// Shows a panel's colour window with the swatches' colours in order, answered by onClose.
void openLayerFilterColours(Lumivex& app, FilterColorWindow* window, const std::vector<rt::Swatch*>& swatches,
                            std::function<void(const rt::ModalResult&)> onClose);

// On a commit, writes answer colour i into swatch i and runs the apply; nothing otherwise.
void takeLayerFilterColours(const rt::ModalResult& answer, const std::vector<rt::Swatch*>& swatches,
                            const std::function<bool()>& apply);

} // namespace lumivex
