/*
 * Drives each toolkit control through an offscreen frame with simulated mouse, wheel and key
 * input, then checks the value the control ends with and what its listener was told.
 * ControlFixture builds the frame, lets a factory create the control wired to the fixture's
 * RecordingListener, and adds it to the frame; reported() turns the recorded changes into plain
 * values so a whole sequence can be compared at once. Most tests also check that begin and end
 * counts of edits match. Several walk tables of cases, one input per expectation. The last test
 * checks the value rules of a bare CControl that is never put in a frame.
 */
#include "toolkittesthelpers.h"
#include <cmath>
#include <functional>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace
{

// A frame with one control at (10, 10) and a listener on it.
template <class T> struct ControlFixture
{
    // The factory gets the listener's address, so the control can be built already wired to it;
    // the frame defaults to 200 × 200, and tests that drag far pass a larger one.
    template <class Make> explicit ControlFixture(Make make, CCoord w = 200, CCoord h = 200) : frame(w, h)
    {
        // The listener is fully constructed by now, because members are initialised before the
        // constructor body runs.
        control = make(&listener);
        frame->addView(control);
    }
    OffscreenFrame frame;
    RecordingListener listener;
    // Null only until the factory has run; after construction it points at the control just added
    // to the frame.
    T* control{nullptr};

    // Copies just the values, in the order the listener received them, so a test can compare a
    // whole sequence with one vector.
    std::vector<float> reported() const
    {
        std::vector<float> v;
        for (const auto& c : listener.changes)
            v.push_back(c.value);
        return v;
    }
};

} // namespace

TEST(COnOffButton, ClickAndReturnToggleAndReportEachChange)
{
    ControlFixture<COnOffButton> f([](IControlListener* l)
                                   { return new COnOffButton(CRect(10, 10, 42, 42), l, 39, nullptr); });
    f.frame.click(20, 20);
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    // The right-button click sits between two left clicks, so the expected 1, 0, 1 proves it
    // neither toggled nor reported anything.
    f.frame.click(20, 20, kRButton); // other buttons do nothing
    f.frame.click(20, 20);
    // Return acts like a click here: it gives the third change and the third begin/end pair.
    f.frame.key(VKEY_RETURN);
    EXPECT_EQ(f.reported(), (std::vector<float>{1.f, 0.f, 1.f}));
    EXPECT_EQ(f.listener.begins, 3);
    EXPECT_EQ(f.listener.ends, 3);
    EXPECT_FALSE(f.control->isEditing());
    // The button covers 10..42, so (100, 100) misses it and the change count stays at 3.
    f.frame.click(100, 100); // outside: nothing
    EXPECT_EQ(f.listener.changes.size(), 3u);
}

TEST(CKickButton, ReportsPressAndReleaseOnlyWhenReleasedInside)
{
    ControlFixture<CKickButton> f([](IControlListener* l)
                                  { return new CKickButton(CRect(10, 10, 42, 42), l, 7, nullptr); });
    // Pressing alone already sets the value to 1 and opens an edit, before any release.
    f.frame.down(20, 20);
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    EXPECT_TRUE(f.control->isEditing());
    f.frame.up(20, 20);
    EXPECT_EQ(f.reported(), (std::vector<float>{1.f, 0.f}));
    // Cleared so the second round can be checked on its own.
    f.listener.changes.clear();
    f.frame.down(20, 20);
    f.frame.move(150, 150); // dragged off: the button pops out
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
    // Released outside, so only the 0 from the pop-out is reported and no second 1 follows.
    f.frame.up(150, 150);
    EXPECT_EQ(f.reported(), (std::vector<float>{0.f}));
    EXPECT_FALSE(f.control->isEditing());
}

