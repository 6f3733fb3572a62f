// A user's pointer on the real editor in a real window: a knob drag, clicks on the page
// segments and menu choices change the plug-in's parameters, as the controller and the host's
// component handler see them. One screenshot per page is kept in the build folder.
#include "xsession.h"

#include <cmath>

using namespace EmbeddingTest;
using namespace Steinberg;

namespace
{
constexpr Vst::ParamID kRate = 1, kLfoType = 5, kView = 29, kScale = 131077;

// Window pixels of the layout at 100 %: the page segments (Left, Right, Options, About) and,
// on the "Options" page, the two menus and the entries their lists show below them.
constexpr int kSegmentY = 690;
constexpr int kSegmentX[] = {251, 314, 376, 439};
constexpr int kRateKnobX = 277, kRateKnobY = 143;
constexpr int kMenuX = 370, kGuiSizeMenuBottom = 190, kLfoMenuBottom = 270;
constexpr int kMenuEntryHeight = 18;

int menuEntryY(int menuBottom, int index)
{
    return menuBottom + 1 + index * kMenuEntryHeight + kMenuEntryHeight / 2;
}

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}
} // namespace

TEST(EmbeddedEditor, KnobDragPageClicksAndMenuChoicesChangeParameters)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    EditorSession s(0, 3);
    ASSERT_TRUE(s.editor);
    ASSERT_NE(s.editor->editorWindow(), 0u) << "the editor made its window inside ours";
    EXPECT_EQ(s.editor->window().width(), 741);
    EXPECT_EQ(s.editor->window().height(), 700);
    // A tick every 50 ms; a tick that draws the whole page can take far longer under a sanitizer.
    EXPECT_TRUE(s.loop.runUntil([&] { return s.loop.timerCallbacks() > 3u; }, patience(3000)))
        << "the editor ticks on the host's loop: " << s.loop.timerCallbacks() << " ticks";
    s.screenshot("editor-page0.png");

    // A knob drag upwards raises Rate (the layout's knobs follow vertical drags).
    const double rateBefore = s.param(kRate);
    ASSERT_TRUE(drag(s, kRateKnobX, kRateKnobY, kRateKnobX, kRateKnobY - 60));
    EXPECT_TRUE(s.loop.runUntil([&] { return s.param(kRate) > rateBefore + 0.05; }, patience(3000)))
        << "Rate " << rateBefore << " -> " << s.param(kRate);
    EXPECT_TRUE(near(s.lastEdit(kRate), s.param(kRate))) << "the host heard the edit";

    // Each page segment selects its page; the host hears VIEW change.
    for (int page : {1, 2, 3})
    {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_TRUE(click(s, kSegmentX[page], kSegmentY));
        EXPECT_TRUE(s.loop.runUntil([&] { return near(s.param(kView), page / 3.0); }, patience(3000)));
        EXPECT_TRUE(near(s.lastEdit(kView), page / 3.0));
        s.loop.runFor(patience(400)); // page build and fade
        s.screenshot("editor-page" + std::to_string(page) + ".png");
    }

    // On "Options": the LFO type menu, second entry (Tri).
    ASSERT_TRUE(click(s, kSegmentX[2], kSegmentY));
    ASSERT_TRUE(s.loop.runUntil([&] { return near(s.param(kView), 2 / 3.0); }, patience(3000)));
    s.loop.runFor(patience(300));
    ASSERT_TRUE(click(s, kMenuX, kLfoMenuBottom - 10));
    s.loop.runFor(patience(200));
    ASSERT_TRUE(click(s, kMenuX, menuEntryY(kLfoMenuBottom, 1)));
    EXPECT_TRUE(s.loop.runUntil([&] { return near(s.param(kLfoType), 1.0); }, patience(3000)))
        << "LFO type is Tri";
    EXPECT_TRUE(near(s.lastEdit(kLfoType), 1.0));

    // The GUI size menu, "Large": the editor asks for a bigger window and the host follows.
    const int resizesBefore = s.editor->plugFrame().resizeCount();
    ASSERT_TRUE(click(s, kMenuX, kGuiSizeMenuBottom - 10));
    s.loop.runFor(patience(200));
    ASSERT_TRUE(click(s, kMenuX, menuEntryY(kGuiSizeMenuBottom, 4)));
    EXPECT_TRUE(s.loop.runUntil([&] { return near(s.param(kScale), 4 / 5.0); }, patience(3000)));
    EXPECT_GT(s.editor->plugFrame().resizeCount(), resizesBefore);
    EXPECT_EQ(s.editor->window().width(), 926);
    EXPECT_EQ(s.editor->window().height(), 875);

    s.editor->close();
    EXPECT_EQ(s.loop.eventHandlerCount(), 0u);
    EXPECT_EQ(s.loop.timerCount(), 0u);
}

// Hosts that offer no run loop, or never call setFrame: the editor still opens and draws.
TEST(EmbeddedEditor, HostsWithoutARunLoopGetAnEditorThatDraws)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    const struct
    {
        const char* what;
        bool offerRunLoop;
        bool callSetFrame;
    } hosts[] = {{"frame without IRunLoop", false, true}, {"setFrame never called", true, false}};
    for (const auto& h : hosts)
    {
        SCOPED_TRACE(h.what);
        HostedEditor::Options options;
        options.offerRunLoop = h.offerRunLoop;
        options.callSetFrame = h.callSetFrame;
        testing::internal::CaptureStderr();
        EditorSession s(0, 3, options);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(s.editor);
        EXPECT_NE(said.find("IRunLoop"), std::string::npos) << said;
        EXPECT_NE(s.editor->editorWindow(), 0u);
        EXPECT_EQ(s.loop.eventHandlerCount() + s.loop.timerCount(), 0u) << "nothing reached the loop";
        // Drawn: the editor's artwork is not the window's black background.
        std::vector<uint32_t> pixels;
        std::string error;
        s.editor->window().sync();
        ASSERT_TRUE(s.editor->window().capture(pixels, error)) << error;
        size_t coloured = 0;
        for (uint32_t p : pixels)
            coloured += p != 0;
        EXPECT_GT(coloured, pixels.size() / 2);
        s.editor->close();
    }
}
