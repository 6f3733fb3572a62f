// The LV2 editor in a lilv + suil host: it opens inside the host's window at the editor's size, follows
// port events on every page, reports a drag as port writes between touch begin and end, keeps two
// instances apart, leaves its page and size with the plug-in instance (for the next UI and in the
// saved state), and 200 open/close cycles leave nothing behind.
#include "lv2uiplugin.h"
#include "lv2uisession.h"
#include "xdisplay.h"
#include "xvisuals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <string>

using namespace Lv2UiTest;

namespace
{
// Window pixels of the layout at 100 %: the Rate knob (the first knob of the Left and of the Right
// page) and the page segments.
constexpr int kKnobX = 277, kKnobY = 143, kKnobArea = 60;
constexpr int kSegmentY = 690, kRightSegmentX = 314;

std::vector<uint32_t> knobPixels(UiSession& s)
{
    return s.capture(kKnobX - kKnobArea / 2, kKnobY - kKnobArea / 2, kKnobArea, kKnobArea);
}

size_t openDescriptors()
{
    size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

class Lv2UiHost : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!TestDisplay::displayAvailable())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(bundle().plugin) << "lilv finds the plug-in in " << BRINDLE_LV2_BUNDLE;
        ASSERT_FALSE(bundle().uiBinaryPath.empty()) << "the plug-in names its UI";
    }
};

TEST_F(Lv2UiHost, OpensFollowsPortEventsReportsDragsAndCloses)
{
    const uint32_t rate = bundle().portIndex("rate");
    const uint32_t rateR = bundle().portIndex("rate_r");
    {
        UiSession s;
        ASSERT_TRUE(s.isOpen());
        const std::vector<xcb_window_t> children = s.window->children();
        EXPECT_NE(std::find(children.begin(), children.end(), s.widget()), children.end())
            << "the widget is the editor's window inside the host's";
        EXPECT_EQ(s.resizedWidth, 741);
        EXPECT_EQ(s.resizedHeight, 700);

        // A port event moves the knob.
        s.portEvent(rate, 0.02f);
        s.idleFor(300);
        const std::vector<uint32_t> low = knobPixels(s);
        s.portEvent(rate, 2.0f);
        s.idleFor(300);
        EXPECT_NE(knobPixels(s), low) << "the Rate knob moved";

        // A drag upwards from the bottom of the range: touch begin, writes of a higher Rate, touch end,
        // in that order.
        s.portEvent(rate, 0.02f);
        s.idleFor(200);
        s.events.clear();
        ASSERT_TRUE(s.drag(kKnobX, kKnobY, kKnobX, kKnobY - 60));
        ASSERT_GE(s.events.size(), 3u);
        EXPECT_EQ(s.events.front().kind, HostEvent::TouchBegin);
        EXPECT_EQ(s.events.front().port, rate);
        EXPECT_EQ(s.events.back().kind, HostEvent::TouchEnd);
        EXPECT_EQ(s.events.back().port, rate);
        for (size_t i = 1; i + 1 < s.events.size(); ++i)
        {
            EXPECT_EQ(s.events[i].kind, HostEvent::Write) << "event " << i;
            EXPECT_EQ(s.events[i].port, rate) << "event " << i;
            EXPECT_GT(s.events[i].value, 0.02f) << "event " << i;
        }

        // On the Right page its knob follows its own port.
        ASSERT_TRUE(s.click(kRightSegmentX, kSegmentY));
        s.idleFor(500);
        s.portEvent(rateR, 0.02f);
        s.idleFor(300);
        const std::vector<uint32_t> lowR = knobPixels(s);
        s.portEvent(rateR, 2.0f);
        s.idleFor(300);
        EXPECT_NE(knobPixels(s), lowR) << "the right side's Rate knob moved";
    }
}

TEST_F(Lv2UiHost, TwoUisAreIndependent)
{
    const uint32_t rate = bundle().portIndex("rate");
    UiSession a;
    UiSession b;
    ASSERT_TRUE(a.isOpen() && b.isOpen());
    a.portEvent(rate, 0.02f);
    b.portEvent(rate, 0.02f);
    a.idleFor(200);
    b.idleFor(200);
    const std::vector<uint32_t> before = knobPixels(b);
    a.portEvent(rate, 2.0f);
    a.idleFor(200);
    b.idleFor(200);
    EXPECT_EQ(knobPixels(b), before) << "a port event of one UI moved the other's knob";
    EXPECT_NE(knobPixels(a), before);
}

