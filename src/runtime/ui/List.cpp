#include "runtime/ui/List.h"

#include "runtime/ui/Scroller.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScroller>

namespace rt {

namespace {
constexpr int kTapSlop = 12; // pixels a finger may move and still tap
}

void ItemRenderer::drawBackground(QPainter& painter, const QRectF& rect, bool selected) const {
    painter.fillRect(rect, selected ? QColor(0xCC, 0xDD, 0xF0) : QColor(0xFF, 0xFF, 0xFF));
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

void ItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = option.rect;
    drawBackground(*painter, r, option.state.testFlag(QStyle::State_Selected));
    double x = r.left() + 12;
    if (showsIcon_) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            const int side = static_cast<int>(r.height());
            icon.paint(painter, QRect(static_cast<int>(r.left()), static_cast<int>(r.top()), side, side));
            x = r.left() + side + 12;
        }
    }
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    if (!option.state.testFlag(QStyle::State_Enabled)) painter->setOpacity(0.5);
    painter->drawText(QRectF(x, r.top(), r.right() - x - 8, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize ItemRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(rowHeight_, option.fontMetrics.height() + 16));
    return s;
}

List::List(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::NoFocus);
    setItemRenderer(nullptr);
    enableKineticScrolling(viewport());
}

void List::setItems(const QStringList& texts) {
    std::vector<ListItem> items;
    for (const QString& t : texts)
        items.push_back({t, {}, {}});
    setItems(items);
}

void List::setItems(const std::vector<ListItem>& items) {
    clear();
    for (const ListItem& it : items) {
        auto* item = new QListWidgetItem(it.icon, it.text, this);
        item->setData(Qt::UserRole, it.data);
    }
    selected_ = -1;
    showSelection();
}

QString List::itemText(int index) const {
    const QListWidgetItem* it = (index >= 0 && index < count()) ? item(index) : nullptr;
    return it ? it->text() : QString();
}

QVariant List::itemData(int index) const {
    const QListWidgetItem* it = (index >= 0 && index < count()) ? item(index) : nullptr;
    return it ? it->data(Qt::UserRole) : QVariant();
}

void List::setSelectedIndex(int index) {
    selected_ = (index >= 0 && index < count()) ? index : -1;
    showSelection();
}

void List::showSelection() {
    const QSignalBlocker block(this);
    if (selectionModel() != nullptr) {
        const QSignalBlocker blockModel(selectionModel());
        clearSelection();
        if (selected_ >= 0) {
            setCurrentRow(selected_, QItemSelectionModel::ClearAndSelect);
            scrollToItem(item(selected_),
                         kind() == QLatin1String("wheel") ? PositionAtCenter : EnsureVisible);
        } else {
            setCurrentIndex(QModelIndex());
        }
    }
    viewport()->update();
}

void List::setItemRenderer(ItemRenderer* renderer) {
    const int height = renderer_ ? renderer_->rowHeight() : 64;
    if (renderer == nullptr)
        renderer = new ItemRenderer(this);
    else
        renderer->setParent(this);
    if (renderer_ != nullptr && renderer_ != renderer) renderer_->deleteLater();
    renderer_ = renderer;
    renderer_->setRowHeight(std::max(renderer_->rowHeight(), height));
    setItemDelegate(renderer_);
}

void List::setRowHeight(int height) {
    renderer_->setRowHeight(height);
    doItemsLayout();
}

ControlState List::state() const {
    ControlState s = Control::state();
    s.index = selected_;
    s.value = selected_;
    s.minimum = 0;
    s.maximum = std::max(0, count() - 1);
    return s;
}

bool List::userSelect(int index) {
    if (!acceptsUserGesture()) return false;
    if (index < 0 || index >= count()) return false;
    if (index == selected_) return true;
    selected_ = index;
    showSelection();
    emit changed(selected_);
    return true;
}

void List::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    pressPos_ = e->position().toPoint();
}

void List::mouseMoveEvent(QMouseEvent* e) {
    if (pressed_ && (e->position().toPoint() - pressPos_).manhattanLength() > kTapSlop) pressed_ = false;
}

void List::mouseReleaseEvent(QMouseEvent* e) {
    const bool tap = pressed_ && e->button() == Qt::LeftButton &&
                     (e->position().toPoint() - pressPos_).manhattanLength() <= kTapSlop;
    pressed_ = false;
    if (!tap) return;
    const QModelIndex at = indexAt(e->position().toPoint());
    if (at.isValid()) userSelect(at.row());
}

void List::mouseDoubleClickEvent(QMouseEvent*) {}

void List::keyPressEvent(QKeyEvent* e) {
    e->ignore();
}

WheelList::WheelList(QWidget* parent) : List(parent) {
    if (QScroller* s = QScroller::scroller(viewport())) {
        // Only a turn of the wheel settles on its middle item; a plain tap selects the tapped item.
        connect(s, &QScroller::stateChanged, this, [this](QScroller::State st) {
            if (st == QScroller::Dragging || st == QScroller::Scrolling) turned_ = true;
            if (st == QScroller::Inactive && turned_) {
                turned_ = false;
                settle();
            }
        });
    }
}

void WheelList::settle() {
    const QModelIndex mid = indexAt(viewport()->rect().center());
    if (mid.isValid()) userSelect(mid.row());
}

} // namespace rt
