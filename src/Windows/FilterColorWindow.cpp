/*
 * Lets the user mix one to four colours with red, green and blue sliders and returns them as a
 * list when OK is tapped. The constructor builds the controls but loads no colours: the opener
 * fills colorValue and then calls initApp, which sets the sliders and previews. From then on a
 * slider move runs setColor, which reads that colour's three sliders and refreshes both colour
 * arrays and the preview. Dook closes the window with MainColor. The small classes at the end
 * differ only in name, title and colour count.
 */
#include "Windows/FilterColorWindow.h"

#include "Windows/ColourChannels.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

// The clamp keeps colours_ within the fixed arrays, so the loops over it can index them unchecked;
// a request for 0 gives one colour and one for 9 gives four.
FilterColorWindow::FilterColorWindow(QWidget* stage, const QString& typeName, const QString& title,
                                     int colours)
    : rt::ModalWindow(stage), colours_(std::clamp(colours, 1, kMaxColours)) {
    setTypeName(typeName);
    setObjectName(typeName);
    setBackground(QColor(0x898989));

    auto* layout = new QVBoxLayout(this);
    auto* caption = new rt::Label(title, this);
    caption->setObjectName(typeName + QStringLiteral("_Title"));
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    setMainLabel(caption);

    // Four colours of three sliders each outgrow a phone's height: they scroll.
    auto* scroller = new rt::Scroller(this);
    auto* content = new QWidget(scroller);
    auto* body = new QVBoxLayout(content);
    for (int i = 0; i < colours_; ++i) {
        // Index 0 to 3 becomes A to D, which keeps the object names of the colours apart, such as
        // rSliderB for index 1.
        const QString letter(QChar('A' + i));
        auto* head = new QHBoxLayout;
        head->addWidget(new rt::Label(QStringLiteral("Color ") + letter, content), 1);
        previews_[i] = new rt::Swatch(content);
        previews_[i]->setObjectName(typeName + QStringLiteral("_Preview") + letter);
        previews_[i]->setMinimumSize(rt::stageScaled(96, stage), rt::stageScaled(56, stage));
        head->addWidget(previews_[i]);
        body->addLayout(head);

        ChannelSliders& set = sliders[i];
        set.red = lumivex::channelSlider(QStringLiteral("rSlider") + letter, content);
        set.green = lumivex::channelSlider(QStringLiteral("gSlider") + letter, content);
        set.blue = lumivex::channelSlider(QStringLiteral("bSlider") + letter, content);
        for (auto [name, slider] : {std::pair{"Red", set.red}, {"Green", set.green}, {"Blue", set.blue}}) {
            body->addWidget(new rt::Label(QString::fromUtf8(name), content));
            body->addWidget(slider);
            // i is captured by value, so the slot still knows its colour after the loop. The
            // reported number is ignored because setColor reads the three sliders itself.
            QObject::connect(slider, &rt::Slider::valueChanging, this, [this, i](double) { setColor(i); });
        }
    }
    body->addStretch(1);
    scroller->setContent(content);
    layout->addWidget(scroller, 1);

    auto* ok = new rt::Button(QStringLiteral("OK"), this);
    ok->setObjectName(typeName + QStringLiteral("_OK"));
    ok->setMinimumHeight(rt::stageScaled(64, stage));
    QObject::connect(ok, &rt::Button::tapped, this, [this] { Dook(); });
    layout->addWidget(ok);
    // Black reads on the grey (6:1); the labels' default dark grey would not (3.6:1).
    for (rt::Label* label : labels())
        label->setColor(Qt::black);
}

void FilterColorWindow::initApp() {
    paddingSize = stage() ? stage()->height() / 100 : 0;
    layout()->setContentsMargins(paddingSize * 2, paddingSize * 2, paddingSize * 2, paddingSize * 2);
    layout()->setSpacing(std::max(8, paddingSize));

    for (int i = 0; i < colours_; ++i) {
        MainColor[i] = colorValue[i] & 0xFFFFFFu;
        // The channels are split off before a slider moves, so the three values come from the
        // input even if setting one slider changes colorValue.
        const std::array<int, 3> rgb = lumivex::channelsOf(MainColor[i]);
        sliders[i].red->setValue(rgb[0]);
        sliders[i].green->setValue(rgb[1]);
        sliders[i].blue->setValue(rgb[2]);
        previews_[i]->setRgb(MainColor[i]);
    }
}

QString FilterColorWindow::checkLength(const QString& text) {
    return lumivex::checkLength(text);
}

void FilterColorWindow::setColor(int index) {
    // Entries past colours_ hold null sliders and a null preview, so such an index must not get
    // further.
    if (index < 0 || index >= colours_) return;
    const ChannelSliders& set = sliders[index];
    // Writing the input colour as well means that a later initApp starts from the edited colour,
    // not from the one the opener set.
    colorValue[index] =
        lumivex::colourOf(lumivex::channel(set.red), lumivex::channel(set.green), lumivex::channel(set.blue));
    MainColor[index] = colorValue[index];
    previews_[index]->setRgb(MainColor[index]);
}

void FilterColorWindow::Dook() {
    QVariantList colours;
    // Runs to colours_, not kMaxColours, so the list has one entry per colour shown, A first.
    for (int i = 0; i < colours_; ++i)
        colours.append(QVariant::fromValue(MainColor[i]));
    close(rt::ModalResult{true, 0, colours});
}

BevelFilter_Color::BevelFilter_Color(QWidget* stage)
    : FilterColorWindow(stage, QStringLiteral("BevelFilter_Color"), QStringLiteral("Bevel Colors"), 2) {}

GradientBevelFilter_Color::GradientBevelFilter_Color(QWidget* stage)
    : FilterColorWindow(stage, QStringLiteral("GradientBevelFilter_Color"), QStringLiteral("Gradient Colors"),
                        4) {}

GlowFilter_Color::GlowFilter_Color(QWidget* stage)
    : FilterColorWindow(stage, QStringLiteral("GlowFilter_Color"), QStringLiteral("Glow Colors"), 4) {}

DropShadowFilter_Color::DropShadowFilter_Color(QWidget* stage)
    : FilterColorWindow(stage, QStringLiteral("DropShadowFilter_Color"), QStringLiteral("Shadow Color"), 1) {}

GlowEasy_Color::GlowEasy_Color(QWidget* stage)
    : FilterColorWindow(stage, QStringLiteral("GlowEasy_Color"), QStringLiteral("Stroke Color"), 1) {}
