#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace rt {
class List;
class ListChooser;
class Slider;
} // namespace rt

// Real input through the X server (xdotool's XTEST events), aimed at widgets by their place on screen.
// Each call returns once the events have been sent and the app has handled them.
namespace e2e {

void xdotool(const QStringList& arguments);
QPoint centreOf(const QWidget* widget);

void tap(const QWidget* widget);
void tapAt(QPoint global);
// A finger's slow drag: pressed, moved in small steps, held still, released, so nothing flings.
void drag(QPoint from, QPoint to);
void focusWindow(const QWidget* window);
void typeText(const QString& text);
void pressKey(const QString& key);

// Drags the scroll area around `widget` until the widget is wholly in view.
void scrollIntoView(QWidget* widget);
// Drags a slider's thumb to `fraction` of its groove.
void dragSlider(rt::Slider* slider, double fraction);
// Scrolls a list by dragging until its row `index` is wholly in view.
void scrollListTo(rt::List* list, int index);
void tapListRow(rt::List* list, int index);
// Picks entry `index` of a list as a user would, however the list shows its entries.
void choose(rt::List* list, int index);
// Taps a compact list's entry and waits for the chooser showing every entry.
rt::ListChooser* openChooser(rt::List* list);
// Taps entry `index` in an open chooser and waits until it has closed.
void tapChooserEntry(rt::ListChooser* chooser, int index);
// The entry of `list` whose text is `text`; a missing one fails the run.
int entryNamed(const rt::List* list, const QString& text);

} // namespace e2e