// The "Options" segment and, on that page, the GUI size menu and its "Large" entry (window pixels at
// 100 %), and the editor's size at Large (125 %).
constexpr int kOptionsSegmentX = 376;
constexpr int kMenuX = 370, kGuiSizeMenuBottom = 190, kMenuEntryHeight = 18;
constexpr int kLargeWidth = 926, kLargeHeight = 875;

std::vector<uint32_t> wholeWindow(UiSession& s)
{
    return s.capture(0, 0, s.window->width(), s.window->height());
}

// A new UI asks the plug-in for the page and size; the answer comes with the next runs.
void openAndSettle(UiSession& s)
{
    ASSERT_TRUE(s.isOpen());
    s.idleFor(600);
}

// Idles until the window shows `expected` (a slow run, under a sanitizer, draws later); true if it did.
bool settlesTo(UiSession& s, const std::vector<uint32_t>& expected, int milliseconds = 15000)
{
    for (int waited = 0; waited < milliseconds; waited += 100)
    {
        if (s.resizedWidth == kLargeWidth && wholeWindow(s) == expected)
            return true;
        s.idleFor(100);
    }
    return false;
}

TEST_F(Lv2UiHost, PageAndSizeStayWithThePluginInstance)
{
    PluginInstance plugin;
    ASSERT_TRUE(plugin.isOpen());
    std::vector<uint32_t> optionsLarge;
    {
        UiSession first(&plugin);
        openAndSettle(first);
        EXPECT_EQ(first.resizedWidth, 741) << "a new instance opens at Normal";
        ASSERT_TRUE(first.click(kOptionsSegmentX, kSegmentY));
        first.idleFor(400);
        ASSERT_TRUE(first.click(kMenuX, kGuiSizeMenuBottom - 10));
        first.idleFor(400);
        ASSERT_TRUE(
            first.click(kMenuX, kGuiSizeMenuBottom + 1 + 4 * kMenuEntryHeight + kMenuEntryHeight / 2));
        first.idleFor(600);
        ASSERT_EQ(first.resizedWidth, kLargeWidth);
        ASSERT_EQ(first.resizedHeight, kLargeHeight);
        // Two equal pictures in a row, not of one colour: the editor has drawn everything at the new size.
        auto drawn = [](const std::vector<uint32_t>& picture) {
            return std::adjacent_find(picture.begin(), picture.end(), std::not_equal_to<>()) != picture.end();
        };
        for (int waited = 0; waited < 15000 && (!drawn(optionsLarge) || optionsLarge != wholeWindow(first));
             waited += 200)
        {
            optionsLarge = wholeWindow(first);
            first.idleFor(200);
        }
        ASSERT_TRUE(drawn(optionsLarge));
        ASSERT_EQ(optionsLarge, wholeWindow(first));
    }

    // A new UI on the same instance: the Options page at Large.
    {
        UiSession second(&plugin);
        openAndSettle(second);
        EXPECT_EQ(second.resizedWidth, kLargeWidth);
        EXPECT_EQ(second.resizedHeight, kLargeHeight);
        EXPECT_TRUE(settlesTo(second, optionsLarge)) << "the Options page, drawn as the first UI left it";
    }

    // The state a host saves, restored into a new instance: its first UI opens the same way.
    LilvState* state = plugin.saveState();
    ASSERT_NE(state, nullptr);
    PluginInstance restored;
    restored.restoreState(state);
    lilv_state_free(state);
    UiSession third(&restored);
    openAndSettle(third);
    EXPECT_EQ(third.resizedWidth, kLargeWidth);
    EXPECT_EQ(third.resizedHeight, kLargeHeight);
    EXPECT_TRUE(settlesTo(third, optionsLarge));
}

