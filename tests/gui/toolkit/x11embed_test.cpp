// Frames embedded in real X11 windows, driven by the host tool's own run loop and plug-in frame
// as a host would drive them.
#include "hostplugframe.h"
#include "hostwindow.h"
#include "toolkittesthelpers.h"
#include "vstgui/lib/platform/x11frameconfig.h"
#include "vstgui/lib/platform/x11hostrunloop.h"
#include "xdisplay.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xkbcommon/xkbcommon-keysyms.h>

using namespace VSTGUI;
using namespace ToolkitTest;
using TestDisplay::displayAvailable;

namespace
{

std::unique_ptr<HostWindow> makeHostWindow(int w = 300, int h = 200)
{
    // The creation error text is reported through the expectation. A window is shown only if it
    // was created, and null is returned otherwise so the caller can assert.
    std::string error;
    auto window = HostWindow::create(w, h, "toolkit test", error);
    EXPECT_TRUE(window) << error;
    if (window)
        window->show();
    return window;
}

void* parentOf(const HostWindow& window)
{
    // An X window id is widened to a pointer because CFrame::open takes its parent as void*.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window.id()));
}

bool pixelIs(const HostWindow& host, xcb_window_t w, int x, int y, const CColor& expected)
{
    uint32_t rgb = 0;
    // A failed read counts as a mismatch.
    if (!host.pixel(w, x, y, rgb))
        return false;
    // The value is read as 0xRRGGBB, with alpha forced to 255; 0xff0000 becomes (255, 0, 0, 255),
    // which is then compared within colorNear's default tolerance of 2.
    const CColor c((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255);
    return colorNear(c, expected);
}

void sendButton(const HostWindow& host, xcb_window_t w, bool press, int x, int y)
{
    xcb_button_press_event_t e{};
    e.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    // Sends button 1 straight to the child window. A release carries the button-1 mask in its
    // state, since the button was down before it.
    e.detail = 1;
    e.event = w;
    // Coordinates are narrowed to the 16-bit fields of the X event.
    e.event_x = static_cast<int16_t>(x);
    e.event_y = static_cast<int16_t>(y);
    e.same_screen = 1;
    e.state = press ? 0 : XCB_BUTTON_MASK_1;
    xcb_send_event(host.connection(), false, w,
                   press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&e));
    // Flushing makes the event leave the connection before the run loop next polls.
    xcb_flush(host.connection());
}

void sendKey(const HostWindow& host, xcb_window_t w, xcb_keysym_t sym)
{
    // The keysym is mapped to its first keycode. If there is none, no event is sent, but the
    // lookup table is still freed.
    xcb_key_symbols_t* syms = xcb_key_symbols_alloc(host.connection());
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(syms, sym);
    if (codes && codes[0])
        for (bool press : {true, false})
        {
            xcb_key_press_event_t e{};
            e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
            e.detail = codes[0];
            e.event = w;
            e.same_screen = 1;
            xcb_send_event(host.connection(), false, w,
                           press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&e));
        }
    std::free(codes);
    xcb_key_symbols_free(syms);
    xcb_flush(host.connection());
}

// The _XEMBED_INFO words of a window (empty when it has none).
std::vector<uint32_t> xembedInfo(const HostWindow& host, xcb_window_t w)
{
    const char* name = "_XEMBED_INFO";
    // only_if_exists is set, so looking the atom up does not create it.
    auto* atom = xcb_intern_atom_reply(
        host.connection(), xcb_intern_atom(host.connection(), 1, std::strlen(name), name), nullptr);
    std::vector<uint32_t> words;
    if (!atom)
        return words;
    // long_length counts 32-bit units, so at most two words are read, and only a property of type
    // _XEMBED_INFO is accepted.
    auto* prop = xcb_get_property_reply(
        host.connection(), xcb_get_property(host.connection(), 0, w, atom->atom, atom->atom, 0, 2), nullptr);
    std::free(atom);
    if (prop && prop->format == 32)
    {
        auto* data = static_cast<uint32_t*>(xcb_get_property_value(prop));
        // The value length from xcb is in bytes, so dividing by 4 gives the word count.
        words.assign(data, data + xcb_get_property_value_length(prop) / 4);
    }
    std::free(prop);
    return words;
}

struct Geometry
{
    int x, y, width, height;
};

Geometry geometryOf(const HostWindow& host, xcb_window_t w)
{
    auto* g = xcb_get_geometry_reply(host.connection(), xcb_get_geometry(host.connection(), w), nullptr);
    // All four fields stay -1 when the geometry request fails; x and y are relative to the parent
    // window.
    Geometry out{-1, -1, -1, -1};
    if (g)
        out = {g->x, g->y, g->width, g->height};
    std::free(g);
    return out;
}

