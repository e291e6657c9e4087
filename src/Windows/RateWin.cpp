/*
 * Asks the user to rate the program and leaves the outside work to two callbacks given by the
 * opener: opening the store page and writing the marker. The constructor builds the controls and
 * ties each button to its method. GoToApp runs both callbacks, CloseWin runs the marker one when
 * the box is ticked, and both then close the window.
 */
#include "Windows/RateWin.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/CheckBox.h"
#include "runtime/ui/Label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RateWin::RateWin(QWidget* stage, Actions actions) : rt::ModalWindow(stage), actions_(std::move(actions)) {
    setTypeName(QStringLiteral("RateWin"));
    setObjectName(QStringLiteral("RateWin"));
    setBackground(QColor(0xFFFFFF));
    setSizePercent(80, 35, 35);
    setPlacement(Placement::Centred);

    lb_title = new rt::Label(QStringLiteral("Enjoying Lumivex? Please take a moment to rate it."), this);
    lb_title->setObjectName(QStringLiteral("lb_title"));
    lb_title->setWordWrap(true);
    lb_title->setAlignment(Qt::AlignCenter);
    setMainLabel(lb_title);

    Donotshowagain = new rt::CheckBox(QStringLiteral("Do not show again"), this);
    Donotshowagain->setObjectName(QStringLiteral("Donotshowagain"));

    auto* rate = new rt::Button(QStringLiteral("Rate now"), this);
    rate->setObjectName(QStringLiteral("RateWin_Rate"));
    auto* later = new rt::Button(QStringLiteral("Later"), this);
    later->setObjectName(QStringLiteral("RateWin_Close"));
    connect(rate, &rt::Button::tapped, this, [this] { GoToApp(); });
    connect(later, &rt::Button::tapped, this, [this] { CloseWin(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(lb_title, 1);
    column->addWidget(Donotshowagain);
    auto* row = new QHBoxLayout;
    row->addWidget(rate);
    row->addWidget(later);
    column->addLayout(row);

    // initApp just computes spacing; the two lines after it apply the value, so a later initApp
    // call alone would not change the layout.
    initApp();
    column->setSpacing(spacing);
    column->setContentsMargins(spacing * 2, spacing * 2, spacing * 2, spacing * 2);
}

void RateWin::initApp() {
    spacing = stage() ? stage()->height() / 100 : 0;
}

void RateWin::CloseWin() {
    // An empty std::function throws when called, so a callback that was not given is skipped.
    if (Donotshowagain->isChecked() && actions_.writeMarker) actions_.writeMarker();
    close();
}

void RateWin::GoToApp() {
    if (actions_.openStorePage) actions_.openStorePage();
    // Here the marker is written whether or not the box is ticked.
    if (actions_.writeMarker) actions_.writeMarker();
    close();
}
