#pragma once
// The two bitmaps of a vertical fader: the slot it runs in and the cap that moves.

#include "canvas.h"

namespace Artwork
{
class SliderParts final
{
  public:
    static void paintTrack(Canvas& canvas);
    static void paintHandle(Canvas& canvas);
};
} // namespace Artwork
