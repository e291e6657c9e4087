/*
 * Mixes a single text colour from red, green and blue sliders above an OK button. The constructor
 * wires the controls but sets no colour, so the opener must store colorValue_A and then call
 * initApp to make the window show it. Slider moves go through setColor_A, which keeps
 * colorValue_A, MainColor_A and the preview in step, and Dook closes with MainColor_A as the one
 * result value.
 */
#include "Windows/FontColor.h"

#include "Windows/ColourChannels.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"

#include <QVBoxLayout>
#include <algorithm>

FontColor::FontColor(QWidget* stage) : rt::ModalWindow(stage) {
    setTypeName("FontColor");
    setBackground(QColor(0x898989));

    auto* layout = new QVBoxLayout(this);
    auto* title = new rt::Label(QStringLiteral("Text Color"), this);
    title->setObjectName("FontColor_Title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    setMainLabel(title);

    preview_ = new rt::Swatch(this);
    preview_->setObjectName("FontColor_Preview");
    preview_->setMinimumHeight(rt::stageScaled(64, stage));
    layout->addWidget(preview_);

    rSliderA = lumivex::channelSlider("rSliderA", this);
    gSliderA = lumivex::channelSlider("gSliderA", this);
    bSliderA = lumivex::channelSlider("bSliderA", this);
    // std::pair turns the caption into a const char*, which lets captions of different lengths
    // share one list.
    for (auto [caption, slider] : {std::pair{"Red", rSliderA}, {"Green", gSliderA}, {"Blue", bSliderA}}) {
        layout->addWidget(new rt::Label(QString::fromUtf8(caption), this));
        layout->addWidget(slider);
        // The preview follows the thumb while it is dragged.
        QObject::connect(slider, &rt::Slider::valueChanging, this, [this](double) { setColor_A(); });
    }
    layout->addStretch(1);

    auto* ok = new rt::Button(QStringLiteral("OK"), this);
    ok->setObjectName("FontColor_OK");
    ok->setMinimumHeight(rt::stageScaled(64, stage));
    QObject::connect(ok, &rt::Button::tapped, this, [this] { Dook(); });
    layout->addWidget(ok);
    // Black reads on the grey (6:1); the labels' default dark grey would not (3.6:1).
    for (rt::Label* label : labels())
        label->setColor(Qt::black);
}

void FontColor::initApp() {
    // A stage 800 high gives padding 8, hence margins of 16 and spacing 8; without a stage the
    // margins are 0 and the spacing stays 8.
    paddingSize = stage() ? stage()->height() / 100 : 0;
    layout()->setContentsMargins(paddingSize * 2, paddingSize * 2, paddingSize * 2, paddingSize * 2);
    layout()->setSpacing(std::max(8, paddingSize));

    MainColor_A = colorValue_A & 0xFFFFFFu;
    const std::array<int, 3> rgb = lumivex::channelsOf(MainColor_A);
    rSliderA->setValue(rgb[0]);
    gSliderA->setValue(rgb[1]);
    bSliderA->setValue(rgb[2]);
    preview_->setRgb(MainColor_A);
}

QString FontColor::checkLength(const QString& text) {
    return lumivex::checkLength(text);
}

void FontColor::setColor_A() {
    // The three sliders are read together, so moving one keeps the other two channels: with 51,
    // 102 and 153 on them the colour is 0x336699.
    colorValue_A =
        lumivex::colourOf(lumivex::channel(rSliderA), lumivex::channel(gSliderA), lumivex::channel(bSliderA));
    MainColor_A = colorValue_A;
    preview_->setRgb(MainColor_A);
}

void FontColor::Dook() {
    close(rt::ModalResult{true, 0, {QVariant::fromValue(MainColor_A)}});
}
