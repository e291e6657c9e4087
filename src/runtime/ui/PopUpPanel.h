#pragma once

#include "runtime/ui/Control.h"

#include <QFrame>
#include <functional>

namespace rt {

// An anchored pop-up panel over the stage: shown while its open flag is set, and hidden only when code
// clears it (a tap outside does nothing).
class PopUpPanel : public QFrame, public Control {
    Q_OBJECT
public:
    // The panel floats over `stage`, which must be the widget everything is laid out in.
    explicit PopUpPanel(QWidget* stage);

    bool isOpen() const { return open_; }
    void setOpen(bool open);

    // Where the panel hangs, from the stage's size; evaluated at each opening and stage resize.
    using Placement = std::function<QRect(const QSize& stage)>;
    void setPlacement(Placement placement);
    // Hangs below `anchor` (mapped into the stage), the stage's width wide, down to the stage's bottom
    // at most `heightPercent` of the stage height high.
    void anchorBelow(QWidget* anchor, double heightPercent);
    void place();

    QWidget* widget() override { return this; }
    QString kind() const override { return QStringLiteral("panel"); }
    ControlState state() const override;

signals:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QWidget* stage_;
    Placement placement_;
    bool open_ = false;
};

} // namespace rt
