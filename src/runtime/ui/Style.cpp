#include "runtime/ui/Style.h"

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
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    QApplication::setFont(font);
}

void applyDefaultStyle() {
    if (!applied) setGlobalFontSize(kDefaultFontSize);
}

} // namespace rt
