/*
 * Tests for WaveView, which gathers values pushed from any thread until refreshView turns the
 * largest signed one into a new history column, stored as a magnitude. The history is read by age,
 * with 0 the newest column. Its length follows the view's width but is capped at kMaxHistory. Each
 * test pushes values, refreshes, then reads historyAt or draws into a RecordingContext. That
 * context counts rectangles and keeps every line drawn, and the tests compare those against the
 * expected background, centre marks and strokes.
 */
#include "recordingcontext.h"
#include "waveview.h"
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace
{
using namespace VSTGUI;
using EditorTest::RecordingContext;

// 0.5, -0.9 and 0.2 in one refresh keep 0.5, so -0.9 loses despite its larger magnitude. The lone
// -0.25 of the next refresh becomes 0.25 at age 0 and pushes 0.5 to age 1. Age 2 was never filled
// and reads 0.
TEST(WaveView, KeepsTheLargestSignedValueOfEachRefreshAsItsMagnitude)
{
    // The false hands the reference from new to the pointer without adding one, so the view is
    // freed when the test ends. Every test passes nullptr and -1 as the last two arguments.
    SharedPointer<WaveView> view(new WaveView(CRect(0, 0, 50, 20), nullptr, -1), false);
    EXPECT_EQ(view->getHistorySize(), 50u);
    view->pushValue(0.5);
    view->pushValue(-0.9);
    view->pushValue(0.2);
    view->refreshView();
    EXPECT_DOUBLE_EQ(view->historyAt(0), 0.5) << "the signed largest, not the largest magnitude";
    view->pushValue(-0.25);
    view->refreshView();
    EXPECT_DOUBLE_EQ(view->historyAt(0), 0.25) << "stored as a magnitude";
    EXPECT_DOUBLE_EQ(view->historyAt(1), 0.5);
    view->refreshView();
    EXPECT_DOUBLE_EQ(view->historyAt(0), 0.25) << "a refresh without values adds no column";
    EXPECT_DOUBLE_EQ(view->historyAt(2), 0.0);
}

// A NaN counts as 0, so the column is max(0, -0.3) = 0. A lone infinity also leaves a 0 column,
// and drawing afterwards must give only finite line ends.
TEST(WaveView, ValuesThatAreNotNumbersCountAsSilence)
{
    SharedPointer<WaveView> view(new WaveView(CRect(0, 0, 50, 20), nullptr, -1), false);
    view->pushValue(std::nan(""));
    view->pushValue(-0.3);
    view->refreshView();
    EXPECT_DOUBLE_EQ(view->historyAt(0), 0.0) << "the NaN reads as 0, the largest of 0 and -0.3";
    view->pushValue(INFINITY);
    view->refreshView();
    EXPECT_DOUBLE_EQ(view->historyAt(0), 0.0);
    RecordingContext context;
    view->draw(&context);
    for (const auto& line : context.lines)
        ASSERT_TRUE(std::isfinite(line.end.y));
}

// With width 3 the fourth refresh drops the oldest column, 0.1. The expected values go through
// float because the history holds floats, so 0.4 only matches at float precision.
TEST(WaveView, HistoryWrapsAfterItsWidth)
{
    SharedPointer<WaveView> view(new WaveView(CRect(0, 0, 3, 20), nullptr, -1), false);
    for (double v : {0.1, 0.2, 0.3, 0.4})
    {
        view->pushValue(v);
        view->refreshView();
    }
    EXPECT_DOUBLE_EQ(view->historyAt(0), static_cast<float>(0.4));
    EXPECT_DOUBLE_EQ(view->historyAt(1), static_cast<float>(0.3));
    EXPECT_DOUBLE_EQ(view->historyAt(2), static_cast<float>(0.2));
}

// A width of 1e12 would ask for an enormous history; the size is clamped to kMaxHistory instead.
TEST(WaveView, AbsurdWidthsKeepABoundedHistory)
{
    SharedPointer<WaveView> view(new WaveView(CRect(0, 0, 1e12, 20), nullptr, -1), false);
    EXPECT_EQ(view->getHistorySize(), static_cast<size_t>(WaveView::kMaxHistory));
}

// At widths 0 and 1 only the background rectangle is drawn and no line at all, even with a pushed
// and refreshed value.
TEST(WaveView, NarrowViewsStaySafe)
{
    for (CCoord width : {0., 1.})
    {
        SharedPointer<WaveView> view(new WaveView(CRect(0, 0, width, 20), nullptr, -1), false);
        view->pushValue(0.7);
        view->refreshView();
        RecordingContext context;
        view->draw(&context);
        EXPECT_EQ(context.rectCount, 1) << "width " << width << ": only the background";
        EXPECT_EQ(context.lineCount, 0) << "width " << width;
    }
}

// Newest column at the left edge (x = left + 1), older ones to the right; a column reaches half the
// height each way, a full-scale one the whole height, silence a tick of 0.05.
TEST(WaveView, DrawsTheNewestColumnAtTheLeft)
{
    // The rect spans y 20 to 60, so the centre is y 40 with a half height of 20. The newest
    // column, 1.0, reaches 20 at x 11, and 0.5 reaches 10 at x 12. Columns 13 and 14 were never
    // filled and draw the 0.05 tick.
    SharedPointer<WaveView> view(new WaveView(CRect(10, 20, 15, 60), nullptr, -1), false);
    view->pushValue(0.5);
    view->refreshView();
    view->pushValue(1.0);
    view->refreshView();
    RecordingContext context;
    view->draw(&context);
    EXPECT_EQ(context.lastRect, CRect(10, 20, 15, 60));
    EXPECT_EQ(context.lastRectFill, CColor(200, 200, 200, 255));
    EXPECT_EQ(context.lastRectFrame, CColor(0, 0, 0, 255));
    ASSERT_EQ(context.lines.size(), 16u) << "4 columns, each with centre marks and two strokes";
    const CColor stroke(32, 0, 255, 200);
    struct Column
    {
        CCoord x;
        CCoord reach;
    };
    // Each entry pairs a column's x with how far its strokes reach from the centre, for example
    // 0.5 × 20 = 10.
    const Column columns[] = {{11, 20}, {12, 10}, {13, 0.05}, {14, 0.05}};
    for (size_t c = 0; c < 4; ++c)
    {
        // Each column's four lines sit consecutively from index c × 4, in this order: mark up,
        // mark down, stroke up, stroke down.
        const auto* l = &context.lines[c * 4];
        EXPECT_EQ(l[0].start, CPoint(columns[c].x, 40)) << "column " << c;
        EXPECT_EQ(l[0].end, CPoint(columns[c].x, 39)) << "centre mark up";
        EXPECT_EQ(l[1].end, CPoint(columns[c].x, 41)) << "centre mark down";
        EXPECT_EQ(l[2].end, CPoint(columns[c].x, 40 - columns[c].reach)) << "column " << c;
        EXPECT_EQ(l[3].end, CPoint(columns[c].x, 40 + columns[c].reach)) << "column " << c;
        EXPECT_EQ(l[2].color, stroke);
    }

    // Without centre marks only the two strokes per column remain, so 4 × 2 = 8 lines.
    view->setCentreMarks(false);
    RecordingContext plain;
    view->draw(&plain);
    EXPECT_EQ(plain.lines.size(), 8u);
}

} // namespace