TEST_F(Lv2UiHost, OpenCloseCyclesLeaveNothingBehind)
{
    constexpr int kCycles = 200;
    constexpr int kWarmUp = 20;
    size_t residentAfterWarmUp = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        {
            UiSession s;
            ASSERT_TRUE(s.isOpen()) << "cycle " << cycle;
            s.idleFor(1);
            s.closeUi();
            ASSERT_TRUE(s.window->children().empty()) << "cycle " << cycle << ": the editor's window stayed";
        }
        if (cycle + 1 == kWarmUp)
            residentAfterWarmUp = residentBytes();
    }
    const size_t growth = residentBytes() > residentAfterWarmUp ? residentBytes() - residentAfterWarmUp : 0;
    std::printf("lv2 ui cycles: %d, resident growth after %d: %zu KiB\n", kCycles, kWarmUp, growth / 1024);
    EXPECT_LT(growth, size_t{8} << 20);
}

// GTK 3 and Qt 5 hosts (jalv.gtk3, jalv.qt5) hand a parent of another visual than the root's, often
// a 32-bit ARGB one: the UI opens in each, draws and takes a click.
TEST_F(Lv2UiHost, OpensDrawsAndTakesAClickInParentsOfEveryVisual)
{
    int offset = -10;
    for (const TestDisplay::ParentVisual& visual : TestDisplay::parentVisuals())
    {
        SCOPED_TRACE(visual.name);
        // One visual's failure does not hide the others'.
        [&]
        {
            ASSERT_NE(visual.id, 0u) << "the screen offers no " << visual.name << " (see xdpyinfo)";
            UiSession s(visual.id);
            ASSERT_TRUE(s.window);
            ASSERT_TRUE(s.isOpen()) << "instantiate failed";
            const std::vector<xcb_window_t> children = s.window->children();
            EXPECT_NE(std::find(children.begin(), children.end(), s.widget()), children.end());
            EXPECT_EQ(TestDisplay::visualOf(s.window->connection(), s.widget()), visual.id);
            s.idleFor(300);
            const std::vector<uint32_t> leftPage = s.capture(0, 0, 741, 700);
            EXPECT_GT(TestDisplay::distinctColours(leftPage), 500u);
            EXPECT_TRUE(TestDisplay::opaque(s.window->connection(), s.widget(), 741, 700))
                << "the editor lets what is behind it through";
            // Each time a little further: xdotool waits for the pointer to move.
            ASSERT_TRUE(s.click(kRightSegmentX + (offset += 5), kSegmentY));
            s.idleFor(600);
            EXPECT_NE(s.capture(0, 0, 741, 700), leftPage) << "the click switched the page";
        }();
    }
}

// A parent the UI cannot open in: instantiate answers NULL, the UI's connection is closed, and the
// host opens the next UI as usual.
TEST_F(Lv2UiHost, AParentItCannotOpenInIsRefusedAndTheHostGoesOn)
{
    { // the bundle's libraries and the display's first connections are there before counting
        UiSession warmUp;
        ASSERT_TRUE(warmUp.isOpen());
    }
    xcb_connection_t* host = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(host));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(host)).data;
    const xcb_window_t inputOnly = xcb_generate_id(host);
    xcb_create_window(host, 0, inputOnly, screen->root, 0, 0, 741, 700, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    std::free(xcb_get_input_focus_reply(host, xcb_get_input_focus(host), nullptr));
    const struct
    {
        const char* what;
        xcb_window_t parent;
    } parents[] = {{"no such window", 0x7ffffff0u}, {"an input-only window", inputOnly}};
    for (const auto& p : parents)
    {
        SCOPED_TRACE(p.what);
        const size_t descriptors = openDescriptors();
        {
            UiSession s(0, p.parent);
            EXPECT_FALSE(s.isOpen());
            EXPECT_TRUE(s.window->children().empty());
        }
        EXPECT_EQ(openDescriptors(), descriptors) << "a connection or file stayed open";
    }
    UiSession next;
    EXPECT_TRUE(next.isOpen());
    next.idleFor(300);
    EXPECT_GT(TestDisplay::distinctColours(next.capture(0, 0, 741, 700)), 500u);
    xcb_destroy_window(host, inputOnly);
    xcb_disconnect(host);
}

} // namespace
