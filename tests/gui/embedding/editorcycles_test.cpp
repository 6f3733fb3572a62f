// Many open/close cycles of the editor, as a user opening and closing a plug-in window: nothing
// stays registered with the host's loop, and neither the process nor the X server keeps growing.
#include "xsession.h"

#include <iostream>
#include <malloc.h>

using namespace EmbeddingTest;

TEST(EmbeddedEditor, OpenCloseCyclesLeaveNothingBehind)
{
    if (!displayAvailable())
        GTEST_SKIP() << "no X display";
    constexpr int kCycles = 200, kWarmUp = 20;
    // The allocator raises its mmap threshold by itself the first time a large block is freed, and
    // from then on keeps such blocks (the layout and its pictures, freed with the last editor) in
    // the heap: a one-time step in RSS at whatever cycle that happens, not a leak. A fixed threshold
    // keeps the figure about what the editor leaves behind.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    EditorSession s(0, 3);
    ASSERT_TRUE(s.editor);
    s.editor.reset();

    size_t rssAfterWarmUp = 0;
    XResources xAfterWarmUp;
    size_t leftRegistered = 0;
    for (int cycle = 1; cycle <= kCycles; ++cycle)
    {
        std::string error;
        auto editor = HostedEditor::open(s.instance->controller(), &s.loop, {}, error);
        ASSERT_TRUE(editor) << "cycle " << cycle << ": " << error;
        s.loop.runFor(30);
        editor->close();
        leftRegistered += s.loop.eventHandlerCount() + s.loop.timerCount();
        editor.reset();
        if (cycle == kWarmUp)
        {
            rssAfterWarmUp = residentBytes();
            xAfterWarmUp = xResources();
        }
    }
    const size_t rssAtEnd = residentBytes();
    const XResources xAtEnd = xResources();
    const double growthKiB = (static_cast<double>(rssAtEnd) - static_cast<double>(rssAfterWarmUp)) / 1024.0;
    std::cout << "[ figures  ] " << kCycles << " cycles: RSS after " << kWarmUp << " "
              << rssAfterWarmUp / 1024 << " KiB, at end " << rssAtEnd / 1024 << " KiB (growth " << growthKiB
              << " KiB); X clients " << xAfterWarmUp.clients << " -> " << xAtEnd.clients << ", X resources "
              << xAfterWarmUp.resources << " -> " << xAtEnd.resources << "\n";
    RecordProperty("rss_growth_kib", static_cast<int>(growthKiB));
    RecordProperty("x_resources_after_warm_up", static_cast<int>(xAfterWarmUp.resources));
    RecordProperty("x_resources_at_end", static_cast<int>(xAtEnd.resources));

    EXPECT_EQ(leftRegistered, 0u) << "handlers or timers left on the loop after some close";
    EXPECT_EQ(xAtEnd.clients, xAfterWarmUp.clients) << "every editor's X connection closed";
    EXPECT_LE(xAtEnd.resources, xAfterWarmUp.resources) << "no X resources left behind";
    // 180 cycles: a leak of a few KiB per cycle (one frame, one window surface) would show.
    EXPECT_LT(growthKiB, 2048.0);
}
