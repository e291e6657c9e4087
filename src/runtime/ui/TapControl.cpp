/*
 * Mouse releases go through userTap, so a refused gesture returns false and emits nothing.
 */
#include "runtime/ui/TapControl.h"

namespace rt {

bool TapControl::userTap() {
    if (!acceptsUserGesture()) return false;
    emit tapped();
    return true;
}

void TapControl::mouseReleaseEvent(QMouseEvent* e) {
    if (isTapRelease(this, e)) userTap();
}

} // namespace rt
