#pragma once

#include <QPixmap>
#include <QWidget>

namespace rt {

// The start-up picture over the whole stage, drawn at its own size (not scaled), centred.
class Splash : public QWidget {
    Q_OBJECT
public:
    Splash(QWidget* stage, const QPixmap& picture, QColor background = Qt::white);

    // Shows the splash on top of the stage.
    void start();
    // Removes it (deleted later).
    void finish();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap picture_;
    QColor background_;
};

} // namespace rt
