/*
 * Builds starting points for tests that walk through the app's layers by number: a layer is put in
 * one of three states, and its preview and document filter lists are looked up by the same number.
 * The photo needs no work, the text layer is created through the fixture, and the others get their
 * bitmaps here. Numbers index the tables directly, so callers must stay within 1 to 7.
 */
#pragma once

#include "blur_app_fixture.h"

#include <utility>

namespace fixtures {

enum class LayerState { Absent, PreviewOnly, Complete };

// Puts the layer of `target` (1 to 7) in `state` on the open photo; the photo itself is always complete.
inline void prepareLayer(OpenPhotoApp& f, int target, LayerState state) {
    Lumivex& a = f.app();
    if (state == LayerState::Absent || target == 1) return;
    if (target == 3) {
        f.addTextLayer();
        if (state == LayerState::PreviewOnly) {
            // Clearing the member alone would leave the large bitmap among the sprite's children.
            a.MainSprite->removeChild(a.TextField_LargeBitmap);
            a.TextField_LargeBitmap = nullptr;
        }
        return;
    }
    using Member = std::shared_ptr<rt::Bitmap> Lumivex::*;
    const std::pair<Member, Member> pairs[] = {
        {&Lumivex::TextureBitmap_Small, &Lumivex::TextureBitmap_Large},
        {&Lumivex::VFXInvert_Bitmap_Small, &Lumivex::VFXInvert_Bitmap_Large},
        {&Lumivex::Light_Bitmap_Small, &Lumivex::Light_Bitmap_Large},
        {&Lumivex::Smoke_Bitmap_Small, &Lumivex::Smoke_Bitmap_Large},
        {&Lumivex::Import_Bitmap_Small, &Lumivex::Import_Bitmap_Large}};
    // Photo and text have no row here, so target 2 takes row 0 and targets 4 to 7 take rows 1 to
    // 4; target 5 gives 5 - 3 = 2, the light pair.
    const auto& pair = pairs[target == 2 ? 0 : target - 3];
    a.*pair.first = f.member(a.Editdisplay, 50);
    if (state == LayerState::Complete) a.*pair.second = f.member(a.MainSprite, 200);
}

// The preview and document lists of a target (1 to 7), written out as the target table gives them.
inline std::pair<rt::FilterList*, rt::FilterList*> targetLists(Lumivex& a, int target) {
    using List = rt::FilterList Lumivex::*;
    const std::pair<List, List> lists[] = {
        {&Lumivex::EditdisplayBitmap_myFilters, &Lumivex::MainSpriteBitmap_myFilters},
        {&Lumivex::TextureBitmap_Small_myFilters, &Lumivex::TextureBitmap_Large_myFilters},
        {&Lumivex::TextField_Small_myFilters, &Lumivex::TextField_Large_myFilters},
        {&Lumivex::VFX_Small_myFilters, &Lumivex::VFX_Large_myFilters},
        {&Lumivex::Light_Small_myFilters, &Lumivex::Light_Large_myFilters},
        {&Lumivex::Smoke_Small_myFilters, &Lumivex::Smoke_Large_myFilters},
        {&Lumivex::Import_Small_myFilters, &Lumivex::Import_Large_myFilters},
    };
    const auto& row = lists[target - 1];
    return {&(a.*row.first), &(a.*row.second)};
}

inline const char* layerName(int target) {
    static const char* names[] = {"", "Photo", "Texture", "Text", "VFX", "Light", "Smoke", "Import"};
    return names[target];
}

inline const char* stateName(LayerState state) {
    // Follows the order of LayerState, whose numeric value is the index.
    static const char* names[] = {"Absent", "PreviewOnly", "Complete"};
    return names[static_cast<int>(state)];
}

} // namespace fixtures
