#pragma once

#include "runtime/ui/TapControl.h"

#include <QPixmap>
#include <QWidget>

namespace rt {

// A picture that fires tapped on the user's tap; drawn centred, scaled down to fit, aspect kept.
class TapImage : public TapControl {
    Q_OBJECT
public:
    explicit TapImage(QWidget* parent = nullptr);

    QPixmap pixmap() const { return pixmap_; }
    void setPixmap(const QPixmap& pixmap);
    // Loads a picture file; a missing or unreadable file leaves the image empty.
    bool setSource(const QString& path);
    QString source() const { return source_; }

    QString kind() const override { return QStringLiteral("image"); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize shownSize() const;

    QPixmap pixmap_;
    QString source_;
};

} // namespace rt
