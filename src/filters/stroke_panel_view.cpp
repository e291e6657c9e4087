#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kTargetRowHeight = 52;
constexpr unsigned kStartColour = 0xFFFFFF;

struct SliderRow {
    rt::Slider* Lumivex::*field;
    const char* name;
    const char* caption;
    double maximum;
    double step;
    double start;
};

// Every value is read as a real number, so the steps stay fine.
const SliderRow kSliders[] = {
    {&Lumivex::GlowEasy_strength, "GlowEasy_strength", "Strength", 255, 0.1, 30},
    {&Lumivex::GlowEasy_blurX, "GlowEasy_blurX", "Blur X", 100, 0.1, 30},
    {&Lumivex::GlowEasy_blurY, "GlowEasy_blurY", "Blur Y", 100, 0.1, 30},
    {&Lumivex::GlowEasy_Alpha, "GlowEasy_Alpha", "Alpha", 1, 0.01, 0.7},
};

} // namespace

void Lumivex::buildStrokePanel() {
    QVBoxLayout* body = panelBody(GlowEasy_Scroller);
    QWidget* parent = GlowEasy_Scroller->content();

    GlowEasy_ApplyList = new rt::List(parent);
    GlowEasy_ApplyList->setObjectName("GlowEasy_ApplyList");
    GlowEasy_ApplyList->setRowHeight(kTargetRowHeight);
    LayerArray.bind(GlowEasy_ApplyList, [this](const QStringList& labels) {
        GlowEasy_ApplyList->setItems(labels);
        GlowEasy_ApplyList->setSelectedIndex(0);
        GlowEasy_ApplyList->setFixedHeight(kTargetRowHeight * std::max<int>(3, labels.size()) + 4);
    });
    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(GlowEasy_ApplyList);

    GlowEasy_color_A = new rt::Swatch(parent);
    GlowEasy_color_A->setObjectName("GlowEasy_color_A");
    GlowEasy_color_A->setRgb(kStartColour);
    body->addWidget(new rt::Label(QStringLiteral("Colour"), parent));
    body->addWidget(GlowEasy_color_A);

    for (const SliderRow& row : kSliders) {
        auto* slider = new rt::Slider(parent);
        slider->setObjectName(row.name);
        slider->setRange(0, row.maximum);
        slider->setStepSize(row.step);
        slider->setValue(row.start);
        slider->setEnabled(false);
        this->*row.field = slider;
        body->addWidget(new rt::Label(QString::fromUtf8(row.caption), parent));
        body->addWidget(slider);
        connect(slider, &rt::Slider::changeEnd, this, [this](double) { GlowEasyFun(); });
    }
    body->addStretch(1);

    connect(GlowEasy_ApplyList, &rt::List::changed, this, [this](int) { GlowEasyApplyListChange(); });
    connect(GlowEasy_color_A, &rt::Swatch::tapped, this, [this] { GlowEasyColor_Open(); });
    connect(GlowEasyFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(9); });
}
