/*
 * Shows a selectable list either as a single row with step arrows or as a full scrolling column,
 * with rows drawn by a replaceable renderer. The selected index is kept here and copied into Qt's
 * own selection with signals blocked, so Qt's state follows it and does not drive it. Taps, arrow
 * steps, the chooser and a wheel coming to rest all end in userSelect, which checks the gesture
 * and the range, updates the view and then fires the signal. Selections set from code skip that
 * path and stay silent.
 */
#include "runtime/ui/List.h"

#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/ListChooser.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/UserAction.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScroller>

namespace rt {

namespace {
constexpr int kTapSlop = 12; // pixels a finger may move and still tap
constexpr QRgb kText = 0x1A1A1A;
// Still 7:1 on white and on the chosen row's blue; disabled rows are told by their colour, not faded.
constexpr QRgb kDisabledText = 0x595959;
constexpr QRgb kCompactBorder = 0x767676;
} // namespace

// The divider along the bottom edge is part of the background, so an override that wants one must
// draw it itself.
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
            // The icon takes a square as wide as the row is high. In a row 64 high starting at 0
            // the text begins at 76; with no icon, or a null one, it begins at 12.
            const int side = static_cast<int>(r.height());
            icon.paint(painter, QRect(static_cast<int>(r.left()), static_cast<int>(r.top()), side, side));
            x = r.left() + side + 12;
        }
    }
    painter->setFont(option.font);
    painter->setPen(QColor(option.state.testFlag(QStyle::State_Enabled) ? kText : kDisabledText));
    painter->drawText(QRectF(x, r.top(), r.right() - x - 8, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize ItemRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The row height is a minimum: at 64, a font 20 high keeps 64, while a font 60 high needs 76.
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
    // Installs the default renderer first, since setRowHeight and the compact painting use
    // renderer_ without a null check.
    setItemRenderer(nullptr);
    setCompact(true);
}

void List::setCompact(bool compact) {
    compact_ = compact;
    if (compact_) {
        // A compact row has nothing to scroll, so drags on it must not start the scroller.
        QScroller::ungrabGesture(viewport());
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fitCompactHeight();
    } else {
        enableKineticScrolling(viewport());
        setFrameShape(QFrame::StyledPanel);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Lifts the fixed height set by the compact mode; otherwise the full list would stay one
        // row tall.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    viewport()->update();
}

// One row as tall as a finger needs at this stage and font, so a panel's strip shows three of them.
int List::compactHeight() const {
    return std::max(touchSide(*this, window()), fontMetrics().height() * 2);
}

void List::fitCompactHeight() {
    // Does nothing in full mode, so callers need not check the mode first.
    if (compact_) setFixedHeight(compactHeight());
}

void List::resizeEvent(QResizeEvent* e) {
    QListWidget::resizeEvent(e);
    // A height fixed by the panel that holds the list gives way to the compact row.
    if (compact_ && height() != compactHeight()) fitCompactHeight();
}

void List::changeEvent(QEvent* e) {
    QListWidget::changeEvent(e);
    // The compact height depends on the font's line height, so it is worked out again.
    if (e->type() == QEvent::FontChange) fitCompactHeight();
}

void List::paintEvent(QPaintEvent* e) {
    if (!compact_) {
        QListWidget::paintEvent(e);
        return;
    }
    paintCompact();
}

void List::paintCompact() {
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on whole pixels instead of blurring it over
    // two.
    const QRectF all = QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Each arrow gets a square as wide as the row is high. A viewport of 300 by 60 gives a step of
    // 59 and leaves the entry 181 wide, from 59.5 to 240.5.
    const double step = all.height();
    p.setPen(QPen(QColor(kCompactBorder), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(all, 6, 6);
    const QRectF entry(all.left() + step, all.top() + 1, all.width() - 2 * step, all.height() - 2);
    if (selected_ >= 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = entry.toRect();
        // The entry shown here is the chosen one by definition, so it is drawn on the plain
        // background without the highlight.
        option.state &= ~QStyle::State_Selected;
        if (!isEnabled()) option.state &= ~QStyle::State_Enabled;
        renderer_->paint(&p, option, model()->index(selected_, 0));
    }
    // The steps back and on, greyed where there is no entry that way.
    const auto arrow = [&](QRectF box, bool back, bool usable) {
        const QPointF c = box.center();
        // The arrow is two fifths of the box high and one fifth wide: a box 59 high gives h = 11.8
        // and a stroke about 3.9 thick.
        const double h = box.height() / 5;
        const QPolygonF shape =
            back ? QPolygonF{{c.x() + h / 2, c.y() - h}, {c.x() - h / 2, c.y()}, {c.x() + h / 2, c.y() + h}}
                 : QPolygonF{{c.x() - h / 2, c.y() - h}, {c.x() + h / 2, c.y()}, {c.x() - h / 2, c.y() + h}};
        p.setPen(QPen(QColor(usable && isEnabled() ? kText : 0xB0B0B0), std::max(2.0, h / 3), Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(shape);
    };
    arrow(QRectF(all.left(), all.top(), step, all.height()), true, selected_ > 0);
    // With three entries and none selected, -1 < 2 leaves the step on usable while the step back
    // is grey. An empty list compares -1 < -1, so both are grey.
    arrow(QRectF(all.right() - step, all.top(), step, all.height()), false, selected_ < count() - 1);
    p.setPen(QPen(QColor(0xD0D0D0), 1));
    p.drawLine(QPointF(entry.left(), all.top() + 6), QPointF(entry.left(), all.bottom() - 6));
    p.drawLine(QPointF(entry.right(), all.top() + 6), QPointF(entry.right(), all.bottom() - 6));
}

QRect List::stepBackRect() const {
    // Uses the viewport's geometry, which is in the list's coordinates, and not its rect, which
    // starts at 0, 0.
    const QRect all = viewport()->geometry();
    return {all.left(), all.top(), all.height(), all.height()};
}

QRect List::stepOnRect() const {
    const QRect all = viewport()->geometry();
    // QRect::right() is one less than left plus width, hence the 1: a viewport of 300 by 60 at x =
    // 0 gives 299 + 1 - 60 = 240, covering 240 to 299.
    return {all.right() + 1 - all.height(), all.top(), all.height(), all.height()};
}

// The tap comes in viewport coordinates and is mapped to the list's to match the step rectangles.
// The steps leave the gesture check to userSelect; opening the chooser does not pass through it,
// so that branch checks for itself.
void List::compactTap(QPoint at) {
    const QPoint inList = viewport()->mapTo(this, at);
    if (stepBackRect().contains(inList)) {
        if (selected_ > 0) userSelect(selected_ - 1);
    } else if (stepOnRect().contains(inList)) {
        // From no selection, -1 + 1 picks the first entry. From the last entry the index equals
        // the count and userSelect refuses it.
        userSelect(std::max(0, selected_ + 1));
    } else if (acceptsUserGesture() && count() > 0) {
        // The list may be destroyed while the chooser is open; the guarded pointer then makes the
        // choice do nothing.
        QPointer<List> self(this);
        ListChooser::open(this, [self](int index) {
            if (self) self->userSelect(index);
        });
    }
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
        // Constructing the item with the list as parent appends it and hands over its ownership.
        auto* item = new QListWidgetItem(it.icon, it.text, this);
        item->setData(Qt::UserRole, it.data);
    }
    // The old index means nothing for the new entries. It is reset before showSelection, which
    // looks up the item at that index, and no signal tells of the change.
    selected_ = -1;
    fitCompactHeight();
    showSelection();
}

QString List::itemText(int index) const {
    // An index out of range, such as -1 for no selection, gives an empty result instead of
    // reaching a null item. The two getters below do the same.
    const QListWidgetItem* it = (index >= 0 && index < count()) ? item(index) : nullptr;
    return it ? it->text() : QString();
}

QIcon List::itemIcon(int index) const {
    const QListWidgetItem* it = (index >= 0 && index < count()) ? item(index) : nullptr;
    return it ? it->icon() : QIcon();
}

QVariant List::itemData(int index) const {
    const QListWidgetItem* it = (index >= 0 && index < count()) ? item(index) : nullptr;
    return it ? it->data(Qt::UserRole) : QVariant();
}

void List::setSelectedIndex(int index) {
    selected_ = (index >= 0 && index < count()) ? index : -1;
    showSelection();
}

// Copies selected_ into Qt's selection and scrolls to it. Both the list and its selection model
// are muted, so listeners to Qt's own signals hear nothing. The view does not hear of the change
// either, which is why the viewport is updated by hand at the end.
void List::showSelection() {
    const QSignalBlocker block(this);
    if (selectionModel() != nullptr) {
        const QSignalBlocker blockModel(selectionModel());
        clearSelection();
        if (selected_ >= 0) {
            setCurrentRow(selected_, QItemSelectionModel::ClearAndSelect);
            // A wheel centres the row, so the selection sits where settle looks for it.
            scrollToItem(item(selected_),
                         kind() == QLatin1String("wheel") ? PositionAtCenter : EnsureVisible);
        } else {
            setCurrentIndex(QModelIndex());
        }
    }
    viewport()->update();
}

void List::setItemRenderer(ItemRenderer* renderer) {
    // A new renderer inherits the current row height as a minimum: replacing one of 80 with one of
    // 64 gives 80, while one of 100 keeps 100. The first renderer starts from 64.
    const int height = renderer_ ? renderer_->rowHeight() : 64;
    if (renderer == nullptr)
        renderer = new ItemRenderer(this);
    else
        renderer->setParent(this);
    // The old renderer is still the installed delegate here, so its deletion is put off until
    // setItemDelegate has replaced it. Passing the current renderer again must not delete it.
    if (renderer_ != nullptr && renderer_ != renderer) renderer_->deleteLater();
    renderer_ = renderer;
    renderer_->setRowHeight(std::max(renderer_->rowHeight(), height));
    setItemDelegate(renderer_);
}

void List::setRowHeight(int height) {
    renderer_->setRowHeight(height);
    // Makes the view ask for the size hints again, since it does not notice the renderer's new
    // height.
    doItemsLayout();
}

ControlState List::state() const {
    ControlState s = Control::state();
    // With nothing selected both index and value are -1, below the minimum of 0. An empty list
    // reports a maximum of 0.
    s.index = selected_;
    s.value = selected_;
    s.minimum = 0;
    s.maximum = std::max(0, count() - 1);
    return s;
}

bool List::userSelect(int index) {
    if (!acceptsUserGesture()) return false;
    if (index < 0 || index >= count()) return false;
    // Picking the selected entry again counts as taken but fires nothing.
    if (index == selected_) return true;
    // The index and view change before the signal, so a handler that reads the list sees the new
    // selection.
    selected_ = index;
    showSelection();
    runUserAction([&] { emit changed(selected_); });
    return true;
}

// The base class is not called by the mouse handlers, so Qt does not select rows on its own and
// userSelect decides.
void List::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    pressPos_ = e->position().toPoint();
}

void List::mouseMoveEvent(QMouseEvent* e) {
    // Going past the slop cancels the tap for good, even if the finger returns. The distance is
    // the sum of both axes: 8 across and 4 down still taps, 7 and 6 does not.
    if (pressed_ && (e->position().toPoint() - pressPos_).manhattanLength() > kTapSlop) pressed_ = false;
}

void List::mouseReleaseEvent(QMouseEvent* e) {
    const bool tap = pressed_ && e->button() == Qt::LeftButton &&
                     (e->position().toPoint() - pressPos_).manhattanLength() <= kTapSlop;
    pressed_ = false;
    if (!tap) return;
    if (compact_) {
        compactTap(e->position().toPoint());
        return;
    }
    const QModelIndex at = indexAt(e->position().toPoint());
    if (at.isValid()) userSelect(at.row());
}

// Qt sends the second press of a quick pair here. pressed_ stays false, so the release that
// follows is not a tap.
void List::mouseDoubleClickEvent(QMouseEvent*) {}

void List::keyPressEvent(QKeyEvent* e) {
    // Qt's own keys would move the current row without going through userSelect; ignoring the
    // event passes it to the parent.
    e->ignore();
}

WheelList::WheelList(QWidget* parent) : List(parent) {
    // QScroller keeps one scroller per target and creates it on request, so the connection can be
    // made while the list is still compact.
    if (QScroller* s = QScroller::scroller(viewport())) {
        // Only a turn of the wheel settles on its middle item; a plain tap selects the tapped item.
        connect(s, &QScroller::stateChanged, this, [this](QScroller::State st) {
            if (st == QScroller::Dragging || st == QScroller::Scrolling) turned_ = true;
            if (st == QScroller::Inactive && turned_) {
                // Cleared before settle, because settle can run handlers of the changed signal.
                turned_ = false;
                settle();
            }
        });
    }
}

void WheelList::settle() {
    // In a viewport 192 high with rows of 64, unscrolled, the centre is at y = 95, which is row 1.
    // If no row lies there, the selection stays as it was.
    const QModelIndex mid = indexAt(viewport()->rect().center());
    if (mid.isValid()) userSelect(mid.row());
}

} // namespace rt
