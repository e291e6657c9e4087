/*
 * Records the open document as pointers, child lists and filter lists, and writes them back on
 * request. The constructor walks the layer node table, the HDR fields, the list table and both
 * canvases, while keep() puts the pixels it meets under hold_. restore() walks the same tables in
 * the same order, so the saved vectors match their fields by position alone.
 */
#include "shell/document_checkpoint.h"

#include "filters/layer_table.h"
#include "runtime/display/Bitmap.h"
#include "shell/Lumivex.h"

namespace lumivex {

namespace {

// The order is shared by the constructor and restore(): hdr_[0] belongs to hdr_Bitmap_Small,
// hdr_[3] to hdrInvert_Bitmap_Large.
std::vector<std::shared_ptr<rt::Bitmap> Lumivex::*> hdrFields() {
    return {&Lumivex::hdr_Bitmap_Small, &Lumivex::hdrInvert_Bitmap_Small, &Lumivex::hdr_Bitmap_Large,
            &Lumivex::hdrInvert_Bitmap_Large};
}

std::vector<std::shared_ptr<rt::DisplayObject>> childrenOf(const std::shared_ptr<rt::Canvas>& canvas) {
    if (!canvas) return {};
    return canvas->children();
}

void putBack(const std::shared_ptr<rt::Canvas>& canvas,
             const std::vector<std::shared_ptr<rt::DisplayObject>>& children) {
    if (!canvas) return;
    // Emptying first drops nodes added since the snapshot and brings back the saved stacking
    // order.
    canvas->removeChildren();
    for (const auto& child : children)
        canvas->addChild(child);
}

} // namespace

DocumentCheckpoint::DocumentCheckpoint(Lumivex& app)
    : app_(app), source_(app.temp_BitmapData), preview_{app.Editdisplay, childrenOf(app.Editdisplay)},
      document_{app.MainSprite, childrenOf(app.MainSprite)} {
    forEachLayerNode([&](const NodeField& field) {
        nodes_.push_back(field.get(app));
        keep(nodes_.back());
    });
    for (auto field : hdrFields()) {
        hdr_.push_back(app.*field);
        keep(hdr_.back());
    }
    forEachLayerList([&](const ListField& field) { lists_.push_back(app.*field.list); });
    // A child that is also a layer field is recorded twice with the same filters, so writing it
    // twice changes nothing.
    for (const CanvasContent* canvas : {&preview_, &document_})
        for (const auto& child : canvas->children)
            keep(child);
    if (source_) hold_.protect(*source_);
}

void DocumentCheckpoint::keep(const std::shared_ptr<rt::DisplayObject>& node) {
    if (!node) return;
    chains_.emplace_back(node, node->filters());
    if (const auto* bitmap = dynamic_cast<const rt::Bitmap*>(node.get()); bitmap && bitmap->bitmapData())
        hold_.protect(*bitmap->bitmapData());
}

void DocumentCheckpoint::restore() {
    // Pixels come back before the fields and canvases that refer to them.
    hold_.restore();
    std::size_t i = 0;
    forEachLayerNode([&](const NodeField& field) { field.set(app_, nodes_[i++]); });
    i = 0;
    for (auto field : hdrFields())
        app_.*field = hdr_[i++];
    i = 0;
    forEachLayerList([&](const ListField& field) { app_.*field.list = lists_[i++]; });
    app_.temp_BitmapData = source_;
    for (const auto& [node, filters] : chains_)
        node->setFilters(filters);
    // A photo opened half way leaves no document canvas of its own behind.
    app_.MainSprite = document_.canvas;
    putBack(document_.canvas, document_.children);
    // The preview children return only if Editdisplay is still the canvas they were taken from.
    if (app_.Editdisplay == preview_.canvas) putBack(preview_.canvas, preview_.children);
}

} // namespace lumivex
