#pragma once

#include "runtime/ui/List.h"

namespace lumivex {

// List rows whose icon fills the row's height beside the item's text.
class IconListRenderer : public rt::IconItemRenderer {
public:
    explicit IconListRenderer(int rowHeight, QObject* parent = nullptr) : rt::IconItemRenderer(parent) {
        setRowHeight(rowHeight);
    }
};

} // namespace lumivex
