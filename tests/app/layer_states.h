#pragma once

#include "open_photo_app.h"
#include "runtime/filters/Filters.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

// The document's layers for the tests, written out field by field so that they check the app's own layer
// table rather than repeat it.
namespace fixtures {

enum class LayerState { Absent, PreviewOnly, Complete };

// The bitmap pairs of the layers 2 and 4 to 7, indexed by target.
inline const std::pair<std::shared_ptr<rt::Bitmap> Lumivex::*, std::shared_ptr<rt::Bitmap> Lumivex::*>*
bitmapPair(int target) {
    using Member = std::shared_ptr<rt::Bitmap> Lumivex::*;
    static const std::array<std::pair<Member, Member>, 8> pairs{{
        {nullptr, nullptr},
        {&Lumivex::EditdisplayBitmap, &Lumivex::MainSpriteBitmap},
        {&Lumivex::TextureBitmap_Small, &Lumivex::TextureBitmap_Large},
        {nullptr, nullptr},
        {&Lumivex::VFXInvert_Bitmap_Small, &Lumivex::VFXInvert_Bitmap_Large},
        {&Lumivex::Light_Bitmap_Small, &Lumivex::Light_Bitmap_Large},
        {&Lumivex::Smoke_Bitmap_Small, &Lumivex::Smoke_Bitmap_Large},
        {&Lumivex::Import_Bitmap_Small, &Lumivex::Import_Bitmap_Large},
    }};
    return pairs[static_cast<std::size_t>(target)].first ? &pairs[static_cast<std::size_t>(target)] : nullptr;
}

// Puts the layer of `target` (1 to 7) in `state` on the open photo; the photo itself is always complete.
// Bitmap layers get a 50-wide preview and a 200-wide document member (the imported photo's own scale is
// 0.25); a text layer in preview only has lost its document container and field.
inline void prepareLayer(OpenPhotoApp& f, int target, LayerState state) {
    Lumivex& a = f.app();
    if (state == LayerState::Absent || target == 1) return;
    if (target == 3) {
        f.addTextLayer();
        if (state == LayerState::PreviewOnly) {
            a.MainSprite->removeChild(a.TextField_LargeBitmap);
            a.TextField_LargeBitmap = nullptr;
            a.TextField_Large = nullptr;
        }
        return;
    }
    const auto& [preview, document] = *bitmapPair(target);
    a.*preview = f.member(a.Editdisplay, 50);
    if (state == LayerState::Complete) a.*document = f.member(a.MainSprite, 200);
}

// The preview and document lists of a target (1 to 7); on the text layer its containers' lists.
inline std::pair<rt::FilterList*, rt::FilterList*> targetLists(Lumivex& a, int target) {
    using List = rt::FilterList Lumivex::*;
    static const std::array<std::pair<List, List>, 7> lists{{
        {&Lumivex::EditdisplayBitmap_myFilters, &Lumivex::MainSpriteBitmap_myFilters},
        {&Lumivex::TextureBitmap_Small_myFilters, &Lumivex::TextureBitmap_Large_myFilters},
        {&Lumivex::TextField_Small_myFilters, &Lumivex::TextField_Large_myFilters},
        {&Lumivex::VFX_Small_myFilters, &Lumivex::VFX_Large_myFilters},
        {&Lumivex::Light_Small_myFilters, &Lumivex::Light_Large_myFilters},
        {&Lumivex::Smoke_Small_myFilters, &Lumivex::Smoke_Large_myFilters},
        {&Lumivex::Import_Small_myFilters, &Lumivex::Import_Large_myFilters},
    }};
    const auto& row = lists[static_cast<std::size_t>(target - 1)];
    return {&(a.*row.first), &(a.*row.second)};
}

// The two lists and members a layer filter (bevel, shadow, glow ...) lands on.
struct LayerPair {
    rt::FilterList* previewList;
    rt::FilterList* documentList;
    rt::DisplayObject* preview;
    rt::DisplayObject* document;
};

// For a target (1 to 7); on the text layer its containers and their lists.
inline LayerPair memberLayer(Lumivex& a, int target) {
    const auto [previewList, documentList] = targetLists(a, target);
    if (target == 3)
        return {previewList, documentList, a.TextField_SmallBitmap.get(), a.TextField_LargeBitmap.get()};
    const auto& [preview, document] = *bitmapPair(target);
    return {previewList, documentList, (a.*preview).get(), (a.*document).get()};
}

// For a target (1 to 7); on the text layer the fields and their style lists, never the containers.
inline LayerPair styleLayer(Lumivex& a, int target) {
    if (target == 3)
        return {&a.TextField_Small_StyleFilters, &a.TextField_Large_StyleFilters, a.TextField_Small.get(),
                a.TextField_Large.get()};
    return memberLayer(a, target);
}

// The sixteen filter lists of the layer document.
inline const std::vector<rt::FilterList Lumivex::*>& everyFilterList() {
    static const std::vector<rt::FilterList Lumivex::*> lists{
        &Lumivex::EditdisplayBitmap_myFilters,   &Lumivex::MainSpriteBitmap_myFilters,
        &Lumivex::TextureBitmap_Small_myFilters, &Lumivex::TextureBitmap_Large_myFilters,
        &Lumivex::TextField_Small_myFilters,     &Lumivex::TextField_Large_myFilters,
        &Lumivex::TextField_Small_StyleFilters,  &Lumivex::TextField_Large_StyleFilters,
        &Lumivex::VFX_Small_myFilters,           &Lumivex::VFX_Large_myFilters,
        &Lumivex::Light_Small_myFilters,         &Lumivex::Light_Large_myFilters,
        &Lumivex::Smoke_Small_myFilters,         &Lumivex::Smoke_Large_myFilters,
        &Lumivex::Import_Small_myFilters,        &Lumivex::Import_Large_myFilters};
    return lists;
}

// The bitmap members of every layer but the photo and the text.
inline const std::vector<std::shared_ptr<rt::Bitmap> Lumivex::*>& effectMembers() {
    static const std::vector<std::shared_ptr<rt::Bitmap> Lumivex::*> members{
        &Lumivex::TextureBitmap_Small,    &Lumivex::TextureBitmap_Large,   &Lumivex::VFXInvert_Bitmap_Small,
        &Lumivex::VFXInvert_Bitmap_Large, &Lumivex::Light_Bitmap_Small,    &Lumivex::Light_Bitmap_Large,
        &Lumivex::Smoke_Bitmap_Small,     &Lumivex::Smoke_Bitmap_Large,    &Lumivex::Import_Bitmap_Small,
        &Lumivex::Import_Bitmap_Large,    &Lumivex::hdr_Bitmap_Small,      &Lumivex::hdrInvert_Bitmap_Small,
        &Lumivex::hdr_Bitmap_Large,       &Lumivex::hdrInvert_Bitmap_Large};
    return members;
}

inline const char* layerName(int target) {
    static const char* names[] = {"", "Photo", "Texture", "Text", "VFX", "Light", "Smoke", "Import"};
    return names[target];
}

inline const char* stateName(LayerState state) {
    static const char* names[] = {"Absent", "PreviewOnly", "Complete"};
    return names[static_cast<int>(state)];
}

// The one filter of type T in a list, or null when the list holds anything else.
template <typename T> const T* only(const rt::FilterList& list) {
    return list.size() == 1 ? list.front().as<T>() : nullptr;
}

} // namespace fixtures
