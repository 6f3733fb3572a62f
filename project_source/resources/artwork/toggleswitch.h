#pragma once
// A bat-handle toggle switch on a hex bushing, two frames stacked vertically: lever down (off),
// then lever up (on).

#include "canvas.h"

namespace Artwork
{
class ToggleSwitch final
{
  public:
    // `canvas` is size wide and 2 * size tall.
    static void paint(Canvas& canvas, int size);
};
} // namespace Artwork
