#pragma once
// A film strip of a rotary knob: one square frame per position, stacked vertically, frame 0 at
// the start of the sweep. The pointer turns clockwise on screen from `startDegrees` through
// `rangeDegrees` (angles measured clockwise from 3 o'clock, as the knob views count them).

#include "canvas.h"
#include "shapes.h"

namespace Artwork
{
struct KnobLook
{
    int frameSize = 96;
    int frames = 63;
    double startDegrees = 135;
    double rangeDegrees = 270;
    double skirtRadius = 31; // knurled outer ring
    double capRadius = 24;   // spun-metal top
    bool scale = true;       // printed ticks around the knob (part of every frame)
    double scaleInner = 35.5;
    double scaleOuter = 41;
    Rgb metalLight = rgb(0xf2f3f4);
    Rgb metalMid = rgb(0xb7bbbf);
    Rgb metalDark = rgb(0x62676c);
    Rgb pointer = rgb(0x141414);
    Rgb scaleInk = rgb(0x16181a);
};

class KnobStrip final
{
  public:
    static KnobLook silverPedal();
    static KnobLook blueConsole();
    // Paints every frame into `canvas`, which must be frameSize wide and frameSize * frames tall.
    static void paint(Canvas& canvas, const KnobLook& look);
    // The pointer angle of `frame` in degrees, clockwise from 3 o'clock.
    static double frameAngle(const KnobLook& look, int frame);
};
} // namespace Artwork
