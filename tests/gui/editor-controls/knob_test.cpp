/*
 * Tests the animated knob's film-strip drawing and its mouse handling. A table of cases draws one
 * knob from a recording strip. Each case checks which frame offset was drawn and the value left
 * after drawing, including switch snapping and degenerate frame counts or heights. KnobRig puts a
 * knob in a larger frame with the editor's knob mode set, and the drag tests trace linear and
 * circular drags, Shift fine-tuning, the Alt swap of modes, button filtering and the Control-click
 * reset.
 */
#include "canimknobex.h"
#include "recordingbitmap.h"
#include "toolkittesthelpers.h"
#include <algorithm>
#include <cmath>

namespace
{
using namespace VSTGUI;
using EditorTest::RecordingBitmap;
using ToolkitTest::OffscreenFrame;
using ToolkitTest::RecordingListener;

struct FrameCase
{
    const char* what;
    int32_t frames;
    CCoord frameHeight;
    bool switchMode;
    // Values snap down to multiples of 1/switchSteps: with 3 steps, 0.5 floors to 1/3, and with 1
    // step, 0.99 floors to 0. Zero or infinite steps leave the value as it is.
    float switchSteps;
    bool inverse;
    float value;
    CCoord expectedOffsetY;
    float expectedValue; // value stored after drawing
};

class KnobDrawing : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(KnobDrawing, PicksTheFilmStripFrameAndSnapsSwitches)
{
    const FrameCase& c = GetParam();
    OffscreenFrame frame(100, 100);
    // The strip is frames × frameHeight tall but at least 1, so zero frames still give a bitmap;
    // when the height is infinite, the product cannot size a bitmap, so 100 is used.
    const CCoord stripHeight = std::isfinite(c.frameHeight) ? std::max(1., c.frames * c.frameHeight) : 100.;
    auto* strip = new RecordingBitmap(40, stripHeight);
    auto* knob = new CAnimKnobEx(CRect(0, 0, 40, 40), nullptr, 1, c.frames, c.frameHeight, strip, CPoint(),
                                 c.switchMode);
    strip->forget();
    knob->setSwitchSteps(c.switchSteps);
    knob->setInverseBitmap(c.inverse);
    knob->setValue(c.value);
    frame->addView(knob);
    frame->invalid();
    ASSERT_TRUE(Offscreen::redraw(frame.get()));
    ASSERT_GT(strip->draws, 0) << c.what;
    EXPECT_EQ(strip->lastOffset.y, c.expectedOffsetY) << c.what;
    EXPECT_EQ(strip->lastOffset.x, 0) << c.what;
    EXPECT_EQ(strip->lastAlpha, 1.f) << c.what;
    EXPECT_FLOAT_EQ(knob->getValue(), c.expectedValue) << c.what;
    EXPECT_FALSE(knob->isDirty()) << c.what;
}

// The offsets fit frame = floor(value × (frames − 1)) times the frame height, using 1 − value for
// the inverse bitmap. So 0.5 × 62 = 31 gives 2976, and the inverse 0.75 × 10 = 7.5 gives frame 7
// at 70. An unsnapped 0.5 on four frames gives 1.5, which is frame 1 at 30.
INSTANTIATE_TEST_SUITE_P(
    Frames, KnobDrawing,
    ::testing::Values(
        FrameCase{"half of 63 frames of 96", 63, 96, false, 1.f, false, 0.5f, 2976, 0.5f},
        FrameCase{"full scale", 63, 96, false, 1.f, false, 1.f, 62 * 96, 1.f},
        FrameCase{"inverse bitmap", 11, 10, false, 1.f, true, 0.25f, 70, 0.25f},
        FrameCase{"two-entry switch below 1 snaps to 0", 2, 30, true, 1.f, false, 0.99f, 0, 0.f},
        FrameCase{"two-entry switch at 1", 2, 30, true, 1.f, false, 1.f, 30, 1.f},
        FrameCase{"four-entry switch snaps down to 1/3", 4, 30, true, 3.f, false, 0.5f, 30, 1.f / 3.f},
        FrameCase{"switch without steps draws unsnapped", 4, 30, true, 0.f, false, 0.5f, 30, 0.5f},
        FrameCase{"endless steps draw unsnapped", 4, 30, true, INFINITY, false, 0.5f, 30, 0.5f},
        FrameCase{"no frames show the first", 0, 30, false, 1.f, false, 1.f, 0, 1.f},
        FrameCase{"endless frame height shows the first", 4, INFINITY, false, 1.f, false, 1.f, 0, 1.f}));

// A 40 × 40 knob at (100, 100) in a larger frame, so drags can leave the knob.
struct KnobRig
{
    // Each rig gives the frame's editor its own knobMode; the knob has two frames and no bitmap,
    // since only values and listener calls are checked.
    explicit KnobRig(int32_t knobMode, float start = 0.f)
    {
        frame.editor.knobMode = knobMode;
        knob = new CAnimKnobEx(CRect(100, 100, 140, 140), &listener, 7, 2, 40, nullptr, CPoint(), false);
        knob->setValue(start);
        frame->addView(knob);
    }
    OffscreenFrame frame{400, 400};
    RecordingListener listener;
    CAnimKnobEx* knob;
};

TEST(KnobDrag, LinearDeltaCountsRightAndUpAndSpansTheRangeIn200Pixels)
{
    KnobRig rig(kLinearMode);
    EXPECT_EQ(rig.frame.down(120, 120), kMouseEventHandled);
    EXPECT_EQ(rig.knob->getValue(), 0.f) << "the press itself changes nothing";
    // Moving 50 right and 50 up makes 100 pixels of travel, half of the 200 that span the range,
    // giving 0.5; the next 100 reach 1.
    rig.frame.move(170, 70);
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.5f);
    rig.frame.move(220, 20);
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 1.f);
    rig.frame.move(300, 0);
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 1.f) << "clamped at the maximum";
    rig.frame.up(300, 0);
    EXPECT_FALSE(rig.knob->isEditing());
    // Only the moves to 0.5 and 1 are reported; the clamped move past the maximum sends nothing.
    ASSERT_EQ(rig.listener.changes.size(), 2u) << "no report when the value stays";
    EXPECT_EQ(rig.listener.begins, 1);
    EXPECT_EQ(rig.listener.ends, 1);
}

