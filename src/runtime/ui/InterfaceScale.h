#pragma once

class QWidget;

namespace rt {

// Layout sizes are drawn for the 540 × 960 stage and its 16-px interface font; these give them at another
// stage or font: as drawn there, twice as large on a stage twice as high or at a font twice as large.
inline constexpr int kReferenceStageHeight = 960;
// The least side of anything a finger touches, as drawn for that stage.
inline constexpr int kTouchSide = 44;

// By `widget`'s font, never below the size drawn.
int fontScaled(int pixels, const QWidget& widget);
// By the stage's height; as drawn when there is no stage.
int stageScaled(int pixels, const QWidget* stage);
// kTouchSide by the stage's height, and never below it by `widget`'s font.
int touchSide(const QWidget& widget, const QWidget* stage);

// Makes the style's own layout margins, spacings and scroll bars follow the interface font size; once.
void installScaledStyle();

} // namespace rt
