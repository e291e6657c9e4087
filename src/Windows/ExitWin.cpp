/*
 * Asks whether to leave the program and reports the answer through the modal window's close
 * result. The constructor builds the label and two buttons, puts them in a layout and then sizes
 * that layout from the stage height. Both buttons end in MyExit, which turns the tapped choice
 * into a commit with the exit code or a plain close.
 */
#include "Windows/ExitWin.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/Label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

ExitWin::ExitWin(QWidget* stage) : rt::ModalWindow(stage) {
    setTypeName(QStringLiteral("ExitWin"));
    setObjectName(QStringLiteral("ExitWin"));
    setBackground(QColor(0xFFFFFF));

    lb_text = new rt::Label(QStringLiteral("Do you want to exit Lumivex?"), this);
    lb_text->setObjectName(QStringLiteral("lb_text"));
    lb_text->setTextFormat(Qt::PlainText);
    lb_text->setWordWrap(true);
    lb_text->setAlignment(Qt::AlignCenter);
    setMainLabel(lb_text);

    auto* stay = new rt::Button(QStringLiteral("Cancel"), this);
    stay->setObjectName(QStringLiteral("ExitWin_Cancel"));
    auto* leave = new rt::Button(QStringLiteral("Exit"), this);
    leave->setObjectName(QStringLiteral("ExitWin_Exit"));
    for (rt::Button* button : {stay, leave})
        button->setMinimumHeight(rt::stageScaled(64, stage));
    connect(stay, &rt::Button::tapped, this, [this] { MyExit(0); });
    connect(leave, &rt::Button::tapped, this, [this] { MyExit(1); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(lb_text, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(stay);
    row->addWidget(leave);
    column->addLayout(row);

    // Comes last because initApp reads layout(), which is there only once the column is installed
    // on the window.
    initApp();
}

void ExitWin::initApp() {
    // A stage 1000 high gives padding 10, margin 20 and spacing 10; with no stage the padding is 0
    // and the floors of 12 and 8 apply.
    paddingSize = stage() ? stage()->height() / 100 : 0;
    const int margin = std::max(12, paddingSize * 2);
    layout()->setContentsMargins(margin, margin, margin, margin);
    layout()->setSpacing(std::max(8, paddingSize));
}

void ExitWin::MyExit(int choice) {
    if (choice == 1) {
        close({true, static_cast<int>(kExitCode), {QVariant(kExitCode)}});
    } else {
        close();
    }
}
