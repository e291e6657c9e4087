#pragma once

// Adding a layer: a `TargetLayer` value, its fields in Lumivex.h, one row in kLayers (layer_table.cpp),
// and its own topic files.

#include "filters/TargetLayer.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/filters/Filters.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class Lumivex;

namespace lumivex {

// A field of the application object that holds a layer node.
struct NodeField {
    std::string_view name;
    std::shared_ptr<rt::DisplayObject> (*get)(const Lumivex&) = nullptr;
    // Stores the node in the field; a node of another type than the field's empties it.
    void (*set)(Lumivex&, std::shared_ptr<rt::DisplayObject>) = nullptr;
};

// A field of the application object that holds a member's filter list.
struct ListField {
    std::string_view name;
    rt::FilterList Lumivex::*list = nullptr;
};

// A preview member (in `Editdisplay`), its document twin (in `MainSprite`) and the filter list of each.
struct MemberPair {
    NodeField preview;
    NodeField document;
    ListField previewList;
    ListField documentList;
};

struct LayerRow {
    TargetLayer layer;
    std::string_view label;            // its entry in `LayerArray`
    std::optional<MemberPair> members; // absent on the "no target" row
    std::optional<MemberPair>
        fields; // the text layer: the fields inside its containers, with the style lists
    // The filter panels measure the layer by its own members' widths instead of the canvases': the
    // imported photo, whose members are sized by its own controls.
    bool ownMemberScale = false;
};

// One layer pair as the filter panels see it: the two members that carry its lists, and the lists.
struct LayerLists {
    rt::DisplayObject* preview = nullptr;
    rt::DisplayObject* document = nullptr;
    rt::FilterList* previewList = nullptr;
    rt::FilterList* documentList = nullptr;
    bool complete() const { return preview != nullptr && document != nullptr; }
};

// Indexed by `TargetLayer`.
const std::array<LayerRow, kTargetLayerCount>& layerTable();
const LayerRow& layerRow(TargetLayer layer);

LayerLists listsOf(Lumivex& app, const MemberPair& pair);
// The layer's members and their lists; empty for `TargetLayer::None`.
LayerLists layerLists(Lumivex& app, TargetLayer layer);
// The pair a layer's style filters land on: the text fields, else the members.
LayerLists styleLists(Lumivex& app, TargetLayer layer);

// PreviewScale: the preview canvas's width over the document canvas's, by which pixel quantities are
// multiplied for preview members; 1 while a canvas is missing or the document has no width.
double previewScale(const Lumivex& app);

// The widths of a layer's two members, when it is measured by its own members and both exist.
struct MemberWidths {
    double preview = 0;
    double document = 0;
    // The layer's own preview scale, in place of PreviewScale.
    double scale() const { return document > 0 ? preview / document : 1.0; }
};
std::optional<MemberWidths> ownMemberWidths(Lumivex& app, TargetLayer layer);

// Calls `visit` with every filter list field of the document's layers.
template <typename Visit> void forEachLayerList(Visit&& visit) {
    for (const LayerRow& row : layerTable()) {
        for (const std::optional<MemberPair>& pair : {row.members, row.fields}) {
            if (!pair) continue;
            visit(pair->previewList);
            visit(pair->documentList);
        }
    }
}

// Calls `visit` with every node field of the document's layers, the text fields included.
template <typename Visit> void forEachLayerNode(Visit&& visit) {
    for (const LayerRow& row : layerTable()) {
        for (const std::optional<MemberPair>& pair : {row.members, row.fields}) {
            if (!pair) continue;
            visit(pair->preview);
            visit(pair->document);
        }
    }
}

} // namespace lumivex
