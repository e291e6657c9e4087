#pragma once

#include "runtime/ui/ModalWindow.h"

#include <QString>

namespace rt {
class FrameScheduler;
class Label;
} // namespace rt

// The message window: a text and one button that closes it. The text arrives one frame after it is set.
class MsgBox : public rt::ModalWindow {
public:
    MsgBox(QWidget* stage, rt::FrameScheduler& frames);

    // Write-only: the window keeps no copy and hands the text to setMessage at the next frame.
    void message(const QString& text);
    void setMessage(const QString& text);
    void CloseWin();

    rt::Label* lb_title = nullptr;
    int paddingSize = 0;

private:
    void initApp();

    rt::FrameScheduler& frames_;
};
