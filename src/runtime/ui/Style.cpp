#include "runtime/ui/Style.h"

#include <QApplication>
#include <QFont>

namespace rt {

namespace {
int currentSize = kDefaultFontSize;
} // namespace

int globalFontSize() {
    return currentSize;
}

void setGlobalFontSize(int pixels) {
    if (pixels < 1) return;
    currentSize = pixels;
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    QApplication::setFont(font);
}

} // namespace rt
