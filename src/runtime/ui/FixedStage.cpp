/*
 * Holds a window at one fixed size and reads such a size from text. keepStageSize fixes the size
 * through Qt and adds an event filter, which schedules a correction whenever a resize still leaves
 * the window at another size.
 */
#include "runtime/ui/FixedStage.h"

#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace rt {

namespace {

constexpr int kMaxStageSide = 16384;

class StageKeeper : public QObject {
public:
    StageKeeper(QWidget* window, QSize stage) : QObject(window), window_(window), stage_(stage) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Resize && window_->size() != stage_) {
            // Put back after the window system's own handling of this resize has finished.
            QTimer::singleShot(0, this, [this] {
                // Tested again because the window may have been corrected or destroyed before the
                // timer fires.
                if (window_ && window_->size() != stage_) window_->resize(stage_);
            });
        }
        // The event is watched, not consumed, so the window still handles its own resize.
        return false;
    }

private:
    QPointer<QWidget> window_;
    QSize stage_;
};

} // namespace

void keepStageSize(QWidget* window, QSize stage) {
    if (window == nullptr || !stage.isValid()) return;
    window->setFixedSize(stage);
    // The window is its QObject parent and deletes it.
    new StageKeeper(window, stage);
}

QSize parseStageSize(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    // Five digits reach 99999, so the pattern alone is not enough: "20000x100" matches it but is
    // turned down here.
    if (w < 1 || h < 1 || w > kMaxStageSide || h > kMaxStageSide) return {};
    return {w, h};
}

} // namespace rt
