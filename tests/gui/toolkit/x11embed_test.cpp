// A frame embedded in a real X11 window, driven by a run loop of our own as a host would.
#include "toolkittesthelpers.h"
#include "vstgui/lib/platform/x11frameconfig.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pluginterfaces/gui/iplugview.h>
#include <poll.h>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xkbcommon/xkbcommon-keysyms.h>

using namespace VSTGUI;
using namespace ToolkitTest;
using namespace Steinberg;

namespace
{

bool sameIID(const TUID a, const TUID b)
{
    return std::memcmp(a, b, sizeof(TUID)) == 0;
}

// The host side: a run loop and a plug-in frame that offers it.
class TestRunLoop : public Linux::IRunLoop, public IPlugFrame
{
  public:
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* h, Linux::FileDescriptor fd) override
    {
        if (!h || handlers.count(h))
            return kInvalidArgument;
        h->addRef();
        handlers[h] = fd;
        return kResultOk;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* h) override
    {
        auto it = handlers.find(h);
        if (it == handlers.end())
            return kInvalidArgument;
        handlers.erase(it);
        h->release();
        return kResultOk;
    }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* h, Linux::TimerInterval ms) override
    {
        if (!h || timers.count(h))
            return kInvalidArgument;
        h->addRef();
        timers[h] = {ms, now() + ms};
        return kResultOk;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* h) override
    {
        auto it = timers.find(h);
        if (it == timers.end())
            return kInvalidArgument;
        timers.erase(it);
        h->release();
        return kResultOk;
    }
    tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override { return kResultOk; }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (sameIID(iid, Linux::IRunLoop_iid))
            *obj = static_cast<Linux::IRunLoop*>(this);
        else if (sameIID(iid, IPlugFrame_iid) || sameIID(iid, FUnknown_iid))
            *obj = static_cast<IPlugFrame*>(this);
        else
        {
            *obj = nullptr;
            return kNoInterface;
        }
        addRef();
        return kResultOk;
    }
    uint32 PLUGIN_API addRef() override { return ++refs; }
    uint32 PLUGIN_API release() override { return --refs; }

    // Runs one round of the loop: readable descriptors, then due timers.
    void runOnce(int timeoutMs)
    {
        std::vector<pollfd> fds;
        std::vector<Linux::IEventHandler*> hs;
        for (auto& h : handlers)
        {
            fds.push_back({h.second, POLLIN, 0});
            hs.push_back(h.first);
        }
        if (poll(fds.data(), fds.size(), timeoutMs) > 0)
            for (size_t i = 0; i < fds.size(); ++i)
                if ((fds[i].revents & POLLIN) && handlers.count(hs[i]))
                    hs[i]->onFDIsSet(fds[i].fd);
        auto copy = timers;
        for (auto& t : copy)
            if (timers.count(t.first) && now() >= t.second.due)
            {
                timers[t.first].due = now() + t.second.period;
                t.first->onTimer();
            }
    }
    template <class Pred> bool runUntil(Pred done, int maxMs = 3000)
    {
        const auto end = now() + static_cast<uint64_t>(maxMs);
        while (!done() && now() < end)
            runOnce(10);
        return done();
    }
    static uint64_t now()
    {
        using namespace std::chrono;
        return static_cast<uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    struct Timer
    {
        uint64_t period;
        uint64_t due;
    };
    std::map<Linux::IEventHandler*, int> handlers;
    std::map<Linux::ITimerHandler*, Timer> timers;
    uint32 refs{1};
};

// Xvfb resets when its last client leaves, and refuses connections meanwhile; a host always
// keeps its connection, so the tests keep one open for the whole run as well.
bool displayAvailable()
{
    if (!std::getenv("DISPLAY"))
        return false;
    static std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> keepAlive(nullptr, xcb_disconnect);
    // A server that is just resetting after the previous test process refuses for a moment.
    for (int attempt = 0; attempt < 30 && !keepAlive; ++attempt)
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(c))
            keepAlive.reset(c);
        else
        {
            xcb_disconnect(c);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    return keepAlive != nullptr;
}

