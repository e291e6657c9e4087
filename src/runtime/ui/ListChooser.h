#pragma once

#include <QWidget>
#include <functional>

namespace rt {

class List;

// Every entry of a compact list at a glance, over the whole window: the user taps one to choose it, or
// taps beside the entries to keep the choice. Pictures show as a grid of thumbnails, texts as a grid of
// wide cells. Closes and deletes itself.
class ListChooser : public QWidget {
    Q_OBJECT
public:
    // Opens over `list`'s window; `chosen` gets the tapped entry.
    static ListChooser* open(List* list, std::function<void(int)> chosen);

    // Closes the chooser open over `window` without choosing (the back key's first use); false when
    // none is open.
    static bool dismissOver(const QWidget* window);

    // The cell showing entry `index`, for a finger to aim at.
    QWidget* cell(int index) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    ListChooser(List* list, std::function<void(int)> chosen);
    void choose(int index);

    std::function<void(int)> chosen_;
    QList<QWidget*> cells_;
    bool pressedOutside_ = false;
};

} // namespace rt