// A frame with a coloured background, opened in a host window on a run loop.
struct EmbeddedFrame
{
    // Builds a 120x80 frame whose full-size background container has the given colour. The result
    // of open is kept in opened instead of asserted, so each test decides what a failure means.
    EmbeddedFrame(HostWindow& window, IPlatformFrameConfig* config, const CColor& color)
        : frame(new CFrame(CRect(0, 0, 120, 80), &editor)),
          background(new CViewContainer(CRect(0, 0, 120, 80)))
    {
        background->setBackgroundColor(color);
        frame->addView(background);
        opened = frame->open(parentOf(window), PlatformType::kX11EmbedWindowID, config);
    }
    TestEditor editor;
    CFrame* frame;
    CViewContainer* background;
    bool opened;
};

} // namespace

TEST(X11Embedding, DrawsTakesInputAndLeavesNothingRegisteredAfterClose)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    auto host = makeHostWindow();
    ASSERT_TRUE(host);
    VSTGUI::X11::HostRunLoop runLoop;
    HostPlugFrame plugFrame(&runLoop, nullptr);
    X11::FrameConfig config;
    config.plugFrame = &plugFrame; // the run loop is found through the plug-in frame
    int ticks = 0;
    // Period 20 ms with immediate start: the timer runs before it has a frame and must move onto
    // the frame's loop once setFrame is called.
    auto timer = VSTGUI::owned(new CVSTGUITimer([&](CVSTGUITimer*) { ++ticks; }, 20, true));

    EmbeddedFrame embedded(*host, &config, kRedCColor);
    ASSERT_TRUE(embedded.opened);
    CFrame* frame = embedded.frame;
    timer->setFrame(frame);
    // The one event handler is the watch on the X connection.
    EXPECT_EQ(runLoop.eventHandlerCount(), 1u) << "the X connection is watched";
    EXPECT_EQ(runLoop.timerCount(), 1u) << "a timer started before it had a frame joins the frame's loop";
    auto* button = new COnOffButton(CRect(10, 10, 40, 40));
    frame->addView(button);

    // Exactly one child window is expected inside the host's window; it is the frame's window, at
    // (0, 0) with the frame's size.
    const auto kids = host->children();
    ASSERT_EQ(kids.size(), 1u) << "one child window inside the host's window";
    const xcb_window_t child = kids[0];
    const Geometry g = geometryOf(*host, child);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 120);
    EXPECT_EQ(g.height, 80);
    EXPECT_EQ(xembedInfo(*host, child), (std::vector<uint32_t>{0, 1})) << "XEmbed version 0, mapped";
    // runUntil polls its condition while running the loop, for up to 3000 ms.
    EXPECT_TRUE(runLoop.runUntil([&] { return pixelIs(*host, child, 100, 60, kRedCColor); }, 3000))
        << "painted";
    EXPECT_TRUE(runLoop.runUntil([&] { return ticks >= 3; }, 3000)) << "the timer ticks on the host's loop";

    sendButton(*host, child, true, 20, 20);
    sendButton(*host, child, false, 20, 20);
    EXPECT_TRUE(runLoop.runUntil([&] { return button->getValue() == 1.f; }, 3000))
        << "click toggled the button";
    // The button is given focus first, so the Return key reaches it.
    frame->setFocusView(button);
    sendKey(*host, child, XKB_KEY_Return);
    EXPECT_TRUE(runLoop.runUntil([&] { return button->getValue() == 0.f; }, 3000))
        << "Return toggled it back";

    frame->setSize(200, 150);
    // The child window is resized asynchronously, so its width is polled until it reaches 200.
    EXPECT_TRUE(runLoop.runUntil([&] { return geometryOf(*host, child).width == 200; }, 1000));
    EXPECT_EQ(geometryOf(*host, child).height, 150);

    frame->close();
    // Closing the frame must unregister both its connection watch and its timer from the loop.
    EXPECT_EQ(runLoop.eventHandlerCount(), 0u);
    EXPECT_EQ(runLoop.timerCount(), 0u);
    const int ticksAtClose = ticks;
    runLoop.runFor(100);
    EXPECT_EQ(ticks, ticksAtClose) << "a closed frame's timer no longer fires";
    EXPECT_TRUE(host->children().empty()) << "the child window is destroyed";
}

