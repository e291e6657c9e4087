#pragma once

#include <QPixmap>
#include <QWidget>

namespace rt {
class Scroller;
}

namespace lumivex {

// The application's skin: the background picture beneath a scroller whose content is the content group.
class AppSkin : public QWidget {
public:
    AppSkin(const QString& backgroundPath, QColor backgroundColor, QWidget* parent = nullptr);

    QWidget* contentGroup() const { return contentGroup_; }
    rt::Scroller* scroller() const { return scroller_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap background_;
    QColor backgroundColor_;
    rt::Scroller* scroller_;
    QWidget* contentGroup_;
};

} // namespace lumivex
