// Two plug-in instances with their editors open at once, each in its own window on its own run
// loop: closing one leaves the other drawing and ticking.
#include "xsession.h"

using namespace EmbeddingTest;

namespace
{
std::vector<uint32_t> pixelsOf(EditorSession& s)
{
    std::vector<uint32_t> pixels;
    std::string error;
    s.editor->window().sync();
    EXPECT_TRUE(s.editor->window().capture(pixels, error)) << error;
    return pixels;
}
} // namespace

TEST(EmbeddedEditor, TwoEditorsOnTwoRunLoopsAreIndependent)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    EditorSession a(0, 3), b(0, 3);
    ASSERT_TRUE(a.editor && b.editor);
    a.loop.runFor(300);
    b.loop.runFor(300);
    const size_t handlersB = b.loop.eventHandlerCount(), timersB = b.loop.timerCount();
    EXPECT_GE(a.loop.timerCount(), 1u);
    EXPECT_GE(timersB, 1u);
    EXPECT_EQ(handlersB, 1u) << "one X connection per editor";

    const uint64_t ticksA = a.loop.timerCallbacks(), ticksB = b.loop.timerCallbacks();
    a.loop.runFor(200);
    EXPECT_GT(a.loop.timerCallbacks(), ticksA);
    EXPECT_EQ(b.loop.timerCallbacks(), ticksB) << "B's timers run only on B's loop";

    a.editor->close();
    EXPECT_EQ(a.loop.eventHandlerCount() + a.loop.timerCount(), 0u) << "nothing of A left on A's loop";
    EXPECT_EQ(b.loop.eventHandlerCount(), handlersB) << "closing A left B's registrations alone";
    EXPECT_EQ(b.loop.timerCount(), timersB);

    // B still ticks and still draws: a host-side page change shows up in B's window.
    const std::vector<uint32_t> before = pixelsOf(b);
    const uint64_t ticksBeforeSwitch = b.loop.timerCallbacks();
    b.instance->controller()->setParamNormalized(29, 1 / 3.0);
    b.loop.runFor(500);
    EXPECT_GT(b.loop.timerCallbacks(), ticksBeforeSwitch);
    EXPECT_NE(pixelsOf(b), before) << "B drew the page the host selected";
    b.editor->close();
    EXPECT_EQ(b.loop.eventHandlerCount() + b.loop.timerCount(), 0u);
}

// A host that makes its window from the size the view tells before attach (as the SDK's own editor
// host does) and may ignore resize requests: the editor opens at exactly that size, at the stored
// scale, and keeps running and following the host in it.
TEST(EmbeddedEditor, SizedBeforeAttachOpensAtThatSizeAndKeepsRunning)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    struct Case
    {
        int scale;
        int width, height;
    };
    for (const Case& c : {Case{3, 741, 700}, Case{4, 926, 875}})
    {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        HostedEditor::Options options;
        options.sizedFirst = true;
        EditorSession s(0, c.scale, options);
        ASSERT_TRUE(s.editor);
        EXPECT_EQ(s.editor->sizeBeforeAttach().getWidth(), c.width);
        EXPECT_EQ(s.editor->sizeBeforeAttach().getHeight(), c.height);
        const uint64_t ticks = s.loop.timerCallbacks();
        s.loop.runFor(400);
        EXPECT_GT(s.loop.timerCallbacks(), ticks) << "the editor ticks";
        EXPECT_EQ(s.editor->window().width(), c.width);
        EXPECT_EQ(s.editor->window().height(), c.height);
        if (s.editor->plugFrame().resizeCount() > 0)
        {
            EXPECT_EQ(s.editor->plugFrame().lastSize().getWidth(), c.width) << "no other size asked for";
            EXPECT_EQ(s.editor->plugFrame().lastSize().getHeight(), c.height);
        }
        const std::vector<uint32_t> before = pixelsOf(s);
        s.instance->controller()->setParamNormalized(29, 1 / 3.0);
        s.loop.runFor(500);
        EXPECT_NE(pixelsOf(s), before) << "the page the host selected is drawn";
        s.editor->close();
        EXPECT_EQ(s.loop.eventHandlerCount() + s.loop.timerCount(), 0u);
    }
}
