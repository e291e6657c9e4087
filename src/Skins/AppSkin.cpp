#include "Skins/AppSkin.h"

#include "runtime/ui/Scroller.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lumivex {

AppSkin::AppSkin(const QString& backgroundPath, QColor backgroundColor, QWidget* parent)
    : QWidget(parent), background_(backgroundPath), backgroundColor_(backgroundColor) {
    setObjectName("backgroundRect");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroller_ = new rt::Scroller(this);
    scroller_->setObjectName("AppSkin_Scroller");
    scroller_->setFrameShape(QFrame::NoFrame);
    // Scrolled by touch; a bar would take width from the stage-wide photo row.
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The background picture shows through; a style sheet here would stop the interface font size reaching
    // the controls.
    scroller_->setAutoFillBackground(false);
    scroller_->viewport()->setAutoFillBackground(false);
    contentGroup_ = new QWidget;
    contentGroup_->setObjectName("contentGroup");
    scroller_->setContent(contentGroup_);
    contentGroup_->setAutoFillBackground(false);
    layout->addWidget(scroller_);
}

void AppSkin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor_);
    if (background_.isNull()) return;
    // Cover the whole skin, keeping the picture's proportions.
    const QSize scaled = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, background_);
}

} // namespace lumivex
