/*
 * Tests a meter view drawn either as a bar split between an "on" and an "off" bitmap or as an
 * analogue needle picked from a vertical strip of frames. Each test sets up the meter's detector,
 * mostly with no attack so the envelope equals the value, sets a value, draws into a recording
 * context, and checks the destination rectangles and bitmap offsets. Bar cases cover direction,
 * inversion, LED rounding, the decay step and detector smoothing; needle cases cover frame choice;
 * edge cases cover missing bitmaps, missing frames and resizing.
 */
#include "cvumeterex.h"
#include "recordingcontext.h"
#include <gtest/gtest.h>

namespace
{
using namespace VSTGUI;
using EditorTest::RecordingContext;

// One bar case: style, inversion, LED count and value, with the expected destination and source
// offset for the off part and for the on part.
struct BarCase
{
    const char* what;
    int32_t style;
    bool inverted;
    int32_t leds;
    float value;
    CRect expectedOff;
    CPoint expectedOffOffset;
    CRect expectedOn;
    CPoint expectedOnOffset;
};

class BarMeter : public ::testing::TestWithParam<BarCase>
{
};

// A 100 × 100 meter at (10, 20) with 100 × 100 bitmaps and an instant detector, so the drawn split
// is the value's.
TEST_P(BarMeter, SplitsOnAndOffBitmapsAtTheLitLeds)
{
    const BarCase& c = GetParam();
    SharedPointer<CBitmap> on(new CBitmap(100, 100), false), off(new CBitmap(100, 100), false);
    SharedPointer<CVuMeterEx> meter(
        new CVuMeterEx(CRect(10, 20, 110, 120), on, off, c.leds, c.inverted, false, c.style), false);
    meter->setupDetector(20.f, 0.f, 500.f, true, EnvelopeDetector::kPeak, false);
    meter->setOldValue(0.f);
    meter->setValue(c.value);
    RecordingContext context;
    meter->draw(&context);
    // The off part is drawn first, then the on part over its own region; each part's offset into
    // its bitmap equals its position within the meter, so the two bitmaps line up pixel for pixel,
    // as 90 − 20 = 70 shows in the first case.
    ASSERT_EQ(context.bitmaps.size(), 2u) << c.what;
    const auto& offDraw = context.bitmaps[0];
    const auto& onDraw = context.bitmaps[1];
    EXPECT_EQ(offDraw.bitmap, off.get()) << c.what << ": the off part is drawn first";
    EXPECT_EQ(onDraw.bitmap, on.get()) << c.what;
    EXPECT_EQ(offDraw.dest, c.expectedOff) << c.what;
    EXPECT_EQ(offDraw.offset, c.expectedOffOffset) << c.what;
    EXPECT_EQ(onDraw.dest, c.expectedOn) << c.what;
    EXPECT_EQ(onDraw.offset, c.expectedOnOffset) << c.what;
    EXPECT_EQ(onDraw.alpha, 1.f);
    // Drawing must clear the dirty flag.
    EXPECT_FALSE(meter->isDirty());
}

constexpr int32_t kH = CVuMeter::kHorizontal, kV = CVuMeter::kVertical;

// With 100-pixel bitmaps and ten 10-pixel LEDs, 0.26 gives 30 pixels on and 70 off; vertical grows
// up from the bottom, horizontal from the left, and inversion flips each to the other edge. With
// two LEDs, 0.49 leaves an empty on rectangle at the bottom, while 0.5 lights the full height.
INSTANTIATE_TEST_SUITE_P(
    Splits, BarMeter,
    ::testing::Values(BarCase{"vertical bar grows from the bottom", kV, false, 10, 0.26f,
                              CRect(10, 20, 110, 90), CPoint(0, 0), CRect(10, 90, 110, 120), CPoint(0, 70)},
                      BarCase{"vertical inverted grows from the top", kV, true, 10, 0.26f,
                              CRect(10, 50, 110, 120), CPoint(0, 30), CRect(10, 20, 110, 50), CPoint(0, 0)},
                      BarCase{"horizontal grows from the left", kH, false, 10, 0.26f, CRect(40, 20, 110, 120),
                              CPoint(30, 0), CRect(10, 20, 40, 120), CPoint(0, 0)},
                      BarCase{"horizontal inverted grows from the right", kH, true, 10, 0.26f,
                              CRect(10, 20, 80, 120), CPoint(0, 0), CRect(80, 20, 110, 120), CPoint(70, 0)},
                      BarCase{"two-LED lamp off below one half", kV, false, 2, 0.49f, CRect(10, 20, 110, 120),
                              CPoint(0, 0), CRect(10, 120, 110, 120), CPoint(0, 100)},
                      BarCase{"two-LED lamp on from one half", kV, false, 2, 0.5f, CRect(10, 20, 110, 20),
                              CPoint(0, 0), CRect(10, 20, 110, 120), CPoint(0, 0)}));

TEST(BarMeterDynamics, FallsByTheDecayStepAndSmoothsThroughTheDetector)
{
    SharedPointer<CBitmap> on(new CBitmap(10, 100), false);
    SharedPointer<CVuMeterEx> meter(new CVuMeterEx(CRect(0, 0, 10, 100), on, nullptr, 100, false, false),
                                    false);
    // Zero attack and release make the detector follow the value at once, so any slower fall comes
    // from the decay step alone.
    meter->setupDetector(20.f, 0.f, 0.f, true, EnvelopeDetector::kPeak, false);
    meter->setOldValue(0.f);
    // Each draw lowers the shown level by at most 0.1, which with 100 one-pixel LEDs is 10 pixels
    // of offset.
    meter->setDecreaseStepValue(0.1f);
    RecordingContext context;
    meter->setValue(1.f);
    meter->draw(&context);
    meter->setValue(0.f);
    meter->draw(&context);
    meter->draw(&context);
    // The on part's offset y is the unlit height, so 0, 10 and 20 show levels 1, 0.9 and 0.8.
    ASSERT_EQ(context.bitmaps.size(), 3u) << "no off-bitmap: only the on part is drawn";
    EXPECT_EQ(context.bitmaps[0].offset.y, 0);
    EXPECT_EQ(context.bitmaps[1].offset.y, 10) << "one decay step down";
    EXPECT_EQ(context.bitmaps[2].offset.y, 20);

    // The factory's detector: the first redraw after a step to full scale shows 0.993.
    meter->setupDetector(20.f, 10.f, 500.f, true, EnvelopeDetector::kPeak, false);
    meter->setOldValue(0.f);
    meter->setValue(1.f);
    meter->draw(&context);
    EXPECT_EQ(context.bitmaps.back().offset.y, 1) << "k = int(100 × 0.007 + 0.5) = 1 LED off";
}

struct NeedleCase
{
    const char* what;
    bool inverted;
    float value;
    CCoord expectedY;
};

class AnalogMeter : public ::testing::TestWithParam<NeedleCase>
{
};

TEST_P(AnalogMeter, PicksTheNeedleFrame)
{
    const NeedleCase& c = GetParam();
    SharedPointer<CBitmap> strip(new CBitmap(120, 80 * 65), false);
    SharedPointer<CVuMeterEx> meter(
        new CVuMeterEx(CRect(5, 5, 125, 70), strip, nullptr, 80, c.inverted, true, CVuMeter::kVertical),
        false);
    // Frames are 65 pixels high and there are 80 of them, which the 80 × 65 strip holds.
    meter->setAnalogFrames(65, 52, 80);
    meter->setupDetector(20.f, 0.f, 500.f, true, EnvelopeDetector::kPeak, false);
    meter->setOldValue(0.f);
    meter->setValue(c.value);
    RecordingContext context;
    meter->draw(&context);
    ASSERT_EQ(context.bitmaps.size(), 1u);
    EXPECT_EQ(context.bitmaps[0].dest, CRect(5, 5, 125, 70)) << c.what;
    EXPECT_EQ(context.bitmaps[0].offset, CPoint(0, c.expectedY)) << c.what;
}

// The frame index times 65 gives the offset: full scale picks the last frame, 79, and 0.5 × 79 =
// 39.5 gives frame 39. Inverted, rest shows frame 51 and full scale frame 0.
INSTANTIATE_TEST_SUITE_P(Frames, AnalogMeter,
                         ::testing::Values(NeedleCase{"silence: frame 0", false, 0.f, 0},
                                           NeedleCase{"full scale: the last frame", false, 1.f, 79 * 65},
                                           NeedleCase{"half: frame 39", false, 0.5f, 39 * 65},
                                           NeedleCase{"inverted at rest: frame 51", true, 0.f, 51 * 65},
                                           NeedleCase{"inverted at full scale: frame 0", true, 1.f, 0}));

// With a frame count of 0 the meter still draws once, from the top of the strip.
TEST(AnalogMeterEdges, WithoutFramesDrawsTheFirstFrame)
{
    SharedPointer<CBitmap> strip(new CBitmap(10, 10), false);
    SharedPointer<CVuMeterEx> meter(new CVuMeterEx(CRect(0, 0, 10, 10), strip, nullptr, 0, true, true),
                                    false);
    meter->setAnalogFrames(10, 52, 0);
    meter->setValue(0.5f);
    RecordingContext context;
    meter->draw(&context);
    ASSERT_EQ(context.bitmaps.size(), 1u);
    EXPECT_EQ(context.bitmaps[0].offset, CPoint(0, 0));
}

// Without an on bitmap draw puts nothing on the context.
TEST(MeterEdges, WithoutAnOnBitmapNothingIsDrawn)
{
    SharedPointer<CVuMeterEx> meter(new CVuMeterEx(CRect(0, 0, 10, 10), nullptr, nullptr, 10, false, false),
                                    false);
    RecordingContext context;
    meter->draw(&context);
    EXPECT_EQ(context.bitmapCount, 0);
}

TEST(MeterEdges, ResizingKeepsBothPartsOnTheNewRectangle)
{
    SharedPointer<CBitmap> on(new CBitmap(100, 100), false), off(new CBitmap(100, 100), false);
    SharedPointer<CVuMeterEx> meter(new CVuMeterEx(CRect(0, 0, 100, 100), on, off, 10, false, false), false);
    meter->setupDetector(20.f, 0.f, 500.f, true, EnvelopeDetector::kPeak, false);
    // After the resize, the off part at value 0 must cover the whole new rectangle.
    meter->setViewSize(CRect(50, 50, 150, 150));
    meter->setOldValue(0.f);
    meter->setValue(0.f);
    RecordingContext context;
    meter->draw(&context);
    ASSERT_EQ(context.bitmaps.size(), 2u);
    EXPECT_EQ(context.bitmaps[0].dest, CRect(50, 50, 150, 150));
}

} // namespace
