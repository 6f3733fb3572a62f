#pragma once
// The large treadle switch: a rubber pad in a chrome frame, two frames stacked vertically:
// raised (off), then pressed down (on).

#include "canvas.h"

namespace Artwork
{
class FootSwitch final
{
  public:
    // `canvas` is width wide and 2 * frameHeight tall.
    static void paint(Canvas& canvas, int width, int frameHeight);
};
} // namespace Artwork
