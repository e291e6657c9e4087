#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/filters/Filters.h"
#include "runtime/pixels/PixelBuffer.h"

#include <memory>
#include <utility>
#include <vector>

class Lumivex;

namespace lumivex {

// The document as an action found it: every layer member, filter list, the source picture of the overlay
// panels, the document canvas and what the two canvases hold. While it lives, the pixels of those members are
// only hidden when the action frees them, so restore() can put the document back as it was; otherwise they go
// when it ends.
class DocumentCheckpoint {
public:
    explicit DocumentCheckpoint(Lumivex& app);
    DocumentCheckpoint(const DocumentCheckpoint&) = delete;
    DocumentCheckpoint& operator=(const DocumentCheckpoint&) = delete;

    void restore();

private:
    struct CanvasContent {
        std::shared_ptr<rt::Canvas> canvas;
        std::vector<std::shared_ptr<rt::DisplayObject>> children;
    };
    // Keeps the node's pixels and filter chain to restore.
    void keep(const std::shared_ptr<rt::DisplayObject>& node);

    Lumivex& app_;
    rt::DisposalHold hold_;
    std::vector<std::shared_ptr<rt::DisplayObject>> nodes_; // by field, in the layer table's order
    std::vector<std::shared_ptr<rt::Bitmap>> hdr_;
    std::vector<rt::FilterList> lists_;
    std::vector<std::pair<std::shared_ptr<rt::DisplayObject>, rt::FilterList>> chains_;
    rt::PixelBuffer::Ptr source_;
    CanvasContent preview_;
    CanvasContent document_;
};

} // namespace lumivex