TEST(CAnimKnob, LinearDragCoversTheRangeIn200PixelsAndFineModeDoesNotJump)
{
    ControlFixture<CAnimKnob> f([](IControlListener* l)
                                { return new CAnimKnob(CRect(10, 10, 106, 106), l, 2, 63, 96, nullptr); },
                                400, 400);
    // The fixture's editor is what the knob asks for its drag mode.
    f.frame.editor.knobMode = kLinearMode;
    f.control->setValue(0.f);
    // The 20 pixels of fine drag below move the value by 0.01, so a Shift drag needs 2000 pixels
    // for the full range, ten times the 200 of a plain drag.
    f.control->setZoomFactor(10.f);
    f.frame.down(50, 50);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f) << "the press itself changes nothing";
    // Linear mode adds the horizontal and upward distances: from (50, 50) to (100, 0) that is 50 +
    // 50 = 100 pixels, and 100 / 200 gives 0.5.
    f.frame.move(100, 0); // 50 right + 50 up = 100 of 200 pixels
    EXPECT_NEAR(f.control->getValue(), 0.5f, 1e-5);
    // Moving 1 more pixel adds only 1/200 = 0.005, so switching to fine mode keeps the value
    // reached so far instead of restarting from the press point.
    f.frame.move(101, 0, kLButton | kShift); // fine mode starts: no jump
    EXPECT_NEAR(f.control->getValue(), 0.505f, 1e-5);
    f.frame.move(121, 0, kLButton | kShift); // 20 pixels at 1/2000 each
    EXPECT_NEAR(f.control->getValue(), 0.515f, 1e-5);
    // Dropping Shift and moving hundreds of pixels further pushes the value past 1, where it is
    // held.
    f.frame.move(700, 0, kLButton);
    f.frame.move(900, 0, kLButton);
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f) << "clamped to the maximum";
    f.frame.up(900, 0);
    EXPECT_FALSE(f.control->isEditing());
    EXPECT_EQ(f.listener.begins, 1);
    EXPECT_EQ(f.listener.ends, 1);
    EXPECT_FLOAT_EQ(f.listener.changes.back().value, 1.f);
}

TEST(CAnimKnob, CircularDragFollowsTheAngleAndDoesNotWrapPastTheEnds)
{
    ControlFixture<CAnimKnob> f([](IControlListener* l)
                                { return new CAnimKnob(CRect(0, 0, 100, 100), l, 2, 63, 96, nullptr); });
    f.frame.editor.knobMode = kCircularMode;
    f.control->setValue(0.5f);
    // Angles run from 135° to 405°, a 270° sweep; straight up is 270°, and (270 − 135) / 270 =
    // 0.5, so the press keeps the current value.
    f.frame.down(50, 5); // straight up: the middle of a 135°..405° sweep
    EXPECT_NEAR(f.control->getValue(), 0.5f, 1e-5);
    // Pointing right is 360°, and (360 − 135) / 270 = 225 / 270 = 5/6, the value checked next.
    f.frame.move(95, 50); // right: 3/4 of the sweep
    EXPECT_NEAR(f.control->getValue(), 5.f / 6.f, 1e-3);
    f.frame.move(70, 95); // down-right, past the end at 45°
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    // Moving through the bottom gap would jump to the start of the sweep if angles wrapped; the
    // expected 1 shows the value stays at the end it last reached.
    f.frame.move(30, 95); // across the gap to the start side: stays at the maximum
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    f.frame.up(30, 95);
}

TEST(CAnimKnob, AltSwapsTheDragModeAndControlClickResets)
{
    ControlFixture<CAnimKnob> f([](IControlListener* l)
                                { return new CAnimKnob(CRect(0, 0, 100, 100), l, 2, 63, 96, nullptr); });
    f.frame.editor.knobMode = kCircularMode;
    f.control->setDefaultValue(0.25f);
    f.control->setValue(0.f);
    // With Alt the circular knob drags linearly: 20 pixels to the right, out of 200 for the full
    // range, give the 0.1 checked below.
    f.frame.down(50, 50, kLButton | kAlt); // Alt in circular mode: linear drag
    f.frame.move(70, 50, kLButton | kAlt);
    EXPECT_NEAR(f.control->getValue(), 0.1f, 1e-5);
    f.frame.up(70, 50);
    // A Control-click puts the value back to the default of 0.25 set above, reports that value and
    // leaves no edit open.
    f.frame.click(50, 50, kLButton | kControl);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.25f);
    EXPECT_FLOAT_EQ(f.listener.changes.back().value, 0.25f);
    EXPECT_FALSE(f.control->isEditing());
}

