/*
 * Tests the two button controls in an offscreen frame, with a listener that records value changes
 * and edit begins and ends. A table pairs each trigger mode with the values the listener hears
 * over one press and release. The kick button, drawn from a recording film strip, and the text
 * button both run through that table. Further tests cover presses with other buttons, dragging off
 * the button, cancelling a press, a release with no press, and the highlighted drawing above one
 * half.
 */
#include "ckickbuttonex.h"
#include "recordingbitmap.h"
#include "textbuttonex.h"
#include "toolkittesthelpers.h"

namespace
{
using namespace VSTGUI;
using EditorTest::RecordingBitmap;
using ToolkitTest::OffscreenFrame;
using ToolkitTest::RecordingListener;

struct TriggerCase
{
    const char* suffix;
    int32_t mode;
    std::vector<float> reported; // values the listener hears over one press and release
};

// In every mode the value itself goes to 1 on the press and back to 0 on the release; only what
// the listener is told differs: both edges, only the release's 0, or only the press's 1.
const std::vector<TriggerCase> kTriggerCases = {
    {"DU", kTriggerOnPressAndRelease, {1.f, 0.f}},
    {"U", kTriggerOnRelease, {0.f}},
    {"D", kTriggerOnPress, {1.f}},
};

// Keeps only the values of the recorded changes, so they compare directly against a case's
// reported list.
std::vector<float> values(const RecordingListener& listener)
{
    std::vector<float> v;
    for (const auto& c : listener.changes)
        v.push_back(c.value);
    return v;
}

class KickButtonTrigger : public ::testing::TestWithParam<TriggerCase>
{
};

TEST_P(KickButtonTrigger, ReportsTheEdgesOfItsMode)
{
    const TriggerCase& c = GetParam();
    OffscreenFrame frame(100, 100);
    RecordingListener listener;
    auto* strip = new RecordingBitmap(20, 40);
    auto* button = new CKickButtonEx(CRect(10, 10, 30, 30), &listener, 3, strip);
    strip->forget();
    button->setTriggerMode(c.mode);
    frame->addView(button);

    EXPECT_EQ(frame.down(20, 20), kMouseEventHandled);
    EXPECT_EQ(button->getValue(), 1.f) << c.suffix;
    EXPECT_TRUE(Offscreen::redraw(frame.get()));
    // The strip is 40 high for a 20-high button, so an offset of 20 is its second frame, the
    // pressed look.
    EXPECT_EQ(strip->lastOffset.y, 20) << c.suffix << ": pressed frame while held";
    EXPECT_EQ(frame.up(20, 20), kMouseEventHandled);
    EXPECT_EQ(button->getValue(), 0.f) << c.suffix;
    EXPECT_EQ(values(listener), c.reported) << c.suffix;
    EXPECT_EQ(listener.begins, 1);
    EXPECT_EQ(listener.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, KickButtonTrigger, ::testing::ValuesIn(kTriggerCases));

TEST(KickButton, IgnoresPressesWithoutTheLeftButton)
{
    OffscreenFrame frame(100, 100);
    RecordingListener listener;
    auto* button = new CKickButtonEx(CRect(10, 10, 30, 30), &listener, 3, nullptr);
    frame->addView(button);
    // A right-button press is refused before any edit begins, so nothing reaches the listener.
    EXPECT_EQ(frame.down(20, 20, kRButton), kMouseEventNotHandled);
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_EQ(listener.begins, 0);
}

TEST(KickButton, DraggedOutsideShowsReleasedButStillReportsTheRelease)
{
    OffscreenFrame frame(100, 100);
    RecordingListener listener;
    auto* button = new CKickButtonEx(CRect(10, 10, 30, 30), &listener, 3, nullptr);
    button->setTriggerMode(kTriggerOnRelease);
    frame->addView(button);
    // The move to (80, 80) leaves the 10..30 rectangle, so the value shows released while the edit
    // stays open; the release outside still sends the on-release 0.
    frame.down(20, 20);
    frame.move(80, 80);
    EXPECT_EQ(button->getValue(), 0.f);
    frame.up(80, 80);
    EXPECT_EQ(values(listener), std::vector<float>{0.f});
}

class TextButtonTrigger : public ::testing::TestWithParam<TriggerCase>
{
};

TEST_P(TextButtonTrigger, StaysLitWhenDraggedOffAndReportsOnRelease)
{
    const TriggerCase& c = GetParam();
    OffscreenFrame frame(200, 100);
    RecordingListener listener;
    auto* button = new TextButtonEx(CRect(10, 10, 90, 40), &listener, 4, "Go");
    button->setTriggerMode(c.mode);
    frame->addView(button);

    frame.down(50, 25);
    // Unlike the kick button, the text button keeps its value at 1 while the pointer is outside
    // it, and the reported values still follow the mode.
    frame.move(180, 90);
    EXPECT_EQ(button->getValue(), 1.f) << c.suffix << ": still lit outside the button";
    frame.up(180, 90);
    EXPECT_EQ(button->getValue(), 0.f) << c.suffix;
    EXPECT_EQ(values(listener), c.reported) << c.suffix;
    EXPECT_EQ(listener.begins, 1);
    EXPECT_EQ(listener.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextButtonTrigger, ::testing::ValuesIn(kTriggerCases));

TEST(TextButton, EscapeDuringAPressEndsItLikeARelease)
{
    OffscreenFrame frame(200, 100);
    RecordingListener listener;
    auto* button = new TextButtonEx(CRect(10, 10, 90, 40), &listener, 4, "Go");
    button->setTriggerMode(kTriggerOnPressAndRelease);
    frame->addView(button);
    frame.down(50, 25);
    // Cancelling ends the edit and sends the 0 a release would, after the press has already sent
    // 1.
    button->onMouseCancel();
    EXPECT_EQ(button->getValue(), 0.f);
    EXPECT_FALSE(button->isEditing());
    EXPECT_EQ(values(listener), (std::vector<float>{1.f, 0.f}));
}

TEST(TextButton, ReleaseWithoutAPressIsNotHandled)
{
    // This button is in no frame and was never pressed, so the release has no edit to end.
    TextButtonEx button(CRect(0, 0, 80, 30), nullptr, 4, "Go");
    CPoint where(5, 5);
    EXPECT_EQ(button.onMouseUp(where, CButtonState(kLButton)), kMouseEventNotHandled);
}

// The "on" look (darker highlighted gradient) starts above one half, not only at the maximum.
TEST(TextButton, DrawsHighlightedAboveOneHalf)
{
    OffscreenFrame frame(300, 40);
    // The values 0.4, 0.6 and 1 each get a 90-wide button in its own 100-pixel column, and each is
    // sampled at its centre.
    const float values[] = {0.4f, 0.6f, 1.f};
    for (int i = 0; i < 3; ++i)
    {
        auto* button = new TextButtonEx(CRect(i * 100, 0, i * 100 + 90, 40), nullptr, 4, nullptr);
        button->setValue(values[i]);
        frame->addView(button);
    }
    frame->invalid();
    ASSERT_TRUE(Offscreen::redraw(frame.get()));
    const CColor off = frame.pixel(45, 20), partly = frame.pixel(145, 20), full = frame.pixel(245, 20);
    EXPECT_TRUE(ToolkitTest::colorNear(partly, full));
    // With a tolerance of 10, the 0.4 button must differ clearly from the full one, not just by
    // rounding.
    EXPECT_FALSE(ToolkitTest::colorNear(off, full, 10));
}

} // namespace
