#include "runtime/services/DesktopFileDialog.h"

#include "runtime/ui/InterfaceScale.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <algorithm>

namespace rt {

namespace {

// Rows at least `height` tall, drawn and edited by the view's own delegate.
class TallRows : public QStyledItemDelegate {
public:
    TallRows(QAbstractItemDelegate* own, int height, QObject* parent)
        : QStyledItemDelegate(parent), own_(own), height_(height) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (own_)
            own_->paint(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = own_ ? own_->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), height_));
        return size;
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        return own_ ? own_->createEditor(parent, option, index)
                    : QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (own_)
            own_->setEditorData(editor, index);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (own_)
            own_->setModelData(editor, model, index);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        if (own_)
            own_->updateEditorGeometry(editor, option, index);
        else
            QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }

private:
    QPointer<QAbstractItemDelegate> own_;
    int height_;
};

void tallRows(QAbstractItemView* view, int side, int icon) {
    view->setItemDelegate(new TallRows(view->itemDelegate(), side, view));
    view->setIconSize(QSize(icon, icon));
}

// Every row, button, box and icon of the dialog at least `side` across its smaller dimension.
void sizeForTouch(QFileDialog* dialog, int side) {
    const int icon = side * 6 / 10;
    for (auto* combo : dialog->findChildren<QComboBox*>()) {
        combo->setMinimumHeight(side);
        combo->setIconSize(QSize(icon, icon));
        tallRows(combo->view(), side, icon);
    }
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QComboBox*>(view->parentWidget()) || dynamic_cast<TallRows*>(view->itemDelegate()))
            continue;
        tallRows(view, side, icon);
    }
    for (auto* header : dialog->findChildren<QHeaderView*>())
        header->setMinimumHeight(side);
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        // The tool buttons come with a small largest size, which would leave them below the folder box.
        button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        button->setMinimumSize(side, side);
        button->setIconSize(QSize(icon, icon));
    }
    for (auto* edit : dialog->findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(edit->parentWidget())) edit->setMinimumHeight(side);
    }
}

// Over the window and no larger, in the one list view it keeps: the side bar of places and a second view
// would take half of a narrow window.
void fitToWindow(QFileDialog* dialog, const QWidget* window) {
    for (const char* name : {"sidebar", "listModeButton", "detailModeButton"}) {
        if (auto* part = dialog->findChild<QWidget*>(QLatin1String(name))) part->hide();
    }
    dialog->setViewMode(QFileDialog::List);
    dialog->setSizeGripEnabled(false);
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(window->size());
    dialog->setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

} // namespace

QString existingStartFolder(const QString& wanted) {
    for (const QString& folder :
         {wanted, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)}) {
        if (!folder.isEmpty() && QDir(folder).exists()) return folder;
    }
    return QDir::homePath();
}

QFileDialog* touchFileDialog(QWidget* window, const QString& caption, const QString& folder,
                             const QString& filter) {
    // Given a folder that does not exist, the dialog would open in its parent with its name to choose.
    auto* dialog = new QFileDialog(window, caption, existingStartFolder(folder), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->clear();
    sizeForTouch(dialog, touchSide(*dialog, window));
    if (window != nullptr) fitToWindow(dialog, window);
    return dialog;
}

} // namespace rt
