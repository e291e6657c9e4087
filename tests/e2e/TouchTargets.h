#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace rt {
class ListChooser;
}

// The places a finger aims at, measured on screen.
namespace e2e {

struct Target {
    QString what;
    QRect rect; // global, as the screen shows it
    const QWidget* control = nullptr;
};

// The shown controls under `root` (labels aside), each by what a finger touches: a slider's thumb, a
// compact list's entry and its two steps, a full list's rows, anything else whole; and the shown scroll
// bars.
std::vector<Target> touchTargets(const QWidget& root);
// The cells of an open chooser.
std::vector<Target> chooserTargets(const rt::ListChooser& chooser, int count);
// Each target narrower or lower than `side`, described.
QStringList undersized(const std::vector<Target>& targets, int side);
// How many distinct controls the targets belong to, and how many of them lie wholly in `view` (global).
int controlsOf(const std::vector<Target>& targets);
int controlsWhollyIn(const std::vector<Target>& targets, QRect view);

} // namespace e2e
