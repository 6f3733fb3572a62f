#pragma once
// The views each page of the editor must hold, in the order the layout lists them (depth-first,
// placed templates expanded), with origins relative to the parent view.

#include <string>
#include <vector>

namespace LayoutTest
{
struct ExpectedView
{
    int depth;
    std::string className;
    int x, y, width, height;
    std::string tag;   // control tag name, empty when none
    std::string label; // caption title, control bitmap or placed template
};

// "Main", "MainR", "Options", "About" and "Editor".
std::vector<ExpectedView> expectedViews(const std::string& page);

// Every bitmap the layout carries, with its PNG size (frames stacked vertically).
struct ExpectedBitmap
{
    const char* name;
    int width, height;
};
inline constexpr ExpectedBitmap kExpectedBitmaps[] = {
    {"Silver_for_Pedals", 96, 6048},
    {"Red", 32, 64},
    {"Transparent_Pedal_Switch_275x415", 290, 428},
    {"Brindlewave_V0030_Container", 741, 679},
    {"Brindlewave_V0030_About", 741, 679},
    {"medtoggleswitch", 42, 84},
    {"sslblue", 42, 3360},
    {"vsbackground", 32, 95},
    {"vshandle", 32, 15},
};
} // namespace LayoutTest
