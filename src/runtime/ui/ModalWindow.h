#pragma once

#include "runtime/ui/Label.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <vector>

namespace rt {

class Button;

// How a modal window ended: committed or not, a code and any data (e.g. colours).
struct ModalResult {
    bool commit = false;
    int code = 0;
    QVariantList payload;
};

// A modal window: a child overlay of the stage, sized in percent of the stage, stacked above earlier
// ones. While open, gestures reach only the topmost window's controls. Closing delivers the result to
// the callback and deletes the window (each opening is a new window).
class ModalWindow : public QFrame {
    Q_OBJECT
public:
    enum class Placement { Centred, TopLeft };

    explicit ModalWindow(QWidget* stage);
    ~ModalWindow() override;

    // The type named by queries (the window's class in the app); defaults to the Qt class name.
    void setTypeName(const QString& name) { typeName_ = name; }
    QString typeName() const;
    // The label whose text sums the window up.
    void setMainLabel(Label* label) { mainLabel_ = label; }
    QString mainText() const;

    // Width and height in percent of the stage; the height is at least `minHeightPercent`.
    void setSizePercent(double widthPercent, double heightPercent, double minHeightPercent = 0);
    void setPlacement(Placement placement);
    void setBackground(QColor color);
    QColor background() const { return background_; }

    using CloseHandler = std::function<void(const ModalResult&)>;
    void onClosed(CloseHandler handler) { onClosed_ = std::move(handler); }

    void open();
    bool isOpen() const { return open_; }
    // Hides the window, delivers `result` once, then deletes the window later; a second call does nothing.
    void close(const ModalResult& result = {});

    QWidget* stage() const { return stage_; }
    // Buttons and labels in creation (layout) order.
    std::vector<Button*> buttons() const;
    std::vector<Label*> labels() const;

    // The open windows of `stage`, bottom to top.
    static std::vector<ModalWindow*> openWindows(const QWidget* stage);
    static ModalWindow* topmost(const QWidget* stage);

signals:
    void closed(const rt::ModalResult& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void place();

    QWidget* stage_;
    QPointer<QWidget> scrim_;
    QPointer<Label> mainLabel_;
    QString typeName_;
    double widthPercent_ = 80;
    double heightPercent_ = 40;
    double minHeightPercent_ = 0;
    Placement placement_ = Placement::Centred;
    QColor background_ = Qt::white;
    CloseHandler onClosed_;
    bool open_ = false;
    bool closed_ = false;
};

} // namespace rt
