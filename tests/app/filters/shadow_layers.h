#pragma once

#include "app/layer_states.h"

#include <array>

// The seven layers as the shadow and stroke panels reach them, on the fixture's 540 / 800 canvases.
namespace layer_panels {

using Layer = fixtures::LayerState;

// What a target's filters are measured by: the scale S and the widths of the per-mille measures.
struct Measures {
    double scale;
    double previewWidth;
    double documentWidth;
};

// Puts a target's layer in the given state; members of layers 2 and 4 to 7 are 50 and 200 wide.
inline Measures prepare(fixtures::OpenPhotoApp& f, int target, Layer state) {
    fixtures::prepareLayer(f, target, state);
    // The imported photo measures by its own members once it has them.
    if (target == 7 && state != Layer::Absent) return Measures{50.0 / 200.0, 50, 200};
    return Measures{540.0 / 800.0, 540, 800};
}

// The refusals of the target choice (alert tone) and of an apply (the title's tone).
inline const std::array<const char*, 7> kChoiceRefusals{"No Photo Available ",
                                                        "Texture is not available",
                                                        "Text is not available",
                                                        "VFX Layer is not available yet.",
                                                        "Light Layer is not available yet.",
                                                        "Smoke Layer is not available yet.",
                                                        "Imported Photo is not available yet."};
inline const std::array<const char*, 7> kApplyRefusals{"No Photo Available",
                                                       "Texture is not available",
                                                       "Text is not available",
                                                       "VFX Layer is not available yet",
                                                       "Light Layer is not available yet.",
                                                       "Smoke Layer is not available yet.",
                                                       "Imported Photo is not available yet."};

struct TargetRow {
    int target;
    Layer state;
};

inline std::string rowName(const testing::TestParamInfo<TargetRow>& info) {
    return std::string(fixtures::layerName(info.param.target)) + fixtures::stateName(info.param.state);
}

// Every target in every state it can be in (the photo is always there).
inline std::vector<TargetRow> allRows() {
    std::vector<TargetRow> rows{{1, Layer::Complete}};
    for (int target = 2; target <= 7; ++target)
        for (Layer state : {Layer::Absent, Layer::PreviewOnly, Layer::Complete})
            rows.push_back({target, state});
    return rows;
}

using fixtures::only;

} // namespace layer_panels
