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
} // namespace LayoutTest
