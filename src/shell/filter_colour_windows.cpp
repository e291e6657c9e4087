/*
 * Opens the bevel filter's colour window for two colour members and, when it closes, hands its
 * answer to the same pair together with BevelFilterFun. Both calls list A before B and have to
 * stay in step.
 */
#include "Windows/FilterColorWindow.h"
#include "filters/layer_filter_frame.h"
#include "shell/Lumivex.h"

void Lumivex::PopBevelFilter_ColorOpen() {
    lumivex::openLayerFilterColours(
        *this, new BevelFilter_Color(this), {PopBevelFilter_color_A, PopBevelFilter_color_B},
        [this](const rt::ModalResult& answer) { PopBevelFilter_ColorClose(answer); });
}

void Lumivex::PopBevelFilter_ColorClose(const rt::ModalResult& answer) {
    lumivex::takeLayerFilterColours(answer, {PopBevelFilter_color_A, PopBevelFilter_color_B},
                                    [this] { return BevelFilterFun(); });
}
