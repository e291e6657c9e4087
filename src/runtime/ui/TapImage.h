#pragma once

#include "runtime/ui/Control.h"

#include <QPixmap>
#include <QWidget>

namespace rt {

// A picture that fires tapped on the user's tap; drawn centred, scaled down to fit, aspect kept.
class TapImage : public QWidget, public Control {
    Q_OBJECT
public:
    explicit TapImage(QWidget* parent = nullptr);

    QPixmap pixmap() const { return pixmap_; }
    void setPixmap(const QPixmap& pixmap);
    // Loads a picture file; a missing or unreadable file leaves the image empty.
    bool setSource(const QString& path);
    QString source() const { return source_; }

    QWidget* widget() override { return this; }
    QString kind() const override { return QStringLiteral("image"); }
    bool userTap() override;

    QSize sizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QPixmap pixmap_;
    QString source_;
};

} // namespace rt
