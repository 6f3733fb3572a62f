#pragma once
// The kinds of parent window a host hands an editor: of the screen's root visual (GTK 2 hosts), of
// another 24-bit visual and of a 32-bit ARGB visual (GTK 3 and Qt 5 hosts often use these).

#include <cstdint>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace TestDisplay
{

struct ParentVisual
{
    std::string name;
    xcb_visualid_t id = 0; // 0: the screen offers none of this kind
    uint8_t depth = 0;
};

// One of each kind, in the order above, from the display's first screen.
std::vector<ParentVisual> parentVisuals();

// The visual a window was created with, 0 when it cannot be read.
xcb_visualid_t visualOf(xcb_connection_t* connection, xcb_window_t window);

// How many different colours a picture holds.
size_t distinctColours(const std::vector<uint32_t>& pixels);

// True when every pixel of the window carries full alpha (or the window has no alpha bits).
bool opaque(xcb_connection_t* connection, xcb_window_t window, int width, int height);

} // namespace TestDisplay
