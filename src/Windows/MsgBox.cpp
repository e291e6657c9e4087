/*
 * Shows a text with an OK button and closes with no explicit result when it is tapped. Text goes
 * through message, which waits for the next frame and then lets setMessage fill the label, so the
 * label is empty until then. The frame scheduler is held by reference and must live as long as
 * message may be called.
 */
#include "Windows/MsgBox.h"

#include "runtime/services/FrameScheduler.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/Label.h"

#include <QPointer>
#include <QVBoxLayout>

MsgBox::MsgBox(QWidget* stage, rt::FrameScheduler& frames) : rt::ModalWindow(stage), frames_(frames) {
    setTypeName("MsgBox");
    setBackground(QColor(0xFFFFFF));

    auto* layout = new QVBoxLayout(this);
    lb_title = new rt::Label(QString(), this);
    lb_title->setObjectName("lb_title");
    lb_title->setTextFormat(Qt::PlainText);
    lb_title->setWordWrap(true);
    lb_title->setAlignment(Qt::AlignCenter);
    lb_title->setColor(QColor(0x333333));
    layout->addWidget(lb_title, 1);

    auto* ok = new rt::Button("OK", this);
    ok->setObjectName("MsgBox_OK");
    ok->setMinimumHeight(rt::stageScaled(64, stage));
    QObject::connect(ok, &rt::Button::tapped, this, [this] { CloseWin(); });
    layout->addWidget(ok);
    setMainLabel(lb_title);
    initApp();
}

void MsgBox::initApp() {
    paddingSize = stage() ? stage()->height() / 100 : 0;
    const int margin = std::max(12, paddingSize * 2);
    layout()->setContentsMargins(margin, margin, margin, margin);
    layout()->setSpacing(std::max(8, paddingSize));
}

void MsgBox::message(const QString& text) {
    // The window may be gone before the frame comes; the QPointer is then null and the text is
    // dropped. The lambda keeps its own copy of the text because the caller's string may not last
    // that long.
    QPointer<MsgBox> self(this);
    frames_.callNextFrame(this, [self, text] {
        if (self) self->setMessage(text);
    });
}

void MsgBox::setMessage(const QString& text) {
    lb_title->setText(text);
}

void MsgBox::CloseWin() {
    close();
}