TEST(CAnimKnob, WheelAndArrowKeysStepByTheWheelIncrement)
{
    ControlFixture<CAnimKnob> f([](IControlListener* l)
                                { return new CAnimKnob(CRect(0, 0, 100, 100), l, 2, 63, 96, nullptr); });
    f.control->setValue(0.5f);
    // Each step below starts from the previous one's result: 0.5 + 0.1 = 0.6, then a Shift wheel
    // step of one tenth takes 0.01 off to give 0.59.
    f.control->setWheelInc(0.1f);
    struct Step
    {
        std::function<void()> act;
        float expected;
    };
    const std::vector<Step> steps = {
        {[&] { f.frame.wheel(50, 50, 1.f); }, 0.6f},
        {[&] { f.frame.wheel(50, 50, -1.f, kShift); }, 0.59f},
        {[&]
         {
             // Arrow keys only reach the knob once it has the focus, so the first key step sets
             // it; Up then adds the full 0.1, giving 0.69.
             f.frame->setFocusView(f.control);
             f.frame.key(VKEY_UP);
         },
         0.69f},
        {[&] { f.frame.key(VKEY_LEFT); }, 0.59f},
        {[&] { f.frame.key(VKEY_DOWN, 0, MODIFIER_SHIFT); }, 0.58f},
        {[&]
         {
             // Twenty steps of 0.1 from 0.58 would go far past 1; the knob stops at its maximum.
             for (int i = 0; i < 20; ++i)
                 f.frame.key(VKEY_RIGHT);
         },
         1.f},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        steps[i].act();
        EXPECT_NEAR(f.control->getValue(), steps[i].expected, 1e-5) << "step " << i;
    }
    // Wheel and key steps each open and close their own edit, so the counts stay equal.
    EXPECT_EQ(f.listener.begins, f.listener.ends);
}

TEST(CSegmentButton, ClickWheelAndKeysSelectASegmentAndReportTheIndex)
{
    ControlFixture<CSegmentButton> f(
        [](IControlListener* l)
        {
            // The button is 200 pixels wide, so the four segments get 50 pixels each, and x 75
            // falls in segment 1.
            auto* s = new CSegmentButton(CRect(0, 0, 200, 20), l, 29);
            for (const char* n : {"Left", "Right", "Options", "About"})
            {
                CSegmentButton::Segment seg;
                seg.name = n;
                s->addSegment(seg);
            }
            // With the maximum at 3 the value is the segment index itself, and the normalised
            // value is index / 3.
            s->setMax(3.f);
            return s;
        });
    f.frame.click(75, 10); // second segment
    EXPECT_EQ(f.control->getSelectedSegment(), 1u);
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    EXPECT_NEAR(f.control->getValueNormalized(), 1.f / 3.f, 1e-6);
    // Clicking the selected segment again selects nothing new and reports nothing.
    f.frame.click(75, 10); // same segment: nothing new
    EXPECT_EQ(f.listener.changes.size(), 1u);
    f.frame.wheel(10, 10, 1.f);
    EXPECT_EQ(f.control->getSelectedSegment(), 2u);
    f.frame->setFocusView(f.control);
    f.frame.key(VKEY_RIGHT);
    // A second Right on the last segment changes nothing, so the reports stay 1, 2, 3.
    f.frame.key(VKEY_RIGHT); // already the last
    EXPECT_EQ(f.control->getSelectedSegment(), 3u);
    EXPECT_EQ(f.reported(), (std::vector<float>{1.f, 2.f, 3.f}));
    // 2/3 of the range 0..3 is value 2, which selects segment 2.
    f.control->setValueNormalized(2.f / 3.f);
    EXPECT_EQ(f.control->getSelectedSegment(), 2u);
}