// The host's own X connection and the window it hands to the plug-in.
struct HostWindow
{
    HostWindow()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        const uint32_t values[] = {screen->white_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection, window);
        // A round trip: the window exists on the server before anyone else looks for it.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    ~HostWindow()
    {
        if (window)
            xcb_destroy_window(connection, window);
        xcb_disconnect(connection);
    }
    std::vector<xcb_window_t> children()
    {
        std::vector<xcb_window_t> out;
        auto* reply = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!reply)
            return out;
        const xcb_window_t* c = xcb_query_tree_children(reply);
        out.assign(c, c + xcb_query_tree_children_length(reply));
        std::free(reply);
        return out;
    }
    // 24/32-bit visuals: the pixel's red, green and blue.
    bool pixel(xcb_window_t w, int x, int y, CColor& color)
    {
        auto* img =
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w,
                                              static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u),
                                nullptr);
        if (!img)
            return false;
        uint32_t px = 0;
        std::memcpy(&px, xcb_get_image_data(img), std::min<int>(4, xcb_get_image_data_length(img)));
        std::free(img);
        color = CColor((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff, 255);
        return true;
    }
    void sendButton(xcb_window_t w, bool press, int x, int y)
    {
        xcb_button_press_event_t e{};
        e.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        e.detail = 1;
        e.event = w;
        e.event_x = static_cast<int16_t>(x);
        e.event_y = static_cast<int16_t>(y);
        e.same_screen = 1;
        e.state = press ? 0 : XCB_BUTTON_MASK_1;
        xcb_send_event(connection, false, w,
                       press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                       reinterpret_cast<const char*>(&e));
        xcb_flush(connection);
    }
    void sendKey(xcb_window_t w, xcb_keysym_t sym)
    {
        xcb_key_symbols_t* syms = xcb_key_symbols_alloc(connection);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(syms, sym);
        if (codes && codes[0])
        {
            for (bool press : {true, false})
            {
                xcb_key_press_event_t e{};
                e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
                e.detail = codes[0];
                e.event = w;
                e.same_screen = 1;
                xcb_send_event(connection, false, w,
                               press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                               reinterpret_cast<const char*>(&e));
            }
        }
        std::free(codes);
        xcb_key_symbols_free(syms);
        xcb_flush(connection);
    }

    xcb_connection_t* connection{nullptr};
    xcb_window_t window{0};
};

} // namespace

TEST(X11Embedding, DrawsTakesInputAndLeavesNothingRegisteredAfterClose)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    HostWindow host;
    ASSERT_FALSE(xcb_connection_has_error(host.connection));
    TestRunLoop runLoop;
    TestEditor editor;
    auto timer = VSTGUI::owned(new CVSTGUITimer([](CVSTGUITimer*) {}, 50, true));

    auto* frame = new CFrame(CRect(0, 0, 120, 80), &editor);
    timer->setFrame(frame);
    X11::FrameConfig config;
    config.plugFrame = &runLoop;
    ASSERT_TRUE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(host.window)),
                            PlatformType::kX11EmbedWindowID, &config));
    EXPECT_EQ(runLoop.handlers.size(), 1u) << "the X connection is watched";
    EXPECT_EQ(runLoop.timers.size(), 1u) << "running timers move to the host's loop";

    auto* background = new CViewContainer(CRect(0, 0, 120, 80));
    background->setBackgroundColor(kRedCColor);
    auto* button = new COnOffButton(CRect(10, 10, 40, 40));
    frame->addView(background);
    frame->addView(button);

    const auto kids = host.children();
    ASSERT_EQ(kids.size(), 1u) << "one child window inside the host's window";
    const xcb_window_t child = kids[0];
    CColor c;
    EXPECT_TRUE(runLoop.runUntil([&] { return host.pixel(child, 100, 60, c) && colorNear(c, kRedCColor); }))
        << "painted red";

    host.sendButton(child, true, 20, 20);
    host.sendButton(child, false, 20, 20);
    EXPECT_TRUE(runLoop.runUntil([&] { return button->getValue() == 1.f; })) << "click toggled the button";
    frame->setFocusView(button);
    host.sendKey(child, XKB_KEY_Return);
    EXPECT_TRUE(runLoop.runUntil([&] { return button->getValue() == 0.f; })) << "Return toggled it back";

    frame->setSize(200, 150);
    runLoop.runUntil([] { return false; }, 100);
    auto* geometry =
        xcb_get_geometry_reply(host.connection, xcb_get_geometry(host.connection, child), nullptr);
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->width, 200);
    EXPECT_EQ(geometry->height, 150);
    std::free(geometry);

    frame->close();
    EXPECT_TRUE(runLoop.handlers.empty());
    EXPECT_TRUE(runLoop.timers.empty());
    EXPECT_TRUE(timer->isRunning()) << "stopping is the owner's business; the loop just lets go";
    runLoop.runUntil([] { return false; }, 50);
    EXPECT_TRUE(host.children().empty()) << "the child window is destroyed";
}

