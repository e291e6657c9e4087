/*
 * Reports a content change up front, since recording through the returned reference bypasses the
 * shape.
 */
#include "runtime/display/Shape.h"

namespace rt {

Graphics& Shape::graphics() {
    contentChanged();
    return graphics_;
}

} // namespace rt
