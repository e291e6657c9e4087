#include "runtime/ui/UserAction.h"

#include <utility>

namespace rt {

namespace {

ActionGuard& installed() {
    static ActionGuard guard;
    return guard;
}

int depth = 0;

} // namespace

ActionGuard setActionGuard(ActionGuard guard) {
    return std::exchange(installed(), std::move(guard));
}

void runUserAction(const std::function<void()>& action) {
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    };
    if (depth > 0 || !installed()) {
        const Depth inner;
        action();
        return;
    }
    const Depth outer;
    // A copy: the action may install another guard (a new app) while this one runs.
    const ActionGuard guard = installed();
    guard(action);
}

} // namespace rt
