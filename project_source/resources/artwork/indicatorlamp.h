#pragma once
// A jewel lamp in a chrome bezel, two frames stacked vertically: off, then lit.

#include "canvas.h"
#include "shapes.h"

namespace Artwork
{
class IndicatorLamp final
{
  public:
    // `canvas` is size wide and 2 * size tall.
    static void paint(Canvas& canvas, int size, Rgb lens);
};
} // namespace Artwork
