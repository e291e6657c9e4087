/*
 * Uses one horizontal layout as the record of what the row holds, so adding, removing and the
 * membership test cannot disagree. The stored word sets the vertical half of each element's
 * alignment.
 */
#include "shell/PhotoRow.h"

#include <QHBoxLayout>
#include <QLayout>

namespace lumivex {

PhotoRow::PhotoRow(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

Qt::Alignment PhotoRow::alignment() const {
    return Qt::AlignHCenter | (verticalAlign_ == QLatin1String("top") ? Qt::AlignTop : Qt::AlignVCenter);
}

void PhotoRow::addElement(QWidget* element) {
    if (!element) return;
    // An element already held keeps its place and is only shown again.
    if (!holds(element)) layout_->addWidget(element, 0, alignment());
    element->show();
}

void PhotoRow::removeElement(QWidget* element) {
    if (!element) return;
    // The layout lets go of the element but the row stays its parent, so without hide() it would
    // still be drawn.
    layout_->removeWidget(element);
    element->hide();
}

bool PhotoRow::holds(const QWidget* element) const {
    return element && layout_->indexOf(const_cast<QWidget*>(element)) >= 0;
}

int PhotoRow::room() {
    // Placed afresh first, so the answer holds for the window as it is now.
    if (QWidget* column = parentWidget(); column && column->layout()) column->layout()->activate();
    return height();
}

void PhotoRow::setVerticalAlign(const QString& align) {
    verticalAlign_ = align == QLatin1String("top") ? QStringLiteral("top") : QStringLiteral("middle");
    for (int i = 0; i < layout_->count(); ++i) {
        if (QWidget* w = layout_->itemAt(i)->widget()) layout_->setAlignment(w, alignment());
    }
}

} // namespace lumivex
