#pragma once

#include "runtime/ui/Control.h"

#include <QIcon>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QVariant>
#include <vector>

namespace rt {

struct ListItem {
    QString text;
    QIcon icon;
    QVariant data;
};

// Draws one list row: a background (override drawBackground), then the icon and the text.
class ItemRenderer : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ItemRenderer(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void setRowHeight(int height) { rowHeight_ = height; }
    int rowHeight() const { return rowHeight_; }
    void setShowsIcon(bool shows) { showsIcon_ = shows; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    virtual void drawBackground(QPainter& painter, const QRectF& rect, bool selected) const;

private:
    int rowHeight_ = 64;
    bool showsIcon_ = false;
};

// A row renderer whose icon fills the row's height beside the text.
class IconItemRenderer : public ItemRenderer {
    Q_OBJECT
public:
    explicit IconItemRenderer(QObject* parent = nullptr) : ItemRenderer(parent) { setShowsIcon(true); }
};

// A list of items. Compact (the default) it is one row showing the chosen entry between a step back and a
// step on; a tap on the entry shows every entry at once to pick from, so it never scrolls inside the
// panel that holds it. Full, it is a vertical list with kinetic scrolling. Selection -1 means none. Fires
// changed only when the user picks an item other than the selected one; a selection set from code fires
// nothing.
class List : public QListWidget, public Control {
    Q_OBJECT
public:
    explicit List(QWidget* parent = nullptr);

    void setItems(const QStringList& texts);
    void setItems(const std::vector<ListItem>& items);
    int count() const { return QListWidget::count(); }
    QString itemText(int index) const;
    QVariant itemData(int index) const;
    QIcon itemIcon(int index) const;

    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    // A compact list's step back and step on, where a tap lands on them, in the list's own coordinates.
    QRect stepBackRect() const;
    QRect stepOnRect() const;

    int selectedIndex() const { return selected_; }
    // Out of range gives -1.
    void setSelectedIndex(int index);
    QString selectedText() const { return itemText(selected_); }

    // Takes ownership through Qt's parent; null restores the plain renderer.
    void setItemRenderer(ItemRenderer* renderer);
    ItemRenderer* itemRenderer() const { return renderer_; }
    void setRowHeight(int height);

    QWidget* widget() override { return this; }
    QString kind() const override { return QStringLiteral("list"); }
    ControlState state() const override;
    [[nodiscard]] bool userSelect(int index) override;

signals:
    void changed(int index);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showSelection();

private:
    int compactHeight() const;
    void fitCompactHeight();
    void compactTap(QPoint at);
    void paintCompact();

    bool compact_ = false;
    int selected_ = -1;
    ItemRenderer* renderer_ = nullptr;
    QPoint pressPos_;
    bool pressed_ = false;
};

// Spinner-style list: the item that comes to rest in the middle is the selection; same firing rule.
class WheelList : public List {
    Q_OBJECT
public:
    explicit WheelList(QWidget* parent = nullptr);

    QString kind() const override { return QStringLiteral("wheel"); }

private:
    void settle();
    bool turned_ = false;
};

} // namespace rt
