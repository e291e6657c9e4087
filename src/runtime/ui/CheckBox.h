#pragma once

#include "runtime/ui/Control.h"

#include <QWidget>

namespace rt {

// A large check box with a caption; fires changed only when the user ticks or clears it.
class CheckBox : public QWidget, public Control {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text = {}, QWidget* parent = nullptr);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked);
    QString text() const { return text_; }
    void setText(const QString& text);

    QWidget* widget() override { return this; }
    QString kind() const override { return QStringLiteral("check"); }
    ControlState state() const override;
    [[nodiscard]] bool userTap() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed(bool checked);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    int boxSide() const;

    QString text_;
    bool checked_ = false;
};

} // namespace rt