TEST(COptionMenu, PopUpListPicksAnEntryAsTheValue)
{
    ControlFixture<COptionMenu> f(
        [](IControlListener* l)
        {
            auto* m = new COptionMenu(CRect(10, 10, 70, 30), l, 5);
            for (const char* n : {"Stereo", "Left", "Right", "Swap"})
                m->addEntry(n);
            return m;
        });
    // Four entries give indices 0..3, and the maximum follows the last index.
    EXPECT_FLOAT_EQ(f.control->getMax(), 3.f);
    f.frame.click(20, 20);
    ASSERT_TRUE(f.control->isPopupOpen());
    // While the list is open it is the frame's modal view, which sends the next click to the list.
    EXPECT_NE(f.frame->getModalView(), nullptr);
    // Entry 2 ("Right") lies two rows below the first, under the menu.
    const CCoord rowY = 30 + 1 + 2 * 18 + 9;
    f.frame.click(20, rowY);
    EXPECT_FALSE(f.control->isPopupOpen());
    EXPECT_EQ(f.frame->getModalView(), nullptr);
    EXPECT_EQ(f.control->getCurrentIndex(), 2);
    EXPECT_EQ(f.control->getCurrent()->getTitle(), "Right");
    EXPECT_EQ(f.reported(), (std::vector<float>{2.f}));
}

TEST(COptionMenu, DismissingTheListChangesNothing)
{
    ControlFixture<COptionMenu> f(
        [](IControlListener* l)
        {
            auto* m = new COptionMenu(CRect(10, 10, 70, 30), l, 5);
            // The "-" entry is a separator, which the Down keys below step over.
            for (const char* n : {"A", "B", "-", "C"})
                m->addEntry(n);
            return m;
        });
    f.frame.click(20, 20);
    f.frame.key(VKEY_ESCAPE);
    EXPECT_FALSE(f.control->isPopupOpen());
    f.frame.click(20, 20);
    // A click outside the open list closes it without picking anything, just as Escape did.
    f.frame.click(190, 190); // outside the list
    EXPECT_FALSE(f.control->isPopupOpen());
    EXPECT_TRUE(f.listener.changes.empty());
    // -1 is the last result after both lists were dismissed without a pick.
    EXPECT_EQ(f.control->getLastResult(), -1);
    // Keyboard: Down skips the separator; Return on the open list picks the highlight.
    f.frame->setFocusView(f.control);
    // Each Down moves the selection at once and reports it: first to B at index 1, then past the
    // separator at index 2 to C at index 3.
    f.frame.key(VKEY_DOWN);
    f.frame.key(VKEY_DOWN);
    EXPECT_EQ(f.control->getCurrentIndex(), 3);
    // The reports 1, 3, 1 show that this Return chose nothing, and that the following Up and
    // Return brought the choice back to entry 1.
    f.frame.key(VKEY_RETURN);
    f.frame.key(VKEY_UP);
    f.frame.key(VKEY_RETURN);
    EXPECT_EQ(f.control->getCurrentIndex(), 1);
    EXPECT_EQ(f.reported(), (std::vector<float>{1.f, 3.f, 1.f}));
    // Values outside the entries are ignored.
    f.control->setValue(17.f);
    EXPECT_EQ(f.control->getCurrentIndex(), 1);
}

