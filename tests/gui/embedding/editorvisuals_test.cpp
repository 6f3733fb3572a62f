// Hosts of other toolkits hand the editor a parent window of another visual than the root's (GTK 3
// and Qt 5 hosts often a 32-bit ARGB one): the editor opens in each, draws and takes a click. A
// parent it cannot open in is refused, nothing of the editor stays, and the host goes on.
#include "editorviewsetup.h"
#include "xsession.h"
#include "xvisuals.h"

#include <cmath>
#include <cstdlib>

using namespace EmbeddingTest;
using namespace Steinberg;

namespace
{
constexpr Vst::ParamID kView = 29;
// The "Right" page segment of the layout at 100 %.
constexpr int kRightSegmentX = 314, kSegmentY = 690;

size_t shownColours(EditorSession& s)
{
    std::vector<uint32_t> pixels;
    std::string error;
    s.editor->window().sync();
    if (!s.editor->window().capture(pixels, error))
        ADD_FAILURE() << error;
    return TestDisplay::distinctColours(pixels);
}
} // namespace

TEST(EmbeddedEditor, OpensDrawsAndTakesAClickInParentsOfEveryVisual)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    int offset = -10;
    for (const TestDisplay::ParentVisual& visual : TestDisplay::parentVisuals())
    {
        SCOPED_TRACE(visual.name);
        // One visual's failure does not hide the others'.
        [&]
        {
            ASSERT_NE(visual.id, 0u) << "the screen offers no " << visual.name << " (see xdpyinfo)";
            HostedEditor::Options options;
            options.visual = visual.id;
            EditorSession s(0, 3, options);
            ASSERT_TRUE(s.editor);
            const xcb_window_t child = s.editor->editorWindow();
            ASSERT_NE(child, 0u) << "the editor made its window inside ours";
            xcb_connection_t* c = s.editor->window().connection();
            EXPECT_EQ(TestDisplay::visualOf(c, s.editor->window().id()), visual.id);
            EXPECT_EQ(TestDisplay::visualOf(c, child), visual.id)
                << "the editor's window takes its parent's visual";

            size_t colours = 0;
            EXPECT_TRUE(s.loop.runUntil([&] { return (colours = shownColours(s)) > 500; }, 5000))
                << colours << " colours";
            EXPECT_TRUE(
                TestDisplay::opaque(c, child, s.editor->window().width(), s.editor->window().height()))
                << "the editor lets what is behind it through";
            std::string file = "editor-visual-" + visual.name + ".png";
            for (char& ch : file)
                ch = ch == ' ' ? '-' : ch;
            s.screenshot(file);

            // Each time a little further: xdotool waits for the pointer to move.
            ASSERT_TRUE(click(s, kRightSegmentX + (offset += 5), kSegmentY));
            EXPECT_TRUE(s.loop.runUntil([&] { return std::fabs(s.param(kView) - 1 / 3.0) < 1e-6; }, 3000))
                << "the click selected the Right page";
            s.editor->close();
            EXPECT_EQ(s.loop.eventHandlerCount() + s.loop.timerCount(), 0u);
        }();
    }
}

TEST(EmbeddedEditor, AParentItCannotOpenInIsRefusedAndTheHostGoesOn)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    // The host's connection, with an input-only window: no child can draw in it.
    xcb_connection_t* host = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(host));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(host)).data;
    const xcb_window_t inputOnly = xcb_generate_id(host);
    xcb_create_window(host, 0, inputOnly, screen->root, 0, 0, 741, 700, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    std::free(xcb_get_input_focus_reply(host, xcb_get_input_focus(host), nullptr));

    EditorSession s(0, 3);
    ASSERT_TRUE(s.editor);
    s.editor.reset();
    const size_t clientsBefore = xResources().clients;
    const struct
    {
        const char* what;
        xcb_window_t parent;
    } parents[] = {{"no such window", 0x7ffffff0u}, {"an input-only window", inputOnly}};
    for (const auto& p : parents)
    {
        SCOPED_TRACE(p.what);
        std::string error;
        IPtr<IPlugView> view =
            EditorViewSetup::create(s.instance->controller(), kPlatformTypeX11EmbedWindowID, error);
        ASSERT_TRUE(view) << error;
        HostPlugFrame frame(&s.loop, [](int, int) {});
        view->setFrame(&frame);
        EXPECT_EQ(view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(p.parent)),
                                 kPlatformTypeX11EmbedWindowID),
                  kResultFalse);
        view->setFrame(nullptr);
        view = nullptr;
        EXPECT_EQ(s.loop.eventHandlerCount() + s.loop.timerCount(), 0u) << "nothing stays on the host's loop";
        EXPECT_EQ(xResources().clients, clientsBefore) << "the editor's X connection closed";
    }

    // The host goes on: the next editor opens and draws.
    std::string error;
    s.editor = HostedEditor::open(s.instance->controller(), &s.loop, {}, error);
    ASSERT_TRUE(s.editor) << error;
    size_t colours = 0;
    EXPECT_TRUE(s.loop.runUntil([&] { return (colours = shownColours(s)) > 500; }, 5000)) << colours;
    s.editor->close();
    xcb_destroy_window(host, inputOnly);
    xcb_disconnect(host);
}
