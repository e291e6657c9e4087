#include "Skins/ActionButton.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "shell/Lumivex.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// The panels with an inline Done: it hides the panel and shows the idle status, changing no filter.
enum class DoneKind { Operation, Inline };

struct PanelRow {
    const char* panelName;
    const char* scrollerName;
    const char* doneName;
    const char* undoName;
    rt::PopUpPanel* Lumivex::*panel;
    rt::Scroller* Lumivex::*scroller;
    rt::Button* Lumivex::*done;
    rt::Button* Lumivex::*undo;
    DoneKind doneKind;
};

#define LUMIVEX_PANEL(P, S, kind)                                                                            \
    PanelRow {                                                                                               \
#P, #S, #P "_Done", #P "_Undo", &Lumivex::P, &Lumivex::S, &Lumivex::P##_Done, &Lumivex::P##_Undo,    \
            DoneKind::kind                                                                                   \
    }

// In effects-list order.
const std::array<PanelRow, Lumivex::kEffectPanelCount> kPanels{{
    LUMIVEX_PANEL(PopText, PopText_Scroller, Operation),
    LUMIVEX_PANEL(PopTextureFilter, PopTexture_Scroller, Operation),
    LUMIVEX_PANEL(PopBevelFilter, PopBevel_Scroller, Inline),
    LUMIVEX_PANEL(PopDropShadowFilter, PopDropShadow_Scroller, Inline),
    LUMIVEX_PANEL(GlowEasyFilter, GlowEasy_Scroller, Inline),
    LUMIVEX_PANEL(PopBlurFilter, PopBlur_Scroller, Inline),
    LUMIVEX_PANEL(PopColorMatrixFilter, PopColorMatrix_Scroller, Inline),
    LUMIVEX_PANEL(PopConvolutionFilter, PopConvolution_Scroller, Inline),
    LUMIVEX_PANEL(PopGradientBevelFilter, PopGradient_Scroller, Inline),
    LUMIVEX_PANEL(PopGlowFilter, PopGlow_Scroller, Inline),
    LUMIVEX_PANEL(PopDisplacementMapFilter, PopDisplacement_Scroller, Operation),
    LUMIVEX_PANEL(PopVFX, PopVFX_Scroller, Operation),
    LUMIVEX_PANEL(PopSmoke, PopSmoke_Scroller, Operation),
    LUMIVEX_PANEL(PopLight, PopLight_Scroller, Operation),
    LUMIVEX_PANEL(PopImport, PopImport_Scroller, Operation),
    LUMIVEX_PANEL(PopHDR, PopHDR_Scroller, Operation),
}};

#undef LUMIVEX_PANEL

constexpr int kPanelButtonHeight = 56;

} // namespace

void Lumivex::buildEffectPanels() {
    auto buttonSkin = std::make_shared<lumivex::ActionButton>(
        services.storage->installFolder(), services.metrics->dpi(), services.metrics->resolution());
    for (const PanelRow& row : kPanels) {
        auto* panel = new rt::PopUpPanel(this);
        panel->setObjectName(row.panelName);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(8, 8, 8, 8);
        column->setSpacing(6);

        auto* buttons = new QHBoxLayout;
        auto makeButton = [&](const char* name, const QString& text) {
            auto* button = new rt::Button(text, panel);
            button->setObjectName(name);
            button->setSkin(buttonSkin);
            button->setMinimumHeight(kPanelButtonHeight);
            buttons->addWidget(button);
            return button;
        };
        rt::Button* done = makeButton(row.doneName, "Done");
        rt::Button* undo = makeButton(row.undoName, "Undo");
        column->addLayout(buttons);

        auto* scroller = new rt::Scroller(panel);
        scroller->setObjectName(row.scrollerName);
        auto* body = new QWidget;
        body->setObjectName(QString(row.panelName) + "_Body");
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(4, 4, 4, 4);
        bodyLayout->setSpacing(8);
        scroller->setContent(body);
        column->addWidget(scroller, 1);

        this->*row.panel = panel;
        this->*row.scroller = scroller;
        this->*row.done = done;
        this->*row.undo = undo;

        if (row.doneKind == DoneKind::Inline) {
            connect(done, &rt::Button::tapped, this, [this, panel] {
                panel->setOpen(false);
                status_text->setText("Lumivex", QColor(0x666666));
            });
        }
        panel->setPlacement([this](const QSize& stage) {
            // Over the effects list, leaving the banner's room free at the bottom.
            const int bottom = stage.height() - AdsHeight.get();
            int top = bottom - std::max(PopHeight.get(), kPanelButtonHeight * 3);
            if (EffectsList && EffectsList->isVisible())
                top = std::min(top, EffectsList->mapTo(this, QPoint(0, 0)).y());
            return QRect(0, top, stage.width(), bottom - top);
        });
    }
    PopHeight.bind(this, [this](int) { placePanels(); });
}

void Lumivex::placePanels() {
    for (const PanelFrame& frame : effectPanels()) {
        if (frame.panel) frame.panel->place();
    }
    if (PopOpenPhoto) PopOpenPhoto->place();
    if (PopSavePhoto) PopSavePhoto->place();
}
