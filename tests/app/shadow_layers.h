#pragma once

#include "blur_app_fixture.h"

#include <array>

// The seven layers as the shadow and stroke panels reach them, on the fixture's 540 / 800 canvases.
namespace layer_panels {

enum class Layer { Absent, PreviewOnly, Complete };

// What a target's filters are measured by: the scale S and the widths of the per-mille measures.
struct Measures {
    double scale;
    double previewWidth;
    double documentWidth;
};

// Puts a target's layer in the given state; members of layers 2 and 4 to 7 are 50 and 200 wide.
inline Measures prepare(fixtures::OpenPhotoApp& f, int target, Layer state) {
    Lumivex& a = f.app();
    const Measures canvases{540.0 / 800.0, 540, 800};
    if (state == Layer::Absent || target == 1) return canvases;
    if (target == 3) {
        f.addTextLayer();
        if (state == Layer::PreviewOnly) a.TextField_Large = nullptr;
        return canvases;
    }
    struct Pair {
        std::shared_ptr<rt::Bitmap> Lumivex::*preview;
        std::shared_ptr<rt::Bitmap> Lumivex::*document;
    };
    const Pair pairs[] = {{&Lumivex::TextureBitmap_Small, &Lumivex::TextureBitmap_Large},
                          {&Lumivex::VFXInvert_Bitmap_Small, &Lumivex::VFXInvert_Bitmap_Large},
                          {&Lumivex::Light_Bitmap_Small, &Lumivex::Light_Bitmap_Large},
                          {&Lumivex::Smoke_Bitmap_Small, &Lumivex::Smoke_Bitmap_Large},
                          {&Lumivex::Import_Bitmap_Small, &Lumivex::Import_Bitmap_Large}};
    const Pair& pair = pairs[target == 2 ? 0 : target - 3];
    a.*pair.preview = f.member(a.Editdisplay, 50);
    if (state == Layer::Complete) a.*pair.document = f.member(a.MainSprite, 200);
    // The imported photo measures by its own members.
    return target == 7 ? Measures{50.0 / 200.0, 50, 200} : canvases;
}

struct Lists {
    rt::FilterList Lumivex::*preview;
    rt::FilterList Lumivex::*document;
    rt::DisplayObject* (*documentNode)(Lumivex&);
};

// Indexed by target - 1; on the text layer the fields and their style lists, never the containers.
inline const std::array<Lists, 7> kLists{{
    {&Lumivex::EditdisplayBitmap_myFilters, &Lumivex::MainSpriteBitmap_myFilters,
     [](Lumivex& a) -> rt::DisplayObject* { return a.MainSpriteBitmap.get(); }},
    {&Lumivex::TextureBitmap_Small_myFilters, &Lumivex::TextureBitmap_Large_myFilters,
     [](Lumivex& a) -> rt::DisplayObject* { return a.TextureBitmap_Large.get(); }},
    {&Lumivex::TextField_Small_StyleFilters, &Lumivex::TextField_Large_StyleFilters,
     [](Lumivex& a) -> rt::DisplayObject* { return a.TextField_Large.get(); }},
    {&Lumivex::VFX_Small_myFilters, &Lumivex::VFX_Large_myFilters,
     [](Lumivex& a) -> rt::DisplayObject* { return a.VFXInvert_Bitmap_Large.get(); }},
    {&Lumivex::Light_Small_myFilters, &Lumivex::Light_Large_myFilters,
     [](Lumivex& a) -> rt::DisplayObject* { return a.Light_Bitmap_Large.get(); }},
    {&Lumivex::Smoke_Small_myFilters, &Lumivex::Smoke_Large_myFilters,
     [](Lumivex& a) -> rt::DisplayObject* { return a.Smoke_Bitmap_Large.get(); }},
    {&Lumivex::Import_Small_myFilters, &Lumivex::Import_Large_myFilters,
     [](Lumivex& a) -> rt::DisplayObject* { return a.Import_Bitmap_Large.get(); }},
}};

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
    static const char* layers[] = {"", "Photo", "Texture", "Text", "VFX", "Light", "Smoke", "Import"};
    static const char* states[] = {"Absent", "PreviewOnly", "Complete"};
    return std::string(layers[info.param.target]) + states[static_cast<int>(info.param.state)];
}

// Every target in every state it can be in (the photo is always there).
inline std::vector<TargetRow> allRows() {
    std::vector<TargetRow> rows{{1, Layer::Complete}};
    for (int target = 2; target <= 7; ++target)
        for (Layer state : {Layer::Absent, Layer::PreviewOnly, Layer::Complete})
            rows.push_back({target, state});
    return rows;
}

// The one filter of type T in a list, or null when the list holds anything else.
template <typename T> const T* only(const rt::FilterList& list) {
    return list.size() == 1 ? list.front().as<T>() : nullptr;
}

} // namespace layer_panels
