/*
 * Builds, for each page name, the flat list of views the resolved layout must produce, in the
 * order the resolver emits them, because the test compares the two lists index by index. Each
 * reusable assembly returns a depth-1 container followed by its depth-2 children, whose origins
 * are relative to that container. Main and MainR share one builder that differs only in container
 * names, a tag suffix and the corner caption, while Options and About reuse the same assemblies.
 */
#include "expectedviews.h"

namespace LayoutTest
{
namespace
{
using Views = std::vector<ExpectedView>;

// Appends copies in their original order, which matters because the comparison is positional.
void add(Views& v, const Views& more)
{
    v.insert(v.end(), more.begin(), more.end());
}

Views redAssembly(int x, int y, const std::string& name)
{
    return {{1, "CViewContainer", x, y, 75, 53, "", name},
            {2, "COnOffButton", 20, 2, 32, 32, "controlID::m_uOffOn", "Red"},
            {2, "CTextLabel", 0, 36, 75, 15, "", "On/Off"}};
}

// The caption sits 15 high at 15, 2 inside the 104x105 box; only Options passes 80 as its width,
// for the longer Wet Delay captions.
Views knobAssembly(int x, int y, const std::string& name, const std::string& caption, const std::string& tag,
                   int captionWidth = 75)
{
    return {{1, "CViewContainer", x, y, 104, 105, "", name},
            {2, "CTextLabel", 15, 2, captionWidth, 15, "", caption},
            {2, "CAnimKnob", 5, 12, 96, 96, tag, "Silver_for_Pedals"}};
}

Views pedalAssembly(const std::string& name)
{
    return {{1, "CViewContainer", 216, 375, 300, 232, "", name},
            {2, "COnOffButton", 5, 5, 290, 214, "controlID::m_uOffOn", "Transparent_Pedal_Switch_275x415"}};
}

ExpectedView valueField(int x, int y, const std::string& tag)
{
    return {1, "CTextEdit", x, y, 75, 15, tag, "1234.56"};
}

ExpectedView caption(int x, int y, int w, const std::string& title)
{
    return {1, "CTextLabel", x, y, w, 16, "", title};
}

ExpectedView menu(int y, const std::string& tag)
{
    return {1, "COptionMenu", 340, y, 60, 20, tag, "SEL 1"};
}

Views sidePage(bool right)
{
    // On the right page s is "R", so "controlID::m_dRate" becomes "controlID::m_dRateR"; on the
    // left page it adds nothing.
    const std::string s = right ? "R" : "";
    Views v;
    add(v, redAssembly(330, 60, right ? "Tslr 2-StateSwitchGroup 2" : "Tslr 2-StateSwitchGroup 0"));
    add(v, knobAssembly(225, 85, right ? "Tslr KnobGroup 2" : "Tslr KnobGroup 0", "Rate",
                        "controlID::m_dRate" + s));
    add(v, knobAssembly(395, 85, right ? "User ViewContainer3" : "Knob Assembly0", "Depth",
                        "controlID::m_dDepth" + s));
    add(v, knobAssembly(225, 215, right ? "User ViewContainer4" : "Knob Assembly1", "Feedback",
                        "controlID::m_dFeedback" + s));
    add(v, knobAssembly(395, 215, right ? "User ViewContainer5" : "Knob Assembly2", "Volume",
                        "controlID::m_dVolume" + s));
    // Only Rate, Depth and Feedback get a value field, each placed 15 right of and 100 below its
    // knob box, e.g. 225 + 15 = 240 and 85 + 100 = 185.
    v.push_back(valueField(240, 185, "controlID::m_dRate" + s));
    v.push_back(valueField(410, 185, "controlID::m_dDepth" + s));
    v.push_back(valueField(240, 315, "controlID::m_dFeedback" + s));
    add(v, pedalAssembly(right ? "User ViewContainer 2" : "User ViewContainer 0"));
    // The channel caption comes last: "L", 20 wide at 205, 75 on the left page, or "R", 100 wide
    // at 450, 75 on the right.
    v.push_back(right ? caption(450, 75, 100, "R") : caption(205, 75, 20, "L"));
    return v;
}

Views optionsPage()
{
    Views v = redAssembly(330, 60, "RedAssembly 0");
    v.push_back(caption(195, 125, 100, "Options"));
    v.push_back(caption(225, 170, 100, "GUI Size"));
    v.push_back(caption(225, 210, 100, "Input"));
    v.push_back(caption(220, 250, 100, "LFO Type"));
    v.push_back(caption(220, 290, 100, "Output"));
    v.push_back(menu(170, "SCALE_GUI_SIZE"));
    v.push_back(menu(210, "controlID::m_uInputChannel"));
    v.push_back(menu(250, "controlID::m_uLFOType"));
    v.push_back(menu(290, "controlID::m_uOutputChannel"));
    add(v, knobAssembly(425, 80, "Knob Assembly3", "Wet Delay L", "controlID::m_dWetDelay", 80));
    v.push_back(valueField(440, 180, "controlID::m_dWetDelay"));
    add(v, knobAssembly(425, 210, "Knob Assembly4", "Wet Delay R", "controlID::m_dWetDelayR", 80));
    v.push_back(valueField(440, 310, "controlID::m_dWetDelayR"));
    add(v, pedalAssembly("Transparent Assembly0"));
    return v;
}
} // namespace

// Page names match exactly and case-sensitively; any other name gives an empty list, the same as
// resolving an unknown template.
std::vector<ExpectedView> expectedViews(const std::string& page)
{
    if (page == "Main")
        return sidePage(false);
    if (page == "MainR")
        return sidePage(true);
    if (page == "Options")
        return optionsPage();
    if (page == "About")
    {
        Views v = redAssembly(330, 60, "RedAssembly 1");
        add(v, pedalAssembly("Transparent Assembly1"));
        return v;
    }
    // The switch container's template is not expanded, so Editor holds just two depth-1 views; the
    // segment button's empty label means its label goes unchecked.
    if (page == "Editor")
        return {{1, "UIViewSwitchContainer", 0, 0, 741, 679, "", "UISwitchView 0"},
                {1, "CSegmentButton", 220, 680, 250, 20, "controlID::m_uVIEW", ""}};
    return {};
}
} // namespace LayoutTest
