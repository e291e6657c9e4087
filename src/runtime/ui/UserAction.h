#pragma once

#include <functional>

namespace rt {

// What a user's gesture sets off, or an answer the user waits for (a decoded picture), runs through one
// guard that the app may install: it runs the action and answers what the action could not finish (an
// allocation that fails), so that no failure leaves through the event loop and ends the app.
using ActionGuard = std::function<void(const std::function<void()>& action)>;

// Installs `guard` (empty: actions run unguarded) and returns the one it replaces.
ActionGuard setActionGuard(ActionGuard guard);

// Runs `action` through the guard; an action started inside another runs as part of it.
void runUserAction(const std::function<void()>& action);

} // namespace rt
