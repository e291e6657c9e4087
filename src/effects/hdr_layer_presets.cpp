/*
 * Turns a preset number and three slider positions into the filters and blends of the two HDR
 * members. hdrDefaults places the sliders when a preset is chosen, hdrValues converts their
 * positions into the preset's own numbers, and hdrLook puts those into filter lists. The three
 * switches share one numbering, which is also the row order of the panel's list, so a new or moved
 * preset has to be changed in each of them. Nothing is stored between calls.
 */
#include "effects/hdr_layer.h"
#include "shell/Lumivex.h"

namespace lumivex {

namespace {

using rt::BlendMode;

constexpr int kBlurHighQuality = 3;

rt::Filter inv() {
    return Lumivex::PopHDR_SetBrightness(-1, 255);
}
rt::Filter off(double c) {
    return Lumivex::PopHDR_SetBrightness(1, c);
}
// The two directions are separate because presets 11 and 12 pass 0 for y and blur sideways only.
rt::Filter blur(double x, double y) {
    return rt::BlurFilter{x, y, kBlurHighQuality};
}

} // namespace

HdrDefaults hdrDefaults(int preset) {
    switch (preset) {
    case 0:
    case 1:
        // Only these two presets get 10 to 100, because hdrValues divides their Brightness by 10:
        // the slider then gives b from 1 to 10, and 20 gives 2.
        return {10, 100, 20, 50, 0};
    case 4:
        return {0, 7, 4, 0, 0};
    case 7:
    case 8:
        return {0, 7, 1, 0, -100};
    case 11:
    case 12:
        return {0, 7, 1, 100, 0};
    case 13:
    case 14:
        return {0, 7, 1, 0, 0};
    case 15:
    case 16:
        return {0, 7, 4, 10, 35};
    default: // 2, 3, 5, 6, 9 and 10
        return {0, 7, 0, 0, 0};
    }
}

// For preset 0 at its defaults, B 20, C 0 and R 50 become b 2, c 0 and r 55. Where C is doubled,
// the slider's -100 to 100 becomes -200 to 200; presets 4, 5, 7 and 8 also flip the sign, so the
// starting -100 of preset 7 gives c 200.
HdrValues hdrValues(int preset, double B, double C, double R) {
    switch (preset) {
    case 0:
    case 1:
        return {B / 10, 2 * C, R + 5};
    case 2:
        return {B, 2 * C, R / 20};
    case 3:
        return {B, 2 * C, R / 5};
    case 4:
    case 5:
    case 7:
    case 8:
        return {B, -2 * C, R / 2};
    case 11:
        return {B, 2 * C, R + 10};
    case 12:
        return {B, 2 * C, R};
    case 6:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
        return {B, 2 * C, R / 2};
    default:
        return {B, C, R};
    }
}

HdrLook hdrLook(int preset, const HdrValues& v, double s) {
    const double b = v.b;
    const double c = v.c;
    // Only the blur follows the canvas size; b and c go to both sizes unchanged.
    const double r = v.r * s;
    switch (preset) {
    case 0:
        // The first brace is the lower member and the second the top one; an empty list there
        // leaves the top snapshot unfiltered.
        return {{{Lumivex::PopHDR_Saturation(b, c), blur(r, r)}, BlendMode::Overlay},
                {{}, BlendMode::Overlay}};
    case 1:
        return {{{inv(), Lumivex::PopHDR_Saturation(b, c), blur(r, r)}, BlendMode::Overlay},
                {{}, BlendMode::Overlay}};
    case 2:
        // Blur works on the lower member here, Brightness and Contrast on the top one. Preset 12
        // splits the sliders the same way.
        return {{{Lumivex::PopHDR_SetConvolution(1, 2), inv(), blur(r, r)}, BlendMode::Hardlight},
                {{Lumivex::PopHDR_RGBTint(1, b), off(c)}, BlendMode::Hardlight}};
    case 3:
        return {{{Lumivex::PopHDR_SetConvolution(2 + b, 3), Lumivex::PopHDR_RGB(0, b), off(c), blur(r, r)},
                 BlendMode::Lighten},
                {{}, BlendMode::Lighten}};
    case 4:
        return {{{Lumivex::PopHDR_RGBTint(0, b), off(c), blur(r, r)}, BlendMode::Subtract},
                {{}, BlendMode::Overlay}};
    case 5:
        return {{{inv(), Lumivex::PopHDR_RGBTint(0, b), off(c), blur(r, r)}, BlendMode::Subtract},
                {{}, BlendMode::Overlay}};
    case 6:
        return {{{Lumivex::PopHDR_RGBTint(1, b), off(c), blur(r, r)}, BlendMode::Multiply},
                {{}, BlendMode::Overlay}};
    case 7:
        return {{{Lumivex::PopHDR_RGB(0, b), off(c), blur(r, r)}, BlendMode::Subtract},
                {{}, BlendMode::Difference}};
    case 8:
        // The place of inv() in a list is part of the preset: here it follows PopHDR_RGB, while
        // preset 5 puts it first.
        return {{{Lumivex::PopHDR_RGB(0, b), inv(), off(c), blur(r, r)}, BlendMode::Subtract},
                {{}, BlendMode::Difference}};
    case 9:
        return {{{inv(), Lumivex::PopHDR_SetTint(1, c, b), blur(r, r)}, BlendMode::Darken},
                {{}, BlendMode::Overlay}};
    case 10:
        return {{{inv(), Lumivex::PopHDR_SetTint(1, c, b), blur(r, r)}, BlendMode::Difference},
                {{}, BlendMode::Darken}};
    case 11:
        return {{{off(c), blur(r, 0)}, BlendMode::Darken},
                {{Lumivex::PopHDR_Saturation(1 + b, 0), blur(r, 0)}, BlendMode::Overlay}};
    case 12:
        return {{{inv(), blur(r, 0)}, BlendMode::Hardlight},
                {{Lumivex::PopHDR_RGB(1, b), off(c)}, BlendMode::Difference}};
    case 13:
        return {{{Lumivex::PopHDR_RGBTint(1, b), inv(), off(c), blur(r, r)}, BlendMode::Lighten},
                {{}, BlendMode::Multiply}};
    case 14:
        // Same lower member as preset 13; only the top blend differs, Overlay instead of Multiply.
        return {{{Lumivex::PopHDR_RGBTint(1, b), inv(), off(c), blur(r, r)}, BlendMode::Lighten},
                {{}, BlendMode::Overlay}};
    case 15:
        return {{{Lumivex::PopHDR_RGBTint(0, b), off(c), blur(r, r)}, BlendMode::Difference},
                {{}, BlendMode::Darken}};
    case 16:
        return {{{inv(), Lumivex::PopHDR_RGBTint(0, b), off(c), blur(r, r)}, BlendMode::Difference},
                {{}, BlendMode::Darken}};
    default:
        // Both members get empty filter lists and the Overlay default of HdrMemberLook.
        // PopHDR_valueChange still adds the pair, so moving a slider with no preset chosen changes
        // the picture.
        return {};
    }
}

} // namespace lumivex
