/*
 * Lays a list's entries out as a grid of cells over the whole window and hands the tapped index to
 * a callback. open builds the chooser from the list's entries and selection as they are at that
 * moment, then shows it on top. A tap on a cell runs choose, which closes the chooser and then
 * calls back; a tap on the backdrop closes it without a call. It does not touch the list's
 * selection itself, so applying the pick is up to the callback.
 */
#include "runtime/ui/ListChooser.h"

#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace rt {

namespace {

constexpr QRgb kBackdrop = 0x99000000;
constexpr QRgb kCard = 0xFFFFFF;
constexpr QRgb kCellText = 0x1A1A1A;
constexpr QRgb kChosenCell = 0xCCDDF0;
constexpr QRgb kCellBorder = 0x8A8A8A;
constexpr int kTapSlop = 12;

// One entry: its picture (if any) above its text; the chosen one is tinted.
class ChooserCell : public QWidget {
public:
    ChooserCell(QIcon icon, QString text, bool chosen, int side, std::function<void()> tapped,
                QWidget* parent)
        : QWidget(parent), icon_(std::move(icon)), text_(std::move(text)), chosen_(chosen),
          tapped_(std::move(tapped)) {
        // With a line height of 20, a text cell is at least 50 high, and a picture cell with a
        // side of 120 is at least 140, a square plus one line of text.
        setMinimumSize(side, icon_.isNull() ? fontMetrics().height() * 5 / 2 : side + fontMetrics().height());
        // Cells widen to share the row but keep their height.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int inset = fontScaled(2, *this), pad = fontScaled(4, *this);
        const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        p.setPen(QPen(QColor(chosen_ ? 0x3366AA : kCellBorder),
                      chosen_ ? fontScaled(3, *this) : fontScaled(1, *this)));
        p.setBrush(QColor(chosen_ ? kChosenCell : kCard));
        p.drawRoundedRect(r, 6, 6);
        QRectF textRect = r;
        if (!icon_.isNull()) {
            // One text line is reserved below the picture, and padding is taken off both sides. A
            // cell of 120 by 140 with a line height of 20, inset 2 and pad 4 gives min(116, 136 -
            // 20) - 8 = 108.
            const int side =
                static_cast<int>(std::min(r.width(), r.height() - fontMetrics().height())) - 2 * pad;
            // Scaled to the cell, so a large stage shows the thumbnail large rather than at its own size.
            const QRect box(static_cast<int>(r.center().x() - side / 2.0), static_cast<int>(r.top() + pad),
                            side, side);
            // QIcon does not enlarge a pixmap past its stored size, so the widest one available is
            // fetched and drawPixmap fits it into the box.
            QSize largest = box.size();
            for (const QSize& size : icon_.availableSizes())
                if (size.width() > largest.width()) largest = size;
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(box, icon_.pixmap(largest));
            textRect.setTop(r.top() + side + pad);
        }
        p.setPen(QColor(kCellText));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressPos_ = e->position().toPoint();
        // An accepted press stops at the cell and does not go on to the chooser, where it would
        // count as a press beside the entries.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
            (e->position().toPoint() - pressPos_).manhattanLength() <= kTapSlop)
            tapped_();
    }

private:
    QIcon icon_;
    QString text_;
    bool chosen_;
    std::function<void()> tapped_;
    QPoint pressPos_;
};

} // namespace

ListChooser* ListChooser::open(List* list, std::function<void(int)> chosen) {
    auto* chooser = new ListChooser(list, std::move(chosen));
    // A child added to a window already on screen stays hidden until shown; raising it puts it
    // above its siblings.
    chooser->show();
    chooser->raise();
    return chooser;
}

ListChooser::ListChooser(List* list, std::function<void(int)> chosen)
    : QWidget(list->window()), chosen_(std::move(chosen)) {
    setObjectName(list->objectName() + "_Chooser");
    // Closing also destroys the chooser, so a pointer from open must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(parentWidget()->rect());

    bool pictures = false;
    for (int i = 0; i < list->count() && !pictures; ++i)
        pictures = !list->itemIcon(i).isNull();
    const int margin = std::max(8, width() / 30);
    // One picture is enough for four columns. Text alone gets two columns from nine entries on,
    // otherwise one.
    const int columns = pictures ? 4 : (list->count() > 8 ? 2 : 1);
    const int gap = fontScaled(6, *this);
    // The cells share what the card leaves beside its scroll bar, so the last column is never cut.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A width of 540 has a margin of 18; with a 14-pixel bar, a gap of 6 and four columns, (540 -
    // 36 - 14 - 30) / 4 makes each cell 115 wide.
    const int side = (width() - 2 * margin - bar - (columns + 1) * gap) / columns;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin, margin, margin, margin);
    auto* scroller = new Scroller(this);
    scroller->setObjectName(objectName() + "_Scroller");
    auto* grid = new QWidget;
    // A plain QWidget does not fill its background by itself, so the card colour would not show
    // without this.
    grid->setAutoFillBackground(true);
    QPalette card = grid->palette();
    card.setColor(QPalette::Window, QColor(kCard));
    grid->setPalette(card);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(gap, gap, gap, gap);
    cells->setSpacing(gap);
    for (int i = 0; i < list->count(); ++i) {
        auto* cell = new ChooserCell(
            list->itemIcon(i), list->itemText(i), i == list->selectedIndex(), side, [this, i] { choose(i); },
            grid);
        cells_.append(cell);
        // Entries run row by row: with four columns, index 6 lands in row 1, column 2.
        cells->addWidget(cell, i / columns, i % columns);
    }
    scroller->setContent(grid);
    // As tall as the entries need, within the window; beyond that the chooser scrolls by itself.
    grid->adjustSize();
    scroller->setMaximumHeight(grid->sizeHint().height() + 2);
    // Equal stretches above and below keep a short card in the middle of the window.
    outer->addStretch(1);
    outer->addWidget(scroller);
    outer->addStretch(1);
}

bool ListChooser::dismissOver(const QWidget* window) {
    if (window == nullptr) return false;
    bool closed = false;
    // Choosers are direct children of the window they cover, so deeper levels need no search.
    for (ListChooser* chooser : window->window()->findChildren<ListChooser*>(Qt::FindDirectChildrenOnly)) {
        // A closed chooser stays a child, hidden, until the event loop deletes it; it must not be
        // reported as dismissed again.
        if (!chooser->isVisible()) continue;
        chooser->close();
        closed = true;
    }
    return closed;
}

QWidget* ListChooser::cell(int index) const {
    return (index >= 0 && index < cells_.size()) ? cells_[index] : nullptr;
}

void ListChooser::choose(int index) {
    // The callback is copied because closing schedules this object's deletion, and an event loop
    // run by the callback could carry it out while the callback is still at work.
    const auto chosen = chosen_;
    close();
    if (chosen) chosen(index);
}

void ListChooser::paintEvent(QPaintEvent*) {
    // fromRgba keeps the alpha byte, so the window shows through; the plain QColor constructor
    // would drop it and paint solid black.
    QPainter(this).fillRect(rect(), QColor::fromRgba(kBackdrop));
}

void ListChooser::mousePressEvent(QMouseEvent* e) {
    // Closing needs both press and release on the backdrop, so the press is remembered here.
    pressedOutside_ = e->button() == Qt::LeftButton;
    e->accept();
}

void ListChooser::mouseReleaseEvent(QMouseEvent* e) {
    // A tap beside the entries keeps the choice as it was.
    if (pressedOutside_ && e->button() == Qt::LeftButton) close();
    pressedOutside_ = false;
}

} // namespace rt
