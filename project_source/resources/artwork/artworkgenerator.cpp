// Build-time tool: paints every bitmap of the editor layout and writes them as PNG files.
// Usage: artwork_generator <output folder>
// The output depends only on this code and the installed DejaVu fonts, so repeated runs write
// the same bytes.

#include "canvas.h"
#include "footswitch.h"
#include "indicatorlamp.h"
#include "knobstrip.h"
#include "panelgeometry.h"
#include "pedalbackground.h"
#include "pngwriter.h"
#include "sliderparts.h"
#include "toggleswitch.h"

#include "pluginidentity.h"

#include <cstdio>
#include <functional>
#include <string>

namespace
{
using namespace Artwork;

// The version shown on the about page.
constexpr const char* kVersionText = "1.0.0.001";

struct Image
{
    const char* name; // the bitmap name in the layout; the file is <name>.png
    int width;
    int height;
    std::function<void(Canvas&)> paint;
};

const Image kImages[] = {
    {"Brindlewave_V0030_Container", PanelGeometry::pageWidth, PanelGeometry::pageHeight,
     [](Canvas& c) { PedalBackground::paintControls(c); }},
    {"Brindlewave_V0030_About", PanelGeometry::pageWidth, PanelGeometry::pageHeight,
     [](Canvas& c) {
         PedalBackground::paintAbout(c,
                                     {PluginIdentity::pluginName, PluginIdentity::vendorName, kVersionText});
     }},
    {"Silver_for_Pedals", 96, 96 * 63, [](Canvas& c) { KnobStrip::paint(c, KnobStrip::silverPedal()); }},
    {"Red", 32, 64, [](Canvas& c) { IndicatorLamp::paint(c, 32, rgb(0xff2a1a)); }},
    {"Transparent_Pedal_Switch_275x415", 290, 428, [](Canvas& c) { FootSwitch::paint(c, 290, 214); }},
    {"medtoggleswitch", 42, 84, [](Canvas& c) { ToggleSwitch::paint(c, 42); }},
    {"sslblue", 42, 42 * 80, [](Canvas& c) { KnobStrip::paint(c, KnobStrip::blueConsole()); }},
    {"vsbackground", 32, 95, [](Canvas& c) { SliderParts::paintTrack(c); }},
    {"vshandle", 32, 15, [](Canvas& c) { SliderParts::paintHandle(c); }},
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Image& image : kImages)
    {
        Canvas canvas(image.width, image.height);
        if (!canvas.valid())
        {
            std::fprintf(stderr, "artwork_generator: cannot create a %dx%d canvas for %s\n", image.width,
                         image.height, image.name);
            return 1;
        }
        image.paint(canvas);
        const std::string path = folder + "/" + image.name + ".png";
        if (!canvas.valid() || !PngWriter::write(canvas.surface(), path))
        {
            std::fprintf(stderr, "artwork_generator: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
