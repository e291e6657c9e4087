#pragma once

#include "runtime/ui/TapControl.h"

#include <QPixmap>
#include <QWidget>
#include <memory>

namespace rt {

class Button;

// How a button looks in each state; a skin may also adjust the button when its properties change.
class ButtonSkin {
public:
    virtual ~ButtonSkin() = default;
    virtual void paint(QPainter& painter, const Button& button) const = 0;
    // Called after the text, icon source or enabled state changed.
    virtual void commitProperties(Button& button) { (void)button; }
};

// A button with a caption and/or an icon; fires tapped on the user's tap.
class Button : public TapControl {
    Q_OBJECT
public:
    enum class SkinState { Up, Over, Down, Disabled };

    explicit Button(const QString& text = {}, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The icon's name or path as the layout gives it; a skin may redirect it.
    QString iconSource() const { return iconSource_; }
    void setIconSource(const QString& source);
    QPixmap icon() const { return icon_; }
    void setIcon(const QPixmap& icon);
    // Background colours of the up state (a vertical gradient from the first to the second).
    void setUpColors(QColor first, QColor second);
    QColor upFirst() const { return upFirst_; }
    QColor upSecond() const { return upSecond_; }

    void setSkin(std::shared_ptr<ButtonSkin> skin);
    SkinState skinState() const;

    QString kind() const override { return QStringLiteral("button"); }
    ControlState state() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void commit();

    QString text_;
    QString iconSource_;
    QPixmap icon_;
    QColor upFirst_{0xF4, 0xF4, 0xF4};
    QColor upSecond_{0xDC, 0xDC, 0xDC};
    std::shared_ptr<ButtonSkin> skin_;
    bool down_ = false;
    bool committing_ = false;
};

} // namespace rt
