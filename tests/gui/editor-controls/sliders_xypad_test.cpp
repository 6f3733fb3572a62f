/*
 * Tests the two slider subclasses and the XY pad. Slider copies must keep their class and slider
 * settings, and each press must begin and end exactly one edit. The pad packs two axes into one
 * value. Its tests check that the axis tags start at -1 and round-trip both positions through
 * valueWithPosition and positionsFromValue against the base calculateXY. They also show that a
 * click alone changes nothing, while the first move sets the value from the pointer.
 */
#include "chorizontalsliderex.h"
#include "cverticalsliderex.h"
#include "cxypadex.h"
#include "toolkittesthelpers.h"

namespace
{
using namespace VSTGUI;
using ToolkitTest::OffscreenFrame;
using ToolkitTest::RecordingListener;

TEST(SliderEx, CopiesKeepTheClassAndTheSliderState)
{
    RecordingListener listener;
    CVerticalSliderEx vertical(CRect(0, 0, 20, 100), &listener, 5, 0, 1, nullptr, nullptr, CPoint(), 32);
    vertical.setValue(0.3f);
    vertical.setDefaultValue(0.7f);
    vertical.setOffsetHandle(CPoint(2, 3));
    vertical.setMode(CSlider::kRelativeTouchMode);
    // newCopy returns a new view that already holds one reference; the false argument makes the
    // shared pointer take that reference over rather than add another.
    SharedPointer<CView> copy(vertical.newCopy(), false);
    auto* v = dynamic_cast<CVerticalSliderEx*>(copy.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getViewSize(), vertical.getViewSize());
    EXPECT_EQ(v->getListener(), &listener);
    EXPECT_EQ(v->getTag(), 5);
    EXPECT_EQ(v->getValue(), 0.3f);
    EXPECT_EQ(v->getDefaultValue(), 0.7f);
    EXPECT_EQ(v->getStyle(), vertical.getStyle());
    EXPECT_EQ(v->getOffsetHandle(), CPoint(2, 3));
    EXPECT_EQ(v->getMode(), CSlider::kRelativeTouchMode);

    CHorizontalSliderEx horizontal(CRect(0, 0, 100, 20), nullptr, 6, 0, 1, nullptr, nullptr, CPoint(), 4);
    SharedPointer<CView> copy2(horizontal.newCopy(), false);
    EXPECT_NE(dynamic_cast<CHorizontalSliderEx*>(copy2.get()), nullptr);
}

TEST(SliderEx, DragFollowsTheBaseAndReleaseEndsTheEdit)
{
    OffscreenFrame frame(200, 200);
    RecordingListener listener;
    // A press at the centre, 54 of 108, sets 0.5 at once.
    auto* slider = new CHorizontalSliderEx(CRect(0, 0, 108, 20), &listener, 5, 0, 1, nullptr, nullptr);
    frame->addView(slider);
    frame.down(54, 10);
    EXPECT_NEAR(slider->getValue(), 0.5f, 1e-6f);
    frame.up(54, 10);
    EXPECT_FALSE(slider->isEditing());
    EXPECT_EQ(listener.begins, 1);
    EXPECT_EQ(listener.ends, 1);
    CPoint p(0, 0);
    // A release with no edit open is still handled and does not count another edit end.
    EXPECT_EQ(slider->onMouseUp(p, CButtonState(kLButton)), kMouseEventHandled) << "also without an edit";
    EXPECT_EQ(listener.ends, 1);
}

TEST(XYPadEx, AxisTagsStartUnsetAndAreKept)
{
    CXYPadEx pad(CRect(0, 0, 50, 50));
    EXPECT_EQ(pad.getXTag(), -1);
    EXPECT_EQ(pad.getYTag(), -1);
    pad.setXTag(3);
    pad.setYTag(4);
    EXPECT_EQ(pad.getXTag(), 3);
    EXPECT_EQ(pad.getYTag(), 4);
}

// The pad stores y from the top; its vertical parameter counts from the bottom.
TEST(XYPadEx, PacksTwoParameterPositions)
{
    struct Case
    {
        float xPosition;
        float yPosition;
    };
    for (const Case& c :
         {Case{0.25f, 0.75f}, Case{0.f, 0.f}, Case{1.f, 1.f}, Case{0.5f, 0.001f}, Case{0.999f, 0.5f}})
    {
        // valueWithPosition replaces one axis inside the packed value: x is set on 0 first, then y
        // on top of it.
        float value = CXYPadEx::valueWithPosition(0.f, true, c.xPosition);
        value = CXYPadEx::valueWithPosition(value, false, c.yPosition);
        float storedX = 0, storedY = 0;
        CXYPad::calculateXY(value, storedX, storedY);
        EXPECT_NEAR(storedX, c.xPosition, 1e-4f) << c.xPosition << "," << c.yPosition;
        EXPECT_NEAR(storedY, 1.f - c.yPosition, 1e-4f) << "stored from the top";
        float x = -1, y = -1;
        CXYPadEx::positionsFromValue(value, x, y);
        EXPECT_NEAR(x, c.xPosition, 1e-4f) << c.xPosition << "," << c.yPosition;
        EXPECT_NEAR(y, c.yPosition, 1e-4f) << c.xPosition << "," << c.yPosition;
    }
    // Moving one axis keeps the other.
    const float both =
        CXYPadEx::valueWithPosition(CXYPadEx::valueWithPosition(0.f, true, 0.25f), false, 0.75f);
    float x = 0, y = 0;
    CXYPadEx::positionsFromValue(CXYPadEx::valueWithPosition(both, true, 0.6f), x, y);
    EXPECT_NEAR(x, 0.6f, 1e-4f);
    EXPECT_NEAR(y, 0.75f, 1e-4f);
}

TEST(XYPadEx, AClickWithoutMovementLeavesTheValueAndTheFirstMoveSetsIt)
{
    OffscreenFrame frame(200, 200);
    RecordingListener listener;
    auto* pad = new CXYPadEx(CRect(0, 0, 110, 110)); // 100 pixels of travel for a 10-pixel handle
    pad->setListener(&listener);
    // The pad starts at stored x 0.2 and y 0.8, counted from the top.
    const float start = CXYPad::calculateValue(0.2f, 0.8f);
    pad->setValue(start);
    frame->addView(pad);

    EXPECT_EQ(frame.down(80, 30), kMouseEventHandled);
    EXPECT_EQ(pad->getValue(), start);
    EXPECT_TRUE(pad->isEditing());
    frame.up(80, 30);
    EXPECT_EQ(pad->getValue(), start);
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_FALSE(pad->isEditing());

    frame.down(80, 30);
    // A move to the press point still sets the value. With 100 pixels of travel for a 10-pixel
    // handle, x 80 gives (80 − 5) / 100 = 0.75, and y 30 gives 0.25 from the top.
    frame.move(80, 30);
    float x = 0, y = 0;
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_NEAR(x, 0.75f, 1e-3f);
    EXPECT_NEAR(y, 0.25f, 1e-3f);
    frame.up(80, 30);
    EXPECT_EQ(listener.changes.size(), 1u);
    // Two presses give two begins and two ends, though only the second press changed the value.
    EXPECT_EQ(listener.begins, 2);
    EXPECT_EQ(listener.ends, 2);
}

TEST(XYPadEx, OnlyThePlainLeftButtonStartsAnEdit)
{
    OffscreenFrame frame(200, 200);
    auto* pad = new CXYPadEx(CRect(0, 0, 110, 110));
    frame->addView(pad);
    // Left together with right does not open an edit.
    EXPECT_EQ(frame.down(50, 50, kLButton | kRButton), kMouseEventNotHandled);
    EXPECT_FALSE(pad->isEditing());
}

} // namespace
