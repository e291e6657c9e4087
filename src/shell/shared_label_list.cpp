/*
 * Builds a panel list whose rows come from a shared label list through a binding.
 */
#include "shell/shared_label_list.h"

#include "runtime/ui/List.h"

#include <algorithm>

namespace lumivex {

namespace {

constexpr int kRowHeight = 52;

} // namespace

rt::List* sharedLabelList(const char* name, rt::Bindable<QStringList>& labels, QWidget* parent) {
    auto* list = new rt::List(parent);
    list->setObjectName(name);
    list->setRowHeight(kRowHeight);
    labels.bind(list, [list](const QStringList& items) {
        list->setItems(items);
        // Each delivery of labels puts the selection back on the first row.
        list->setSelectedIndex(0);
    });
    return list;
}

} // namespace lumivex
