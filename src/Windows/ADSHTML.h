#pragma once

#include "runtime/ui/ModalWindow.h"

#include <memory>
#include <optional>

class QResizeEvent;

namespace rt {
class AdNetwork;
class AppExit;
class Button;
class Label;
class RepeatingTimer;
class Timers;
} // namespace rt

// The exit-ad window: a medium-rectangle ad over the whole stage while its Exit button counts down.
// It never closes; the app ends from it.
class ADSHTML : public rt::ModalWindow {
public:
    static constexpr int kCountdownSeconds = 5;
    static constexpr int kTickMs = 1000;

    ADSHTML(QWidget* stage, rt::AdNetwork& ads, rt::Timers& timers, rt::AppExit& appExit);
    ~ADSHTML() override;

    void onReceiveAd();
    void timerHandler();
    // Ends the app: the window's ad and countdown go first.
    void ExitWin();

    rt::Label* lb_text = nullptr;
    rt::Button* cmd_Exit = nullptr;
    std::unique_ptr<rt::RepeatingTimer> myTimer;
    int numCount = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initApp();
    // The ad request, its listener and the countdown; false when any of them fails.
    bool startAdAndCountdown();
    void detachAdListener();

    rt::AdNetwork& ads_;
    rt::Timers& timers_;
    rt::AppExit& appExit_;
    std::optional<int> adHandlerId_;
};
