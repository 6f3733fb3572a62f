/*
 * An 8-bit-per-channel RGBA colour with exact equality, conversion of each channel to a 0..1
 * float, and a set of named constant colours.
 */
#pragma once
#include "vstguibase.h"

namespace VSTGUI
{

struct CColor
{
    // From the member initializers a default colour is opaque black.
    constexpr CColor() = default;
    constexpr CColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : red(r), green(g), blue(b), alpha(a)
    {
    }
    constexpr bool operator==(const CColor& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    constexpr bool operator!=(const CColor& o) const { return !(*this == o); }

    // Divides by 255, so 0 maps to 0.0 and 255 to 1.0; 127 gives about 0.498.
    float normRed() const { return red / 255.f; }
    float normGreen() const { return green / 255.f; }
    float normBlue() const { return blue / 255.f; }
    float normAlpha() const { return alpha / 255.f; }

    uint8_t red{0};
    uint8_t green{0};
    uint8_t blue{0};
    uint8_t alpha{255};
};

// White with zero alpha; equality checks all four channels, so it differs from a transparent
// black.
constexpr CColor kTransparentCColor(255, 255, 255, 0);
constexpr CColor kBlackCColor(0, 0, 0, 255);
constexpr CColor kWhiteCColor(255, 255, 255, 255);
constexpr CColor kGreyCColor(127, 127, 127, 255);
constexpr CColor kRedCColor(255, 0, 0, 255);
constexpr CColor kGreenCColor(0, 255, 0, 255);
constexpr CColor kBlueCColor(0, 0, 255, 255);
constexpr CColor kYellowCColor(255, 255, 0, 255);
constexpr CColor kCyanCColor(0, 255, 255, 255);
constexpr CColor kMagentaCColor(255, 0, 255, 255);

} // namespace VSTGUI
