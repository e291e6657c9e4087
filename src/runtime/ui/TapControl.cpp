/*
 * Sends mouse releases and scripted taps through userTap, so both meet the same acceptance check
 * and guard.
 */
#include "runtime/ui/TapControl.h"

#include "runtime/ui/UserAction.h"

namespace rt {

bool TapControl::userTap() {
    if (!acceptsUserGesture()) return false;
    runUserAction([&] { emit tapped(); });
    return true;
}

void TapControl::mouseReleaseEvent(QMouseEvent* e) {
    if (isTapRelease(this, e)) userTap();
}

} // namespace rt
