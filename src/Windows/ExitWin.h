#pragma once

#include "runtime/ui/ModalWindow.h"

namespace rt {
class Label;
} // namespace rt

// The exit question: its first button stays, its second answers with the exit code.
class ExitWin : public rt::ModalWindow {
public:
    // The one code of the answer that means "exit".
    static constexpr unsigned kExitCode = 99;

    explicit ExitWin(QWidget* stage);

    // 1 closes with commit and the data [99]; any other choice closes without commit and no data.
    void MyExit(int choice);

    rt::Label* lb_text = nullptr;
    int paddingSize = 0;

private:
    void initApp();
};
