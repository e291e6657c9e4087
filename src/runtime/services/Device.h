#pragma once

#include <QWidget>
#include <functional>

namespace rt {

class AppExit {
public:
    virtual ~AppExit() = default;
    virtual void exit() = 0;
};

class SoftKeyboard {
public:
    virtual ~SoftKeyboard() = default;
    // Shows the keyboard for typing into `target` (which takes the focus).
    virtual void show(QWidget* target) = 0;
    virtual void hide() = 0;
};

// The hardware back key (desktop: Escape). Its default handling, leaving the app, never happens.
class BackKey {
public:
    virtual ~BackKey() = default;
    // One listener; null removes it.
    virtual void setListener(std::function<void()> listener) = 0;
};

} // namespace rt
