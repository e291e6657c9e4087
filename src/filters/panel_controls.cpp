/*
 * Builds the widgets of the filter panels and hooks each group of them to one operation. Tables of
 * rows drive the work: for each entry a widget is created, stored in the owner's field that the
 * row names, connected, and laid out with a caption. The operation receives no value, so it has to
 * get the settings elsewhere, such as through those fields. The fields are plain pointers and do
 * not own the widgets.
 */
#include "filters/panel_controls.h"

#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace lumivex {

namespace {

constexpr int kRowHeight = 52;
// Stretch factors: the caption gets 2 of 7 parts, so a row 350 wide splits into about 100 and 250,
// spacing aside.
constexpr int kCaptionShare = 2;
constexpr int kControlShare = 5;

// A row that starts with its caption; caption and control share one row, so a panel's short strip shows
// three controls at once.
QHBoxLayout* captionedRow(QVBoxLayout* body, rt::Label* caption) {
    auto* row = new QHBoxLayout;
    caption->setWordWrap(true);
    // Ignored drops the label's width hint, so a long caption wraps within its share instead of
    // widening the row.
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(caption, kCaptionShare);
    body->addLayout(row);
    return row;
}

} // namespace

rt::Slider* valueSlider(const QString& name, double minimum, double maximum, double step, double value,
                        QWidget* parent) {
    auto* slider = new rt::Slider(parent);
    slider->setObjectName(name);
    // The range and step go in before the value, so the value is not set against the slider's
    // initial range.
    slider->setRange(minimum, maximum);
    slider->setStepSize(step);
    slider->setValue(value);
    return slider;
}

rt::Slider* panelSlider(const char* name, double minimum, double maximum, double step, double value,
                        QWidget* parent) {
    rt::Slider* slider = valueSlider(name, minimum, maximum, step, value, parent);
    slider->setEnabled(false);
    return slider;
}

// Does not disable the swatch, unlike panelSlider() with its slider.
rt::Swatch* panelSwatch(const char* name, unsigned rgb, QWidget* parent) {
    auto* swatch = new rt::Swatch(parent);
    swatch->setObjectName(name);
    swatch->setRgb(rgb);
    return swatch;
}

rt::WheelList* panelWheel(const char* name, QWidget* parent) {
    auto* list = new rt::WheelList(parent);
    list->setObjectName(name);
    list->setRowHeight(kRowHeight);
    return list;
}

rt::List* targetLayerList(const char* name, rt::Bindable<QStringList>& layers, QWidget* parent) {
    auto* list = new rt::List(parent);
    list->setObjectName(name);
    list->setRowHeight(kRowHeight);
    // Each run replaces the labels and then selects row 0, so an earlier choice is lost when the
    // layers change.
    layers.bind(list, [list](const QStringList& labels) {
        list->setItems(labels);
        list->setSelectedIndex(0);
    });
    return list;
}

void addCaptioned(QVBoxLayout* body, rt::Label* caption, QWidget* control) {
    captionedRow(body, caption)->addWidget(control, kControlShare);
}

void addCaptioned(QVBoxLayout* body, const QString& caption, QWidget* control) {
    addCaptioned(body, new rt::Label(caption, control->parentWidget()), control);
}

// The operation runs on changeEnd, and the value that signal carries is dropped. The context
// bounds the connection: once it is destroyed, the operation no longer runs.
void onDragEnd(rt::Slider* slider, QObject* context, std::function<void()> operation) {
    QObject::connect(slider, &rt::Slider::changeEnd, context,
                     [operation = std::move(operation)](double) { operation(); });
}

namespace {

rt::Slider* sliderOf(Lumivex& owner, QWidget* parent, const SliderRow& row,
                     const std::function<void()>& operation) {
    rt::Slider* slider = panelSlider(row.name, row.minimum, row.maximum, row.step, row.start, parent);
    owner.*row.field = slider;
    onDragEnd(slider, &owner, operation);
    return slider;
}

} // namespace

void addSliderRows(Lumivex& owner, QVBoxLayout* body, QWidget* parent, std::span<const SliderRow> rows,
                   const std::function<void()>& operation) {
    for (const SliderRow& row : rows)
        addCaptioned(body, QString::fromUtf8(row.caption), sliderOf(owner, parent, row, operation));
}

void addSliderPairs(Lumivex& owner, QVBoxLayout* body, QWidget* parent, std::span<const SliderRow> rows,
                    const std::function<void()>& operation) {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int line = static_cast<int>(i / 2) * 2;
        const int column = static_cast<int>(i % 2);
        grid->addWidget(new rt::Label(QString::fromUtf8(rows[i].caption), parent), line, column);
        grid->addWidget(sliderOf(owner, parent, rows[i], operation), line + 1, column);
    }
    for (int column = 0; column < 2; ++column)
        grid->setColumnStretch(column, 1);
    body->addLayout(grid);
}

void addSwatchRow(Lumivex& owner, QVBoxLayout* body, QWidget* parent, const QString& caption,
                  std::span<const SwatchRow> rows, const std::function<void()>& operation) {
    auto* swatches = new QHBoxLayout;
    for (const SwatchRow& row : rows) {
        rt::Swatch* swatch = panelSwatch(row.name, row.start, parent);
        owner.*row.field = swatch;
        swatches->addWidget(swatch);
        QObject::connect(swatch, &rt::Swatch::tapped, &owner, operation);
    }
    // The swatches share one nested layout that takes the whole control share, so another swatch
    // leaves the caption's share as it is.
    captionedRow(body, new rt::Label(caption, parent))->addLayout(swatches, kControlShare);
}

} // namespace lumivex