TEST(X11Embedding, TwoFramesOnTwoRunLoopsAreIndependent)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    auto hostA = makeHostWindow(), hostB = makeHostWindow();
    ASSERT_TRUE(hostA && hostB);
    VSTGUI::X11::HostRunLoop loopA, loopB;
    X11::FrameConfig configA, configB;
    configA.runLoop = &loopA;
    configB.runLoop = &loopB;
    EmbeddedFrame a(*hostA, &configA, kRedCColor);
    EmbeddedFrame b(*hostB, &configB, kBlueCColor);
    ASSERT_TRUE(a.opened && b.opened);
    int ticksA = 0, ticksB = 0;
    // Both timers are created stopped with a 10 ms period, and start only after each is bound to
    // its frame.
    auto timerA = VSTGUI::owned(new CVSTGUITimer([&](CVSTGUITimer*) { ++ticksA; }, 10, false));
    auto timerB = VSTGUI::owned(new CVSTGUITimer([&](CVSTGUITimer*) { ++ticksB; }, 10, false));
    timerA->setFrame(a.frame);
    timerB->setFrame(b.frame);
    timerA->start();
    timerB->start();
    EXPECT_EQ(loopA.timerCount(), 1u);
    EXPECT_EQ(loopB.timerCount(), 1u) << "the second frame did not take the first one's timer";

    // Only loop A runs for 100 ms, so B's timer must not fire yet.
    loopA.runFor(100);
    EXPECT_GT(ticksA, 2);
    EXPECT_EQ(ticksB, 0) << "frame B's timer runs only on B's loop";
    loopB.runFor(100);
    EXPECT_GT(ticksB, 2);

    timerA->stop();
    // A's timer is stopped before A closes; B must keep its handler and its timer.
    a.frame->close();
    EXPECT_EQ(loopA.eventHandlerCount() + loopA.timerCount(), 0u) << "nothing of A left on A's loop";
    EXPECT_EQ(loopB.eventHandlerCount(), 1u);
    EXPECT_EQ(loopB.timerCount(), 1u) << "closing A left B's registrations alone";
    const int before = ticksB;
    // at(0) throws if B's host has no child window, instead of reading out of range.
    const xcb_window_t childB = hostB->children().at(0);
    EXPECT_TRUE(loopB.runUntil([&] { return pixelIs(*hostB, childB, 60, 40, kBlueCColor); }, 3000));
    b.background->setBackgroundColor(kGreenCColor);
    // invalid() marks the container dirty; the new colour must appear through loop B alone.
    b.background->invalid();
    EXPECT_TRUE(loopB.runUntil([&] { return pixelIs(*hostB, childB, 60, 40, kGreenCColor); }, 3000))
        << "B still draws";
    loopB.runFor(60);
    EXPECT_GT(ticksB, before) << "B still ticks";
    timerB->stop();
    b.frame->close();
    EXPECT_EQ(loopB.eventHandlerCount() + loopB.timerCount(), 0u);
}

TEST(X11Embedding, WithoutARunLoopStillDrawsAndSaysWhy)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    auto host = makeHostWindow();
    ASSERT_TRUE(host);
    // A plug-in frame that offers no run loop.
    HostPlugFrame frameWithoutLoop(nullptr, nullptr);
    X11::FrameConfig empty, noLoop;
    noLoop.plugFrame = &frameWithoutLoop;
    // Three ways to reach open without a run loop: no config at all, a config with neither field
    // set, and a plug-in frame that has no loop.
    const struct
    {
        const char* what;
        IPlatformFrameConfig* config;
    } cases[] = {{"no config (setFrame never called)", nullptr},
                 {"config with neither", &empty},
                 {"plug-in frame without IRunLoop", &noLoop}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Only the stderr written while the frame opens is captured.
        testing::internal::CaptureStderr();
        EmbeddedFrame embedded(*host, c.config, kBlueCColor);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(embedded.opened);
        EXPECT_NE(said.find("no Steinberg::Linux::IRunLoop"), std::string::npos) << said;
        // Exactly one newline means the warning is a single line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line";
        // Without a loop the frame fires no timers, but it still draws.
        EXPECT_FALSE(embedded.frame->firesTimers());
        const auto kids = host->children();
        ASSERT_EQ(kids.size(), 1u);
        EXPECT_TRUE(pixelIs(*host, kids[0], 60, 40, kBlueCColor)) << "drawn at open";
        embedded.background->setBackgroundColor(kGreenCColor);
        embedded.background->invalid();
        // With no loop to defer to, the invalidation is checked immediately, without running
        // anything.
        EXPECT_TRUE(pixelIs(*host, kids[0], 60, 40, kGreenCColor)) << "an invalidation is drawn at once";
        embedded.frame->close();
        // sync waits for the X server to process the destroyed child before the next case counts
        // children.
        host->sync();
    }
}

