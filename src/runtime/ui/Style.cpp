#include "runtime/ui/Style.h"

#include "runtime/ui/InterfaceScale.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFont>

namespace rt {

namespace {
int currentSize = kDefaultFontSize;
bool applied = false;
} // namespace

int globalFontSize() {
    return currentSize;
}

void setGlobalFontSize(int pixels) {
    if (pixels < 1) return;
    currentSize = pixels;
    applied = true;
    installScaledStyle();
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    QApplication::setFont(font);
    // Scroll areas place their bars again only when asked; the bars' width follows the font.
    for (QWidget* w : QApplication::allWidgets()) {
        if (qobject_cast<QAbstractScrollArea*>(w))
            QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
    }
}

void applyDefaultStyle() {
    if (!applied) setGlobalFontSize(kDefaultFontSize);
}

} // namespace rt