namespace
{
using namespace VSTGUI;

// The plug-in side pushes from its own thread while the editor's thread refreshes; rising values
// make every refresh's largest value its newest, so the history must rise too and end at the last.
TEST(WaveViewThreads, PushesFromAnotherThreadWhileTheEditorRefreshes)
{
    // At a width of 4000 the history can hold thousands of columns, so few are lost to wrapping
    // during the run.
    SharedPointer<WaveView> view(new WaveView(CRect(0, 0, 4000, 20), nullptr, -1), false);
    constexpr int kCount = 50000;
    std::atomic<bool> done{false};
    std::thread pluginSide(
        [&]
        {
            for (int i = 1; i <= kCount; ++i)
                view->pushValue(i / static_cast<double>(kCount));
            done = true;
        });
    while (!done)
        view->refreshView();
    pluginSide.join();
    // This last refresh gathers whatever was pushed after the loop's final refresh, so age 0 ends
    // at the last value, 1.0.
    view->refreshView();
    EXPECT_DOUBLE_EQ(view->historyAt(0), 1.0);
    // The walk stops at the first 0 age, a column that was never filled.
    for (size_t age = 1; age < view->getHistorySize() && view->historyAt(age) > 0.0; ++age)
        ASSERT_LE(view->historyAt(age), view->historyAt(age - 1)) << "age " << age;
}

} // namespace