namespace
{
// Closes its frame when clicked, as an editor whose host window goes away on a click would.
class ClosingView : public CView
{
  public:
    explicit ClosingView(const CRect& size) : CView(size) {}
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        ++clicks;
        // Closes the frame from inside its own mouse-down handler.
        if (CFrame* frame = getFrame())
            frame->close();
        return kMouseEventHandled;
    }
    // inline static gives one shared counter; the test resets it before clicking.
    static inline int clicks = 0;
};
} // namespace

// The frame closes inside its own event handling while more events wait on its connection: the
// event loop stops there instead of reading the connection that closed with it.
TEST(X11Embedding, AFrameClosedByItsOwnEventStopsItsEventLoop)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    auto host = makeHostWindow();
    ASSERT_TRUE(host);
    VSTGUI::X11::HostRunLoop runLoop;
    X11::FrameConfig config;
    config.runLoop = &runLoop;
    EmbeddedFrame embedded(*host, &config, kGreenCColor);
    ASSERT_TRUE(embedded.opened);
    embedded.frame->addView(new ClosingView(CRect(0, 0, 120, 80)));
    const auto kids = host->children();
    ASSERT_EQ(kids.size(), 1u);
    ClosingView::clicks = 0;
    // Three full clicks are queued before the loop runs; only the first may reach the view.
    for (int i = 0; i < 3; ++i)
    {
        sendButton(*host, kids[0], true, 20, 20);
        sendButton(*host, kids[0], false, 20, 20);
    }
    // The frame's handler is gone once it has closed itself from within the first click.
    EXPECT_TRUE(runLoop.runUntil([&] { return runLoop.eventHandlerCount() == 0; }, 3000));
    // Running the loop a further 100 ms shows that the queued events are not delivered afterwards.
    runLoop.runFor(100);
    EXPECT_EQ(ClosingView::clicks, 1);
    EXPECT_TRUE(host->children().empty());
}

TEST(X11Embedding, OpenFailsWithoutAParentWindow)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 50, 50), &editor);
    VSTGUI::X11::HostRunLoop runLoop;
    X11::FrameConfig config;
    config.runLoop = &runLoop;
    // Opening with a null parent must fail.
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kX11EmbedWindowID, &config)) << "no parent";
    // A window id that the test expects no window to have must also fail to open.
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(0x7fffffff)),
                             PlatformType::kX11EmbedWindowID, &config))
        << "no such parent window";
    // Neither failed open leaves anything registered on the loop.
    EXPECT_EQ(runLoop.eventHandlerCount(), 0u);
    // The frame was never opened, so it is released with forget, not close.
    frame->forget();
}

TEST(X11Embedding, PageSwitchFadesInOverTheAnimationTime)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    const std::string xml = readFile(fixturePath("small.uidesc"));
    auto desc = VSTGUI::owned(new UIDescription(xml.data(), xml.size()));
    ASSERT_TRUE(desc->parse());
    auto host = makeHostWindow();
    ASSERT_TRUE(host);
    VSTGUI::X11::HostRunLoop runLoop;
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 200, 120), &editor);
    X11::FrameConfig config;
    config.runLoop = &runLoop;
    ASSERT_TRUE(frame->open(parentOf(*host), PlatformType::kX11EmbedWindowID, &config));
    CView* view = desc->createView("Editor", nullptr);
    ASSERT_NE(view, nullptr);
    frame->addView(view);
    auto* switcher = dynamic_cast<UIViewSwitchContainer*>(view->asViewContainer()->getView(0));
    ASSERT_NE(switcher, nullptr);
    // The first page is set when the view joins the frame, with no fade.
    EXPECT_FALSE(switcher->isAnimating()) << "the first page appears at once";

    const auto start = std::chrono::steady_clock::now();
    switcher->setCurrentViewIndex(1);
    ASSERT_TRUE(switcher->isAnimating());
    // The fade's timer sits on this frame's loop.
    EXPECT_EQ(runLoop.timerCount(), 1u) << "the fade runs on this frame's loop";
    // Right after the switch, the new page is still partly transparent.
    EXPECT_LT(switcher->getView(0)->getAlphaValue(), 1.f);
    EXPECT_TRUE(runLoop.runUntil([&] { return !switcher->isAnimating(); }, 2000));
    // A lower bound of 100 ms leaves slack under the layout's 120 ms animation time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
        << "about the layout's 120 ms";
    EXPECT_FLOAT_EQ(switcher->getView(0)->getAlphaValue(), 1.f);
    frame->close();
    // Closing removes the frame's timer from the loop.
    EXPECT_EQ(runLoop.timerCount(), 0u);
}