TEST(X11Embedding, WithoutARunLoopStillDrawsAndSaysWhy)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    HostWindow host;
    TestEditor editor;
    for (bool withEmptyConfig : {false, true})
    {
        SCOPED_TRACE(withEmptyConfig ? "config without run loop or plug-in frame" : "no config");
        auto* frame = new CFrame(CRect(0, 0, 60, 40), &editor);
        auto* background = new CViewContainer(CRect(0, 0, 60, 40));
        background->setBackgroundColor(kBlueCColor);
        frame->addView(background);
        X11::FrameConfig empty;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(host.window)),
                                PlatformType::kX11EmbedWindowID, withEmptyConfig ? &empty : nullptr));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("no Steinberg::Linux::IRunLoop"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line";
        EXPECT_EQ(frame->getTimerHost(), nullptr);
        const auto kids = host.children();
        ASSERT_EQ(kids.size(), 1u);
        CColor c;
        EXPECT_TRUE(host.pixel(kids[0], 30, 20, c) && colorNear(c, kBlueCColor))
            << "drawn at open " << kids[0] << " " << int(c.red) << "," << int(c.green) << "," << int(c.blue);
        background->setBackgroundColor(kGreenCColor);
        background->invalid();
        EXPECT_TRUE(host.pixel(kids[0], 30, 20, c) && colorNear(c, kGreenCColor))
            << "invalidation drawn at once";
        frame->close();
    }
}

TEST(X11Embedding, OpenFailsWithoutAParentWindow)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 50, 50), &editor);
    TestRunLoop runLoop;
    X11::FrameConfig config;
    config.runLoop = &runLoop;
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kX11EmbedWindowID, &config)) << "no parent";
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(0x7fffffff)),
                             PlatformType::kX11EmbedWindowID, &config))
        << "no such parent window";
    EXPECT_TRUE(runLoop.handlers.empty());
    frame->forget();
}

TEST(X11Embedding, PageSwitchFadesInOverTheAnimationTime)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    const std::string xml = readFile(fixturePath("small.uidesc"));
    auto desc = VSTGUI::owned(new UIDescription(xml.data(), xml.size()));
    ASSERT_TRUE(desc->parse());
    HostWindow host;
    ASSERT_FALSE(xcb_connection_has_error(host.connection));
    TestRunLoop runLoop;
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 200, 120), &editor);
    X11::FrameConfig config;
    config.runLoop = &runLoop;
    ASSERT_TRUE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(host.window)),
                            PlatformType::kX11EmbedWindowID, &config));
    CView* view = desc->createView("Editor", nullptr);
    ASSERT_NE(view, nullptr);
    frame->addView(view);
    auto* switcher = dynamic_cast<UIViewSwitchContainer*>(view->asViewContainer()->getView(0));
    ASSERT_NE(switcher, nullptr);
    EXPECT_FALSE(switcher->isAnimating()) << "the first page appears at once";

    const auto start = TestRunLoop::now();
    switcher->setCurrentViewIndex(1);
    ASSERT_TRUE(switcher->isAnimating());
    EXPECT_LT(switcher->getView(0)->getAlphaValue(), 1.f);
    EXPECT_TRUE(runLoop.runUntil([&] { return !switcher->isAnimating(); }, 2000));
    EXPECT_GE(TestRunLoop::now() - start, 100u) << "about the layout's 120 ms";
    EXPECT_FLOAT_EQ(switcher->getView(0)->getAlphaValue(), 1.f);
    frame->close();
    EXPECT_TRUE(runLoop.timers.empty());
}
