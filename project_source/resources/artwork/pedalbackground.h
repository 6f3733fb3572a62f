#pragma once
// The page backgrounds: an enamelled pedal on a dark bench. The control page carries the brand,
// the jack legends and an inset plate for the controls; the about page puts the product's name,
// maker and version on that plate instead.

#include "canvas.h"

#include <string>

namespace Artwork
{
struct AboutText
{
    std::string product;
    std::string vendor;
    std::string version;
};

class PedalBackground final
{
  public:
    static void paintControls(Canvas& canvas);
    static void paintAbout(Canvas& canvas, const AboutText& about);
};
} // namespace Artwork
