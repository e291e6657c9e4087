#pragma once

#include "runtime/pixels/BlendMode.h"
#include "runtime/pixels/PixelBuffer.h"
#include "shell/Lumivex.h"

#include <array>

namespace lumivex {

// What tells the light layer from its twin, the smoke layer: names, files, tables and members.
struct OverlayLayer {
    const char* folder; // under assets/ in the install folder; also the file-name prefix
    int presetCount;
    const char* title;
    int hintId;
    std::array<rt::BlendMode, 5> blends;
    int (*blendAtPreset)(int preset);
    bool (*softEdge)(int preset);
    bool (Lumivex::*effectsChange)();
    rt::PopUpPanel* Lumivex::*panel;
    rt::List* Lumivex::*presets;
    rt::Slider* Lumivex::*size;
    rt::Slider* Lumivex::*x;
    rt::Slider* Lumivex::*y;
    rt::List* Lumivex::*rotation;
    rt::List* Lumivex::*blend;
    std::shared_ptr<rt::Bitmap> Lumivex::*small;
    std::shared_ptr<rt::Bitmap> Lumivex::*large;
    rt::FilterList Lumivex::*smallFilters;
    rt::FilterList Lumivex::*largeFilters;
};

const OverlayLayer& lightLayer();
const OverlayLayer& smokeLayer();

// The panel's opening state once its panel is open: controls reset, the title shown, the preset change run.
void openOverlayPanel(Lumivex& app, const OverlayLayer& layer);

// The Size a preset choice starts with on a document canvas of this width: 0 from 750 px up.
double narrowCanvasSize(int documentWidth);

// The layer's blend for a blend-list index; any index outside its table is NORMAL.
rt::BlendMode overlayBlend(const OverlayLayer& layer, int index);

// The member's picture before any canvas scaling: `source` turned by a turn-list index, then sized by
// `size` percent.
rt::PixelBuffer::Ptr turnedAndSized(const rt::PixelBuffer& source, int turn, double size);

// `turnedAndSized`, then scaled by `scale` for the member's canvas.
rt::PixelBuffer::Ptr overlayPicture(const rt::PixelBuffer& source, int turn, double size, double scale);

// Where a member goes: its canvas's size (before the member joins it) and its top-left corner there, at
// x % of the canvas width and y % of its height.
struct MemberPlace {
    QSize canvas;
    QPointF at;
};
MemberPlace overlayPlace(const rt::Canvas& canvas, double x, double y);

// The part of a picture placed on a canvas that the canvas can show, with room around it for the reach of
// the filters the panels lay; the whole picture when it lies within that. Never empty.
QRect shownWindow(QSize picture, const MemberPlace& place);

// A member's pixels: `window` of a whole picture of `pictureSize`.
struct MemberPicture {
    rt::PixelBuffer::Ptr pixels;
    QSize pictureSize;
    QRect window;
};

// `overlayPicture` made only over its `shownWindow`: a tiny document's preview scale makes pictures far
// larger than any canvas.
MemberPicture shownOverlayPicture(const rt::PixelBuffer& source, int turn, double size, double scale,
                                  const MemberPlace& place);

// A new member showing `picture` with `blend` at its place, added on top of the canvas.
std::shared_ptr<rt::Bitmap> addOverlayMember(rt::Canvas& canvas, MemberPicture picture, rt::BlendMode blend,
                                             const MemberPlace& place);

// Multiplies alpha by an elliptical fade over the whole bitmap: full inside 80 % of the radii, none at
// the ellipse and beyond.
void fadeEllipticalEdge(rt::PixelBuffer& pixels);
// The same over a window of a picture, pixel for pixel as over the whole.
void fadeEllipticalEdge(MemberPicture& picture);

} // namespace lumivex
