// The layout resource as the editor uses it: loaded by name through the toolkit's UIDescription,
// its pages built into views, and each page drawn offscreen (the PNGs stay in the build folder
// for inspection: tests/gui/layout/page-*.png).

#include "expectedviews.h"

#include "layoutresource.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/conoffbutton.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/platform/offscreen.h"
#include "vstgui/lib/resourceregistry.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/uidescription/uiviewswitchcontainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace VSTGUI;
using LayoutTest::ExpectedView;
using LayoutTest::kExpectedBitmaps;

namespace
{
class QuietController : public IController
{
  public:
    void valueChanged(CControl*) override {}
};

// Is `view` an object of exactly the layout class `name` (not merely a base of it)?
bool hasClass(CView* view, const std::string& name)
{
    static const std::map<std::string, std::function<bool(CView*)>> checks = {
        {"CViewContainer", [](CView* v)
         { return dynamic_cast<CViewContainer*>(v) && !dynamic_cast<UIViewSwitchContainer*>(v); }},
        {"UIViewSwitchContainer",
         [](CView* v) { return dynamic_cast<UIViewSwitchContainer*>(v) != nullptr; }},
        {"CAnimKnob", [](CView* v) { return dynamic_cast<CAnimKnob*>(v) != nullptr; }},
        {"COnOffButton", [](CView* v) { return dynamic_cast<COnOffButton*>(v) != nullptr; }},
        {"CTextLabel", [](CView* v) { return dynamic_cast<CTextLabel*>(v) && !dynamic_cast<CTextEdit*>(v); }},
        {"CTextEdit", [](CView* v) { return dynamic_cast<CTextEdit*>(v) != nullptr; }},
        {"COptionMenu", [](CView* v) { return dynamic_cast<COptionMenu*>(v) != nullptr; }},
        {"CSegmentButton", [](CView* v) { return dynamic_cast<CSegmentButton*>(v) != nullptr; }},
    };
    auto it = checks.find(name);
    return it != checks.end() && it->second(view);
}

struct BuiltView
{
    int depth;
    CView* view;
};

// Depth-first, as the layout lists them; a switch container's pages are built on demand, so the
// walk does not enter it.
void walk(CView* view, int depth, std::vector<BuiltView>& out)
{
    auto* container = dynamic_cast<CViewContainer*>(view);
    if (!container || dynamic_cast<UIViewSwitchContainer*>(view))
        return;
    for (uint32_t i = 0; i < container->getNbViews(); ++i)
    {
        CView* child = container->getView(i);
        out.push_back({depth, child});
        walk(child, depth + 1, out);
    }
}

class LayoutThroughToolkit : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        VSTGUI::init(nullptr);
        const std::string_view bytes = Platform::pluginGuiLayoutResource();
        // The editor asks for the layout by name; the module's bytes are registered under it.
        ResourceRegistry::add("PluginGUI.uidesc", bytes.data(), bytes.size());
        description = new UIDescription(CResourceDescription("PLUGINGUI.UIDESC"));
        parsed = description->parse();
    }
    static void TearDownTestSuite()
    {
        description->forget();
        description = nullptr;
        ResourceRegistry::remove("PluginGUI.uidesc");
        VSTGUI::exit();
    }
    void SetUp() override { ASSERT_TRUE(parsed); }

    static int32_t tagOf(const std::string& name)
    {
        return name.empty() ? -1 : description->getTagForName(name.c_str());
    }

    static UIDescription* description;
    static bool parsed;
    QuietController controller;
};

UIDescription* LayoutThroughToolkit::description = nullptr;
bool LayoutThroughToolkit::parsed = false;

std::set<std::string> names(const std::list<const std::string*>& list)
{
    std::set<std::string> out;
    for (const std::string* s : list)
        out.insert(*s);
    return out;
}
} // namespace

