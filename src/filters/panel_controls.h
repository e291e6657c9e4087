#pragma once

#include "runtime/ui/Bindable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class Lumivex;
class QObject;
class QVBoxLayout;
class QWidget;

namespace rt {
class Label;
class List;
class Slider;
class Swatch;
class WheelList;
} // namespace rt

namespace lumivex {

// A slider over minimum..maximum in steps of `step`, at `value`.
rt::Slider* valueSlider(const QString& name, double minimum, double maximum, double step, double value,
                        QWidget* parent);
// A slider for one filter value; it stays disabled until a target layer is chosen.
rt::Slider* panelSlider(const char* name, double minimum, double maximum, double step, double value,
                        QWidget* parent);
rt::Swatch* panelSwatch(const char* name, unsigned rgb, QWidget* parent);
// A three-row wheel of 52-pixel rows.
rt::WheelList* panelWheel(const char* name, QWidget* parent);
// A list of every layer that grows with the layers, at least three rows, first row chosen.
rt::List* targetLayerList(const char* name, rt::Bindable<QStringList>& layers, QWidget* parent);

// A caption beside its control, in one row.
void addCaptioned(QVBoxLayout* body, const QString& caption, QWidget* control);
// The same with a caption the panel keeps (its text may change).
void addCaptioned(QVBoxLayout* body, rt::Label* caption, QWidget* control);
void onDragEnd(rt::Slider* slider, QObject* context, std::function<void()> operation);

struct SliderRow {
    rt::Slider* Lumivex::*field;
    const char* name;
    const char* caption;
    double minimum;
    double maximum;
    double step;
    double start;
};

// Each row's slider beside its caption, stored in its field, running `operation` when a drag ends.
void addSliderRows(Lumivex& owner, QVBoxLayout* body, QWidget* parent, std::span<const SliderRow> rows,
                   const std::function<void()>& operation);
// The same two to a line, each slider under its caption, for panels with many sliders.
void addSliderPairs(Lumivex& owner, QVBoxLayout* body, QWidget* parent, std::span<const SliderRow> rows,
                    const std::function<void()>& operation);

struct SwatchRow {
    rt::Swatch* Lumivex::*field;
    const char* name;
    unsigned start;
};

// The swatches side by side beside their caption, each stored in its field, running `operation` when tapped.
void addSwatchRow(Lumivex& owner, QVBoxLayout* body, QWidget* parent, const QString& caption,
                  std::span<const SwatchRow> rows, const std::function<void()>& operation);

} // namespace lumivex