TEST(KnobDrag, ShiftMidDragChangesSensitivityWithoutAJump)
{
    KnobRig rig(kLinearMode);
    rig.frame.down(120, 120);
    rig.frame.move(170, 120);
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.25f);
    // The event that brings Shift still moves at the old rate; the rate changes from there on.
    rig.frame.move(171, 120, kLButton | kShift);
    // 50 pixels gave 0.25; one more pixel at the old rate of 1/200 gives 0.255.
    EXPECT_NEAR(rig.knob->getValue(), 0.255f, 1e-5f);
    rig.frame.move(201, 120, kLButton | kShift);
    EXPECT_NEAR(rig.knob->getValue(), 0.255f + 30.f / 300.f, 1e-5f) << "30 pixels at the fine rate";
    rig.frame.move(211, 120, kLButton);
    EXPECT_NEAR(rig.knob->getValue(), 0.255f + 40.f / 300.f, 1e-5f) << "releasing Shift does not jump either";
    rig.frame.move(221, 120, kLButton);
    EXPECT_NEAR(rig.knob->getValue(), 0.255f + 40.f / 300.f + 10.f / 200.f, 1e-5f)
        << "back to the normal rate";
    rig.frame.up(202, 120);
}

TEST(KnobDrag, MovesWhileEditingEvenWithoutTheLeftButton)
{
    KnobRig rig(kLinearMode);
    rig.frame.down(120, 120);
    // The move reports no buttons, yet the drag still follows it: 20 pixels right gives 20/200 =
    // 0.1.
    rig.frame.move(140, 120, 0);
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.1f);
    rig.frame.up(140, 120);
}

TEST(KnobDrag, AltSwapsLinearAndCircular)
{
    // Circular knob mode with Alt drags linearly; linear mode with Alt drags circularly.
    KnobRig circularWithAlt(kCircularMode);
    circularWithAlt.frame.down(120, 120, kLButton | kAlt);
    circularWithAlt.frame.move(140, 120, kLButton | kAlt);
    // Alt in circular mode gives the linear rate: 20 pixels right gives 0.1.
    EXPECT_FLOAT_EQ(circularWithAlt.knob->getValue(), 0.1f);
    circularWithAlt.frame.up(140, 120);

    KnobRig linearWithAlt(kLinearMode, 0.5f);
    linearWithAlt.frame.down(139, 120, kLButton | kAlt); // the right edge: 5/6 of the sweep
    linearWithAlt.frame.move(138, 120, kLButton | kAlt);
    // The value starts at 0.5 and ends near the pointer's 5/6 angle, not a small delta from where
    // it was.
    EXPECT_NEAR(linearWithAlt.knob->getValue(), 5.f / 6.f, 0.02f);
    linearWithAlt.frame.up(138, 120);
}

TEST(KnobDrag, CircularDragPastTheMaximumStaysAtTheMaximum)
{
    KnobRig rig(kCircularMode, 0.2f);
    rig.frame.down(139, 120); // right of the centre: 5/6
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.2f) << "the press itself changes nothing";
    rig.frame.move(139, 139); // lower right: the end of the sweep
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 1.f);
    // The move crosses the gap at the bottom from the end of the sweep to its start, and the value
    // stays at 1 instead of wrapping round.
    rig.frame.move(101, 139); // across the gap to the lower left, the start of the sweep
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 1.f);
    rig.frame.up(101, 139);
}

TEST(KnobDrag, OnlyThePlainLeftButtonStartsADrag)
{
    KnobRig rig(kLinearMode);
    EXPECT_EQ(rig.frame.down(120, 120, kRButton), kMouseEventNotHandled);
    EXPECT_EQ(rig.frame.down(120, 120, kLButton | kRButton), kMouseEventNotHandled);
    EXPECT_EQ(rig.listener.begins, 0);
}

TEST(KnobDrag, ControlClickResetsToTheDefaultAsOneEdit)
{
    KnobRig rig(kLinearMode, 0.9f);
    rig.knob->setDefaultValue(0.25f);
    // Control-click sets the default at once and asks for no move or up events, so the edit begins
    // and ends within the press with a single change.
    EXPECT_EQ(rig.frame.down(120, 120, kLButton | kControl),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.25f);
    ASSERT_EQ(rig.listener.changes.size(), 1u);
    EXPECT_FALSE(rig.knob->isEditing());
    EXPECT_EQ(rig.listener.begins, rig.listener.ends);
}

} // namespace
