/*
 * Holds one constant row per target layer, which names the application's fields for the preview
 * member, the document member and their filter lists. layerRow() picks a row, and layerLists() and
 * styleLists() resolve it against an application object into raw pointers. No node is cached here,
 * so each call sees the fields as they are at that moment. previewScale() and ownMemberWidths()
 * supply the two ways of measuring preview against document.
 */
#include "filters/layer_table.h"

#include "shell/Lumivex.h"

namespace lumivex {

namespace {

// Each field gets its own instantiation, which lets NodeField keep a plain function pointer
// whatever node type the field declares. The result shares ownership with the field.
template <auto Field> std::shared_ptr<rt::DisplayObject> getNode(const Lumivex& app) {
    return app.*Field;
}

template <auto Field> void setNode(Lumivex& app, std::shared_ptr<rt::DisplayObject> node) {
    using Node = typename std::remove_reference_t<decltype(app.*Field)>::element_type;
    // The cast yields null for a null node or one of another type, and assigning that drops what
    // the field held before.
    app.*Field = std::dynamic_pointer_cast<Node>(std::move(node));
}

// The name and both accessors come from the one macro argument, so they cannot drift apart.
#define LUMIVEX_NODE(field)                                                                                  \
    NodeField {                                                                                              \
#field, &getNode < &Lumivex::field>, &setNode < &Lumivex::field>                                     \
    }
#define LUMIVEX_LIST(field)                                                                                  \
    ListField {                                                                                              \
#field, &Lumivex::field                                                                              \
    }
#define LUMIVEX_PAIR(preview, document, previewList, documentList)                                           \
    MemberPair {                                                                                             \
        LUMIVEX_NODE(preview), LUMIVEX_NODE(document), LUMIVEX_LIST(previewList), LUMIVEX_LIST(documentList) \
    }

// Rows must stand in the order of the TargetLayer values, because layerRow() uses the value as an
// index. The trailing true on the import row sets ownMemberScale.
const std::array<LayerRow, kTargetLayerCount> kLayers{{
    {TargetLayer::None, "Select target", std::nullopt, std::nullopt},
    {TargetLayer::Photo, "1.Photo Layer",
     LUMIVEX_PAIR(EditdisplayBitmap, MainSpriteBitmap, EditdisplayBitmap_myFilters,
                  MainSpriteBitmap_myFilters),
     std::nullopt},
    {TargetLayer::Texture, "2.Texture Layer",
     LUMIVEX_PAIR(TextureBitmap_Small, TextureBitmap_Large, TextureBitmap_Small_myFilters,
                  TextureBitmap_Large_myFilters),
     std::nullopt},
    {TargetLayer::Text, "3.Text Layer",
     LUMIVEX_PAIR(TextField_SmallBitmap, TextField_LargeBitmap, TextField_Small_myFilters,
                  TextField_Large_myFilters),
     LUMIVEX_PAIR(TextField_Small, TextField_Large, TextField_Small_StyleFilters,
                  TextField_Large_StyleFilters)},
    {TargetLayer::VFX, "4.VFX Layer",
     LUMIVEX_PAIR(VFXInvert_Bitmap_Small, VFXInvert_Bitmap_Large, VFX_Small_myFilters, VFX_Large_myFilters),
     std::nullopt},
    {TargetLayer::Light, "5.Light Layer",
     LUMIVEX_PAIR(Light_Bitmap_Small, Light_Bitmap_Large, Light_Small_myFilters, Light_Large_myFilters),
     std::nullopt},
    {TargetLayer::Smoke, "6.Smoke Layer",
     LUMIVEX_PAIR(Smoke_Bitmap_Small, Smoke_Bitmap_Large, Smoke_Small_myFilters, Smoke_Large_myFilters),
     std::nullopt},
    {TargetLayer::Import, "7.Imported Photo",
     LUMIVEX_PAIR(Import_Bitmap_Small, Import_Bitmap_Large, Import_Small_myFilters, Import_Large_myFilters),
     std::nullopt, true},
}};

#undef LUMIVEX_PAIR
#undef LUMIVEX_LIST
#undef LUMIVEX_NODE

} // namespace

const std::array<LayerRow, kTargetLayerCount>& layerTable() {
    return kLayers;
}

const LayerRow& layerRow(TargetLayer layer) {
    // A negative value wraps to a huge unsigned index, fails the bound check and ends at row 0,
    // which has no members.
    const auto index = static_cast<std::size_t>(layer);
    return index < kLayers.size() ? kLayers[index] : kLayers[0];
}

LayerLists listsOf(Lumivex& app, const MemberPair& pair) {
    // The temporary shared pointers end with this statement, so the raw node pointers stay valid
    // only while something else, such as the application's fields, owns the nodes. The list
    // pointers are set even when a member is missing, which is why complete() looks at the
    // members.
    return {pair.preview.get(app).get(), pair.document.get(app).get(), &(app.*pair.previewList.list),
            &(app.*pair.documentList.list)};
}

LayerLists layerLists(Lumivex& app, TargetLayer layer) {
    const LayerRow& row = layerRow(layer);
    return row.members ? listsOf(app, *row.members) : LayerLists{};
}

LayerLists styleLists(Lumivex& app, TargetLayer layer) {
    const LayerRow& row = layerRow(layer);
    return row.fields ? listsOf(app, *row.fields) : layerLists(app, layer);
}

double previewScale(const Lumivex& app) {
    if (!app.Editdisplay || !app.MainSprite || app.MainSprite->canvasWidth() <= 0) return 1.0;
    return double(app.Editdisplay->canvasWidth()) / app.MainSprite->canvasWidth();
}

std::optional<MemberWidths> ownMemberWidths(Lumivex& app, TargetLayer layer) {
    if (!layerRow(layer).ownMemberScale) return std::nullopt;
    const LayerLists pair = layerLists(app, layer);
    if (!pair.complete()) return std::nullopt;
    return MemberWidths{pair.preview->width(), pair.document->width()};
}

} // namespace lumivex