TEST(COptionMenu, EntriesReplacedWhileTheListIsOpenDrawAndPickSafely)
{
    ControlFixture<COptionMenu> f(
        [](IControlListener* l)
        {
            auto* m = new COptionMenu(CRect(10, 10, 70, 30), l, 5);
            for (const char* n : {"A", "B", "C", "D"})
                m->addEntry(n);
            return m;
        });
    f.frame.click(20, 20);
    ASSERT_TRUE(f.control->isPopupOpen());
    // The owner refills the menu with fewer entries while the list is still showing.
    f.control->removeAllEntry();
    f.control->addEntry("X");
    f.frame->invalid();
    EXPECT_TRUE(Offscreen::redraw(f.frame.get()));
    // A click where entry 3 used to be picks nothing.
    f.frame.click(20, 30 + 1 + 3 * 18 + 9);
    f.frame.key(VKEY_ESCAPE);
    EXPECT_FALSE(f.control->isPopupOpen());
    EXPECT_TRUE(f.listener.changes.empty());
    EXPECT_EQ(f.control->getCurrentIndex(), 0);
}

TEST(CTextEdit, EditsInPlaceEnterCommitsEscapeCancels)
{
    ControlFixture<CTextEdit> f([](IControlListener* l)
                                { return new CTextEdit(CRect(10, 10, 85, 25), l, 0, "1.00"); });
    struct Case
    {
        const char* typed;
        unsigned char endKey;
        const char* expectedText;
        size_t reports;
    };
    const std::vector<Case> cases = {
        {"12", VKEY_RETURN, "12", 1},     // typing replaces the selected text
        {"abc", VKEY_ESCAPE, "12", 1},    // cancelled: nothing reported
        {"12", VKEY_ENTER, "12", 1},      // same text: no change to report
        {"0.5x", VKEY_RETURN, "0.5x", 2}, // the label keeps any text; the listener judges it
    };
    for (const auto& c : cases)
    {
        // Each case opens the editor afresh by clicking the field, and then types over the
        // selected text.
        f.frame.click(20, 15);
        ASSERT_TRUE(f.control->isEditingText()) << c.typed;
        f.frame.type(c.typed);
        f.frame.key(c.endKey);
        EXPECT_FALSE(f.control->isEditingText());
        EXPECT_EQ(f.control->getText(), c.expectedText) << c.typed;
        EXPECT_EQ(f.listener.changes.size(), c.reports) << c.typed;
    }
    // Backspace edits; a click elsewhere commits.
    f.frame.click(20, 15);
    // "0.5x" minus its last two characters is "0.", and the typed 7 makes "0.7".
    f.frame.key(VKEY_END);
    f.frame.key(VKEY_BACK);
    f.frame.key(VKEY_BACK);
    f.frame.type("7");
    f.frame.click(150, 150);
    EXPECT_EQ(f.control->getText(), "0.7");
    EXPECT_EQ(f.listener.begins, f.listener.ends);
}

TEST(CTextEdit, RemovingTheFieldWhileEditingEndsTheEdit)
{
    ControlFixture<CTextEdit> f([](IControlListener* l)
                                { return new CTextEdit(CRect(10, 10, 85, 25), l, 0, "x"); });
    f.frame.click(20, 15);
    // The in-place editor is the frame's modal view while the text is being edited.
    ASSERT_NE(f.frame->getModalView(), nullptr);
    f.frame->removeView(f.control);
    // Removing the field takes its editor down with it, so the modal view is cleared.
    EXPECT_EQ(f.frame->getModalView(), nullptr);
    f.frame.key(VKEY_RETURN); // no editor left to receive it
    EXPECT_TRUE(f.listener.changes.empty());
}

TEST(CTextButton, KickStyleReportsPressThenRelease)
{
    ControlFixture<CTextButton> f([](IControlListener* l)
                                  { return new CTextButton(CRect(10, 10, 80, 30), l, 131076, "Preset"); });
    // The button starts in the kick style, reporting 1 on press and 0 on release.
    f.frame.down(20, 20);
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    f.frame.up(20, 20);
    EXPECT_EQ(f.reported(), (std::vector<float>{1.f, 0.f}));
    // In the on/off style each click toggles, so two clicks add 1 and then 0.
    f.control->setStyle(CTextButton::kOnOffStyle);
    f.frame.click(20, 20);
    f.frame.click(20, 20);
    EXPECT_EQ(f.reported(), (std::vector<float>{1.f, 0.f, 1.f, 0.f}));
}