TEST_F(LayoutThroughToolkit, YieldsExactlyTheTwentyControlTags)
{
    const std::map<std::string, int32_t> expected = {
        {"controlID::m_dVolume", 0},         {"controlID::m_dRate", 1},
        {"controlID::m_dDepth", 2},          {"controlID::m_dFeedback", 3},
        {"controlID::m_dWetDelay", 4},       {"controlID::m_uLFOType", 5},
        {"controlID::m_uInputChannel", 8},   {"controlID::m_dVolumeR", 10},
        {"controlID::m_dRateR", 11},         {"controlID::m_dDepthR", 12},
        {"controlID::m_dFeedbackR", 13},     {"controlID::m_dWetDelayR", 14},
        {"controlID::m_uVIEW", 29},          {"controlID::m_uOffOn", 39},
        {"controlID::m_uOutputChannel", 49}, {"XY_TRACKPAD", 131073},
        {"VECTOR_JOYSTICK", 131074},         {"PRESET_NAME", 131075},
        {"WRITE_PRESET_FILE", 131076},       {"SCALE_GUI_SIZE", 131077},
    };
    std::list<const std::string*> list;
    description->collectControlTagNames(list);
    std::map<std::string, int32_t> found;
    for (const std::string* name : list)
        found[*name] = description->getTagForName(name->c_str());
    EXPECT_EQ(list.size(), 20u);
    EXPECT_EQ(found, expected);
}

TEST_F(LayoutThroughToolkit, OffersTheEditorAndItsFourPages)
{
    std::list<const std::string*> list;
    description->collectTemplateViewNames(list);
    const std::set<std::string> templates = names(list);
    for (const char* name : {"Editor", "Main", "MainR", "Options", "About"})
        EXPECT_TRUE(templates.count(name)) << name;
    const UIAttributes* editor = description->getViewAttributes("Editor");
    ASSERT_NE(editor, nullptr);
    CPoint size;
    ASSERT_TRUE(editor->getPointAttribute("size", size));
    EXPECT_EQ(size, CPoint(741, 700));

    const UIAttributes* settings = description->getCustomAttributes("Settings");
    ASSERT_NE(settings, nullptr);
    int32_t knobAction = 0;
    EXPECT_TRUE(settings->getIntegerAttribute("KnobAction", knobAction));
    EXPECT_EQ(knobAction, 2);
}

TEST_F(LayoutThroughToolkit, DecodesEveryBitmapAtItsSize)
{
    for (const auto& c : kExpectedBitmaps)
    {
        CBitmap* bitmap = description->getBitmap(c.name);
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_EQ(bitmap->getWidth(), c.width) << c.name;
        EXPECT_EQ(bitmap->getHeight(), c.height) << c.name;
    }
}

TEST_F(LayoutThroughToolkit, BuildsEveryViewOfEveryPageWithItsClassPlaceAndTag)
{
    for (const char* page : {"Editor", "Main", "MainR", "Options", "About"})
    {
        SCOPED_TRACE(page);
        CView* root = description->createView(page, &controller);
        ASSERT_NE(root, nullptr);
        std::vector<BuiltView> built;
        walk(root, 1, built);
        const std::vector<ExpectedView> expected = LayoutTest::expectedViews(page);
        ASSERT_EQ(built.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const ExpectedView& e = expected[i];
            CView* v = built[i].view;
            SCOPED_TRACE("view " + std::to_string(i) + ": " + e.className + " " + e.label);
            EXPECT_EQ(built[i].depth, e.depth);
            EXPECT_TRUE(hasClass(v, e.className));
            const CRect& r = v->getViewSize();
            EXPECT_EQ(r.left, e.x);
            EXPECT_EQ(r.top, e.y);
            EXPECT_EQ(r.getWidth(), e.width);
            EXPECT_EQ(r.getHeight(), e.height);
            if (auto* control = dynamic_cast<CControl*>(v))
            {
                EXPECT_EQ(control->getTag(), tagOf(e.tag));
            }
            else
            {
                EXPECT_TRUE(e.tag.empty());
            }
            if (auto* label = dynamic_cast<CTextLabel*>(v); label && !dynamic_cast<COptionMenu*>(v))
            {
                EXPECT_EQ(label->getText(), e.label);
            }
            if (e.className == "CAnimKnob" || e.className == "COnOffButton")
            {
                EXPECT_EQ(v->getBackground(), description->getBitmap(e.label.c_str()));
            }
            if (auto* knob = dynamic_cast<CAnimKnob*>(v))
            {
                // 63 frames of 96 pixels: the knob shows one of 63 positions.
                EXPECT_EQ(knob->getHeightOfOneImage(), 96);
                EXPECT_EQ(knob->getNumSubPixmaps(), 63);
            }
        }
        root->forget();
    }
}

