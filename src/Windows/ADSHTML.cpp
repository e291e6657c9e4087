/*
 * Shows an ad with a countdown and ends the app when the Exit button is tapped. The constructor
 * builds the controls and calls initApp, which creates the timer and starts the ad; each tick then
 * reaches timerHandler, which finally enables the button. If the ad or the countdown cannot start,
 * ExitWin runs at once, so the user is not held in a window without an ad. The ad listener's id is
 * shared state: it is set while the listener is registered and cleared on removal.
 */
#include "Windows/ADSHTML.h"

#include "runtime/services/AdNetwork.h"
#include "runtime/services/Device.h"
#include "runtime/services/Timers.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/Label.h"

#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

ADSHTML::ADSHTML(QWidget* stage, rt::AdNetwork& ads, rt::Timers& timers, rt::AppExit& appExit)
    : rt::ModalWindow(stage), ads_(ads), timers_(timers), appExit_(appExit) {
    setTypeName(QStringLiteral("ADSHTML"));
    setObjectName(QStringLiteral("ADSHTML"));
    setBackground(QColor(0x898989));

    lb_text = new rt::Label(QStringLiteral("Thank you for using Lumivex"), this);
    lb_text->setObjectName(QStringLiteral("lb_text"));
    lb_text->setTextFormat(Qt::PlainText);
    lb_text->setWordWrap(true);
    lb_text->setAlignment(Qt::AlignCenter);
    // Black reads on the grey (6:1), white would not (3.5:1).
    lb_text->setColor(Qt::black);
    setMainLabel(lb_text);

    cmd_Exit = new rt::Button(QString(), this);
    cmd_Exit->setObjectName(QStringLiteral("cmd_Exit"));
    cmd_Exit->setMinimumHeight(rt::stageScaled(72, stage));
    // Stays disabled until timerHandler has counted down.
    cmd_Exit->setEnabled(false);
    connect(cmd_Exit, &rt::Button::tapped, this, [this] { ExitWin(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(lb_text);
    // The medium rectangle is shown centred on the stage, in this gap.
    column->addStretch(1);
    column->addWidget(cmd_Exit, 0, Qt::AlignHCenter);
    const int margin = stage ? std::max(12, stage->height() / 50) : 12;
    column->setContentsMargins(margin, margin, margin, margin);

    // Comes last because it uses the button and may already end the app.
    initApp();
}

ADSHTML::~ADSHTML() {
    detachAdListener();
}

void ADSHTML::initApp() {
    numCount = kCountdownSeconds;
    cmd_Exit->setText(QString::number(numCount));
    cmd_Exit->setFixedWidth(width() * 40 / 100);
    myTimer = timers_.createTimer(kTickMs, numCount);
    // ExitWin also clears up a partial start, such as an ad shown before a later step threw.
    if (!startAdAndCountdown()) ExitWin();
}

bool ADSHTML::startAdAndCountdown() {
    try {
        // A network the device lacks cannot show the ad.
        if (!ads_.isAvailable()) return false;
        ads_.showAd(rt::AdType::MediumRectangle, rt::AdHAlign::Center, rt::AdVAlign::Center);
        // The network is only referenced and may outlive this window, so its handler holds a
        // guarded pointer. The timer belongs to the window and can capture this directly.
        QPointer<ADSHTML> self(this);
        adHandlerId_ = ads_.addAdReceivedHandler([self](std::optional<QSize>) {
            if (self) self->onReceiveAd();
        });
        myTimer->onTick([this] { timerHandler(); });
        myTimer->start();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ADSHTML::onReceiveAd() {
    // Empties the thank-you text once an ad has arrived.
    lb_text->setText(QString());
}

void ADSHTML::timerHandler() {
    // From 5, the ticks show 4, 3, 2 and 1; the fifth reaches 0, which "Exit" replaces in the same
    // call, about five seconds after the start.
    --numCount;
    cmd_Exit->setText(QString::number(numCount));
    if (numCount < 1) {
        cmd_Exit->setText(QStringLiteral("Exit"));
        cmd_Exit->setEnabled(true);
    }
}

void ADSHTML::ExitWin() {
    detachAdListener();
    ads_.destroyAd();
    // Null when initApp never got a timer or a previous call released it.
    if (myTimer) {
        myTimer->onTick(nullptr);
        myTimer->stop();
        myTimer.reset();
    }
    appExit_.exit();
}

void ADSHTML::detachAdListener() {
    // Makes repeated calls harmless: the destructor calls this again after ExitWin has done so.
    if (!adHandlerId_) return;
    ads_.removeAdReceivedHandler(*adHandlerId_);
    adHandlerId_.reset();
}

void ADSHTML::resizeEvent(QResizeEvent* event) {
    rt::ModalWindow::resizeEvent(event);
    // Keeps the 40 percent set in initApp, so a width of 1000 gives a button of 400.
    cmd_Exit->setFixedWidth(event->size().width() * 40 / 100);
}
