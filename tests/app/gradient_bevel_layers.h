/*
 * Gives filter tests a uniform way to reach and set up the seven layers a filter can be laid on.
 * Tests first call prepareLayer to bring a layer into one of three states, then listsOf to get its
 * preview and document sides, and onlyOf to inspect the filters found there. Preview and document
 * are handled as a pair, since a layer may have the first without the second.
 */
#pragma once

#include "blur_app_fixture.h"
#include "runtime/filters/Filters.h"

#include <string>

namespace gradient_layers {

// PreviewOnly is the half-built case: the preview member exists while the document member is null.
enum class LayerState { Absent, PreviewOnly, Complete };

// The two lists and members a layer filter lands on, for `TargetLayer` 1 to 7 (text: the fields' style
// lists).
struct LayerLists {
    rt::FilterList* previewList;
    rt::FilterList* documentList;
    rt::DisplayObject* preview;
    rt::DisplayObject* document;
};

// The display objects are raw pointers read at the time of the call, so call this after
// prepareLayer; a member created or replaced later is not seen. The lists are addresses inside the
// app and must not outlive it.
inline LayerLists listsOf(Lumivex& a, int target) {
    switch (target) {
    case 1:
        return {&a.EditdisplayBitmap_myFilters, &a.MainSpriteBitmap_myFilters, a.EditdisplayBitmap.get(),
                a.MainSpriteBitmap.get()};
    case 2:
        return {&a.TextureBitmap_Small_myFilters, &a.TextureBitmap_Large_myFilters,
                a.TextureBitmap_Small.get(), a.TextureBitmap_Large.get()};
    case 3:
        return {&a.TextField_Small_StyleFilters, &a.TextField_Large_StyleFilters, a.TextField_Small.get(),
                a.TextField_Large.get()};
    case 4:
        return {&a.VFX_Small_myFilters, &a.VFX_Large_myFilters, a.VFXInvert_Bitmap_Small.get(),
                a.VFXInvert_Bitmap_Large.get()};
    case 5:
        return {&a.Light_Small_myFilters, &a.Light_Large_myFilters, a.Light_Bitmap_Small.get(),
                a.Light_Bitmap_Large.get()};
    case 6:
        return {&a.Smoke_Small_myFilters, &a.Smoke_Large_myFilters, a.Smoke_Bitmap_Small.get(),
                a.Smoke_Bitmap_Large.get()};
    // Layer 7, and also whatever number lies outside 1 to 6.
    default:
        return {&a.Import_Small_myFilters, &a.Import_Large_myFilters, a.Import_Bitmap_Small.get(),
                a.Import_Bitmap_Large.get()};
    }
}

// Puts layer `target` (2 to 7) in `state`: bitmap layers get a 50-wide preview and a 200-wide document
// member, so the imported photo's own scale is 0.25.
inline void prepareLayer(fixtures::OpenPhotoApp& f, int target, LayerState state) {
    Lumivex& a = f.app();
    // The photo, layer 1, is left as the fixture made it whatever state is asked for.
    if (state == LayerState::Absent || target == 1) return;
    if (target == 3) {
        f.addTextLayer();
        if (state == LayerState::PreviewOnly) {
            // Detach before clearing the pointer, which is still needed to name the child.
            a.TextField_LargeBitmap->removeChild(a.TextField_Large);
            a.TextField_Large = nullptr;
        }
        return;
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
    // Layer 3 has returned above, so the table skips it: 2 maps to entry 0, 4 to 1 and 7 to 4.
    const Pair& pair = pairs[target == 2 ? 0 : target - 3];
    a.*pair.preview = f.member(a.Editdisplay, 50);
    if (state == LayerState::Complete) a.*pair.document = f.member(a.MainSprite, 200);
}

// The only filter of type T in a list, or null.
template <typename T> const T* onlyOf(const rt::FilterList& list) {
    return list.size() == 1 ? list.front().as<T>() : nullptr;
}

} // namespace gradient_layers
