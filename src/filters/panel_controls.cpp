#include "filters/panel_controls.h"

#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace lumivex {

namespace {

constexpr int kRowHeight = 52;

} // namespace

rt::Slider* panelSlider(const char* name, double minimum, double maximum, double step, double value,
                        QWidget* parent) {
    auto* slider = new rt::Slider(parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setStepSize(step);
    slider->setValue(value);
    slider->setEnabled(false);
    return slider;
}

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
    layers.bind(list, [list](const QStringList& labels) {
        list->setItems(labels);
        list->setSelectedIndex(0);
    });
    return list;
}

void addCaptioned(QVBoxLayout* body, const QString& caption, QWidget* control) {
    // Caption and control share one row, so a panel's short strip shows three controls at once.
    auto* row = new QHBoxLayout;
    auto* label = new rt::Label(caption, control->parentWidget());
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label, 2);
    row->addWidget(control, 5);
    body->addLayout(row);
}

void onDragEnd(rt::Slider* slider, QObject* context, std::function<void()> operation) {
    QObject::connect(slider, &rt::Slider::changeEnd, context,
                     [operation = std::move(operation)](double) { operation(); });
}

void addSliderRows(Lumivex& owner, QVBoxLayout* body, QWidget* parent, std::span<const SliderRow> rows,
                   const std::function<void()>& operation) {
    for (const SliderRow& row : rows) {
        rt::Slider* slider = panelSlider(row.name, row.minimum, row.maximum, row.step, row.start, parent);
        owner.*row.field = slider;
        addCaptioned(body, QString::fromUtf8(row.caption), slider);
        onDragEnd(slider, &owner, operation);
    }
}

void addSwatchRow(Lumivex& owner, QVBoxLayout* body, QWidget* parent, std::span<const SwatchRow> rows,
                  const std::function<void()>& operation) {
    auto* swatches = new QHBoxLayout;
    for (const SwatchRow& row : rows) {
        rt::Swatch* swatch = panelSwatch(row.name, row.start, parent);
        owner.*row.field = swatch;
        swatches->addWidget(swatch);
        QObject::connect(swatch, &rt::Swatch::tapped, &owner, operation);
    }
    body->addLayout(swatches);
}

} // namespace lumivex
