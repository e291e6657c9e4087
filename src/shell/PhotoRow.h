#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;

namespace lumivex {

// The photo row: a horizontal group showing its elements centred across, aligned "top" or "middle".
// An element taken out is hidden; one put in is shown.
class PhotoRow : public QWidget {
public:
    explicit PhotoRow(QWidget* parent = nullptr);

    void addElement(QWidget* element);
    void removeElement(QWidget* element);
    bool holds(const QWidget* element) const;
    // The height the column gives the row while what it holds is smaller: the most a shown element can
    // take without pushing what lies below out of the window.
    int room();

    QString verticalAlign() const { return verticalAlign_; }
    // "top" or "middle"; anything else counts as "middle".
    void setVerticalAlign(const QString& align);

private:
    Qt::Alignment alignment() const;

    QHBoxLayout* layout_;
    QString verticalAlign_ = QStringLiteral("middle");
};

} // namespace lumivex