TEST(CSlider, HandleFollowsTheMouseInBothOrientations)
{
    struct Case
    {
        bool vertical;
        CPoint press;
        float expected;
    };
    // Track of 100 pixels with a 10-pixel handle: 90 pixels of travel, handle centred.
    const std::vector<Case> cases = {
        {false, {5 + 45, 5}, 0.5f}, {false, {0, 5}, 0.f}, {false, {99, 5}, 1.f},
        {true, {5, 5 + 45}, 0.5f},  {true, {5, 2}, 1.f},  {true, {5, 99}, 0.f},
    };
    for (const auto& c : cases)
    {
        ControlFixture<CSlider> f(
            [&](IControlListener* l) -> CSlider*
            {
                // The slider is given the bitmap as its handle, after which the test's own
                // reference to it is released.
                auto* handle = new CBitmap(10, 10);
                CSlider* s = c.vertical
                                 ? static_cast<CSlider*>(new CVerticalSlider(CRect(0, 0, 10, 100), l, 1, 0,
                                                                             100, handle, nullptr))
                                 : new CHorizontalSlider(CRect(0, 0, 100, 10), l, 1, 0, 100, handle, nullptr);
                handle->forget();
                return s;
            });
        f.frame.down(c.press.x, c.press.y);
        f.frame.up(c.press.x, c.press.y);
        // The 0.02 tolerance allows for the rounding of pixel positions.
        EXPECT_NEAR(f.control->getValue(), c.expected, 0.02)
            << (c.vertical ? "vertical " : "horizontal ") << c.press.x << "," << c.press.y;
        EXPECT_FALSE(f.control->isEditing());
    }
}

TEST(CXYPad, PacksBothCoordinatesIntoOneValue)
{
    ControlFixture<CXYPad> f(
        [](IControlListener* l)
        {
            auto* p = new CXYPad(CRect(0, 0, 110, 110));
            p->setListener(l);
            return p;
        });
    // The pad is 110 square with a 10-pixel handle, leaving 100 pixels of travel: (30 − 5) / 100 =
    // 0.25 across and (80 − 5) / 100 = 0.75 down.
    f.frame.down(5 + 25, 5 + 75); // handle 10: 100 pixels of travel
    f.frame.up(30, 80);
    float x = 0, y = 0;
    // calculateXY unpacks the single stored value into its two coordinates.
    CXYPad::calculateXY(f.control->getValue(), x, y);
    EXPECT_NEAR(x, 0.25f, 1e-3);
    EXPECT_NEAR(y, 0.75f, 1e-3);
    EXPECT_FALSE(f.listener.changes.empty());
}

TEST(CControl, ValuesClampAndNormaliseSafely)
{
    // Never added to a frame, so the forget at the end releases it.
    CControl* c = new CControl(CRect(0, 0, 10, 10));
    c->setMin(-10.f);
    c->setMax(10.f);
    // −10 + 0.75 × 20 = 5.
    c->setValueNormalized(0.75f);
    EXPECT_FLOAT_EQ(c->getValue(), 5.f);
    c->setValueNormalized(7.f);
    EXPECT_FLOAT_EQ(c->getValue(), 10.f);
    // A NaN is not kept; the value falls to the minimum instead.
    c->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(c->getValue(), -10.f);
    c->setValue(99.f);
    // setValue let 99 through beyond the maximum; bounceValue reports that it had to pull the
    // value back in and then holds 10.
    EXPECT_TRUE(c->bounceValue());
    EXPECT_FLOAT_EQ(c->getValue(), 10.f);
    c->setMax(-10.f); // empty range
    // With the minimum equal to the maximum there is no range to divide by, and the normalised
    // value reads 0.
    EXPECT_FLOAT_EQ(c->getValueNormalized(), 0.f);
    c->endEdit(); // unbalanced: ignored
    EXPECT_FALSE(c->isEditing());
    c->forget();
}