namespace
{
struct PageShot
{
    const char* name;
    int index;
};

double distance(const CColor& a, const CColor& b)
{
    return (std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue)) / (3.0 * 255);
}

// Pixels of a rectangle that are nearly black: text drawn there.
int darkPixels(CFrame* frame, int left, int top, int width, int height)
{
    int dark = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
        {
            CColor c;
            if (Offscreen::getPixel(frame, x, y, c) && c.red + c.green + c.blue < 150)
                ++dark;
        }
    return dark;
}
} // namespace

// Each page drawn through the toolkit as the editor shows it: background, knobs, captions and the
// switches on top. The PNGs are kept for a reader to look at.
TEST_F(LayoutThroughToolkit, EveryPageRendersOffscreen)
{
    const PageShot pages[] = {{"Main", 0}, {"MainR", 1}, {"Options", 2}, {"About", 3}};
    std::map<std::string, std::vector<CColor>> probes;
    std::map<std::string, int> rateCaptionInk;
    std::map<std::string, int> productNameInk;
    // Points: the bench outside the pedal, and a knob centre of the side pages.
    const CPoint points[] = {{60, 400}, {278, 145}};
    for (const PageShot& page : pages)
    {
        SCOPED_TRACE(page.name);
        auto* frame = new CFrame(CRect(0, 0, 741, 700), nullptr);
        ASSERT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
        CView* editor = description->createView("Editor", &controller);
        ASSERT_NE(editor, nullptr);
        frame->addView(editor);
        std::vector<BuiltView> top;
        walk(editor, 1, top);
        ASSERT_EQ(top.size(), 2u);
        auto* selector = dynamic_cast<CSegmentButton*>(top[1].view);
        auto* pager = dynamic_cast<UIViewSwitchContainer*>(top[0].view);
        ASSERT_TRUE(selector && pager);
        // A click on a segment: the value changes and the listeners hear of it.
        selector->setValue(static_cast<float>(page.index));
        selector->valueChanged();
        Offscreen::advanceTime(500); // past the 120 ms page animation
        EXPECT_EQ(pager->getCurrentViewIndex(), page.index);
        ASSERT_TRUE(Offscreen::redraw(frame));
        const std::string path = std::string(BRINDLE_TEST_OUTPUT_DIR) + "/page-" + page.name + ".png";
        EXPECT_TRUE(Offscreen::writePNG(frame, path.c_str())) << path;
        for (const CPoint& p : points)
        {
            CColor c;
            ASSERT_TRUE(Offscreen::getPixel(frame, static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), c));
            probes[page.name].push_back(c);
        }
        rateCaptionInk[page.name] = darkPixels(frame, 240, 87, 75, 15);
        productNameInk[page.name] = darkPixels(frame, 325, 134, 70, 26);
        // The strip below the pages is the editor's grey, the selector sits on it.
        CColor grey;
        ASSERT_TRUE(Offscreen::getPixel(frame, 100, 690, grey));
        EXPECT_LT(distance(grey, kGreyCColor), 0.02);
        frame->close();
    }
    // All pages share the bench; the knob centre is silver on the side pages and cream plate on
    // the options page (no knob there); only the about page names the product, on its own bitmap.
    EXPECT_LT(distance(probes["Main"][0], probes["About"][0]), 0.02);
    EXPECT_LT(distance(probes["Main"][1], probes["MainR"][1]), 0.02);
    EXPECT_GT(distance(probes["Main"][1], probes["Options"][1]), 0.05);
    EXPECT_GT(productNameInk["About"], 150);
    EXPECT_EQ(productNameInk["Options"], 0);
    EXPECT_EQ(productNameInk["Main"], 0);
    // The caption "Rate" is drawn in black over the light plate on the side pages only.
    EXPECT_GT(rateCaptionInk["Main"], 20);
    EXPECT_GT(rateCaptionInk["MainR"], 20);
    EXPECT_EQ(rateCaptionInk["Options"], 0);
}
