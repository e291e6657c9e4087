#pragma once

#include "runtime/ui/ModalWindow.h"

#include <functional>

namespace rt {
class CheckBox;
class Label;
} // namespace rt

// The rate prompt after a save: its first button opens the store page and marks the prompt done, its
// second closes it, marking it done only when "do not show again" is ticked.
class RateWin : public rt::ModalWindow {
public:
    struct Actions {
        std::function<void()> openStorePage;
        std::function<void()> writeMarker;
    };

    RateWin(QWidget* stage, Actions actions);

    void initApp();
    void CloseWin();
    void GoToApp();

    rt::Label* lb_title = nullptr;
    rt::CheckBox* Donotshowagain = nullptr;
    int spacing = 0;

private:
    Actions actions_;
};
