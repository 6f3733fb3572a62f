/*
 * Tests the frame's timing and event plumbing on offscreen frames. TimerTarget counts timer
 * messages and Observers records every mouse, key and add/remove notification, with switches that
 * let it swallow clicks or keys. The timer tests advance a chosen frame's clock, or all offscreen
 * clocks at once, and count ticks to show that a timer fires only while it is running and its
 * frame is open. The frame tests cover observer order and swallowing, teardown on the last
 * release, refused opens, tooltip delay and Tab focus order.
 */
#include "toolkittesthelpers.h"
#include <algorithm>
#include <memory>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace
{

class TimerTarget : public CBaseObject
{
  public:
    CMessageResult notify(CBaseObject*, IdStringPtr message) override
    {
        if (message == CVSTGUITimer::kMsgTimer)
            ++ticks;
        return kMessageNotified;
    }
    int ticks{0};
};

class Observers : public IMouseObserver, public IKeyboardHook, public IViewAddedRemovedObserver
{
  public:
    void onMouseEntered(CView* v, CFrame*) override { entered.push_back(v); }
    void onMouseExited(CView* v, CFrame*) override { exited.push_back(v); }
    CMouseEventResult onMouseDown(CFrame*, const CPoint&, const CButtonState&) override
    {
        ++downs;
        // Returning handled stops the click before it reaches any view.
        return swallowClicks ? kMouseEventHandled : kMouseEventNotHandled;
    }
    int32_t onKeyDown(const VstKeyCode& code, CFrame*) override
    {
        keys.push_back(code.virt);
        // 1 claims the key; -1 passes it on to the focused view.
        return swallowKeys ? 1 : -1;
    }
    int32_t onKeyUp(const VstKeyCode&, CFrame*) override { return -1; }
    void onViewAdded(CFrame*, CView* v) override { added.push_back(v); }
    void onViewRemoved(CFrame*, CView* v) override { removed.push_back(v); }

    std::vector<CView*> entered, exited, added, removed;
    std::vector<unsigned char> keys;
    int downs{0};
    bool swallowClicks{false};
    bool swallowKeys{false};
};

} // namespace

TEST(CVSTGUITimer, FiresAtItsPeriodOnItsFramesClock)
{
    OffscreenFrame frame(10, 10);
    TimerTarget target;
    // 50 ms period, not started yet.
    auto timer = owned(new CVSTGUITimer(&target, 50, false));
    timer->setFrame(frame.get());
    Offscreen::advanceTime(frame.get(), 200);
    EXPECT_EQ(target.ticks, 0) << "a stopped timer never fires";
    timer->start();
    // In 120 ms a 50 ms timer fires at 50 and 100.
    Offscreen::advanceTime(frame.get(), 120);
    EXPECT_EQ(target.ticks, 2);
    timer->setFireTime(10);
    // At the new 10 ms period, 30 ms bring three more ticks: 2 + 3 = 5.
    Offscreen::advanceTime(frame.get(), 30);
    EXPECT_EQ(target.ticks, 5);
    timer->stop();
    Offscreen::advanceTime(frame.get(), 100);
    EXPECT_EQ(target.ticks, 5);

    int calls = 0;
    // Fires every 5 ms without a call to start; it stops itself on the third call, where 100 ms
    // would otherwise bring 20.
    auto selfStopping = owned(new CVSTGUITimer(
        [&](CVSTGUITimer* t)
        {
            if (++calls == 3)
                t->stop();
        },
        5));
    selfStopping->setFrame(frame.get());
    Offscreen::advanceTime(100);
    EXPECT_EQ(calls, 3) << "advancing all offscreen clocks reaches this frame too";
}

TEST(CVSTGUITimer, BelongsToOneFrameOnly)
{
    TimerTarget noFrame, first, second;
    auto orphan = owned(new CVSTGUITimer(&noFrame, 10, true));
    auto frameA = std::make_unique<OffscreenFrame>(10, 10);
    OffscreenFrame frameB(10, 10);
    // The true argument starts the timer at once, while it still has no frame.
    auto timerA = owned(new CVSTGUITimer(&first, 10, true)); // started before it has a frame
    auto timerB = owned(new CVSTGUITimer(&second, 10, false));
    timerA->setFrame(frameA->get());
    timerB->setFrame(frameB.get());
    timerB->start();

    Offscreen::advanceTime(frameA->get(), 50);
    EXPECT_EQ(first.ticks, 5) << "a timer started early runs once its frame has a clock";
    EXPECT_EQ(second.ticks, 0) << "another frame's clock did not move";
    Offscreen::advanceTime(frameB.get(), 30);
    EXPECT_EQ(second.ticks, 3);
    EXPECT_EQ(noFrame.ticks, 0) << "a timer without a frame never fires";

    // A timer of a frame that is not open yet waits for it.
    TimerTarget early;
    TestEditor editor;
    auto* unopened = new CFrame(CRect(0, 0, 10, 10), &editor);
    auto earlyTimer = owned(new CVSTGUITimer(&early, 10, false));
    earlyTimer->setFrame(unopened);
    earlyTimer->start();
    // An unopened frame has no clock, and advancing it returns false.
    EXPECT_FALSE(Offscreen::advanceTime(unopened, 50)) << "no clock before it opens";
    EXPECT_EQ(early.ticks, 0);
    ASSERT_TRUE(unopened->open(nullptr, PlatformType::kOffscreen));
    Offscreen::advanceTime(unopened, 50);
    EXPECT_EQ(early.ticks, 5) << "scheduled when its frame opened";
    unopened->close();

    // Frame B and timer B carry on, which the 13 below checks: 3 ticks so far plus 100 / 10 = 10
    // more.
    frameA.reset(); // closes and destroys frame A
    EXPECT_EQ(timerA->getFrame(), nullptr) << "a destroyed frame leaves its timers without one";
    EXPECT_TRUE(timerA->isRunning());
    Offscreen::advanceTime(100);
    EXPECT_EQ(first.ticks, 5) << "a closed frame's timers stop firing";
    EXPECT_EQ(second.ticks, 13) << "the other frame keeps ticking";
    EXPECT_EQ(noFrame.ticks, 0);
}

TEST(CFrame, ObserversSeeViewsInputAndRemovals)
{
    OffscreenFrame frame(100, 100);
    Observers obs;
    frame->registerMouseObserver(&obs);
    frame->registerKeyboardHook(&obs);
    frame->registerViewAddedRemovedObserver(&obs);
    auto* container = new CViewContainer(CRect(0, 0, 50, 50));
    auto* button = new COnOffButton(CRect(10, 10, 20, 20));
    container->addView(button);
    frame->addView(container);
    // A container is reported before the views inside it.
    EXPECT_EQ(obs.added, (std::vector<CView*>{container, button}));

    // The third argument 0 means no button is held, so this is a hover.
    frame.move(15, 15, 0);
    ASSERT_FALSE(obs.entered.empty());
    EXPECT_EQ(obs.entered.back(), button);
    frame.move(80, 80, 0);
    EXPECT_EQ(obs.exited.back(), button);

    obs.swallowClicks = true;
    frame.click(15, 15);
    EXPECT_FLOAT_EQ(button->getValue(), 0.f) << "an observer that handles the click stops it";
    obs.swallowClicks = false;
    frame.click(15, 15);
    EXPECT_FLOAT_EQ(button->getValue(), 1.f);
    EXPECT_EQ(obs.downs, 2);

    frame->setFocusView(button);
    obs.swallowKeys = true;
    // The focused button would toggle on Return; the swallowed key leaves it at 1.
    frame.key(VKEY_RETURN);
    EXPECT_FLOAT_EQ(button->getValue(), 1.f) << "a hook that takes the key stops it";
    obs.swallowKeys = false;
    frame.key(VKEY_RETURN);
    EXPECT_FLOAT_EQ(button->getValue(), 0.f);

    frame->removeView(container);
    // Removing the container reports both it and the button inside it.
    EXPECT_EQ(obs.removed.size(), 2u);
    EXPECT_EQ(frame->getFocusView(), nullptr) << "a removed view never stays the focus";
    // obs is destroyed before the frame, so it must be unregistered before the frame can call it
    // again.
    frame->unregisterMouseObserver(&obs);
    frame->unregisterKeyboardHook(&obs);
    frame->unregisterViewAddedRemovedObserver(&obs);
}

TEST(CFrame, ReleasingTheLastReferenceRemovesEveryViewFirst)
{
    Observers obs;
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 50, 50), &editor);
    ASSERT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
    frame->registerViewAddedRemovedObserver(&obs);
    frame->addView(new CView(CRect(0, 0, 10, 10)));
    frame->addView(new CView(CRect(10, 0, 20, 10)));
    // The last release removes both views while the observer is still registered, so both removals
    // are reported.
    frame->forget();
    EXPECT_EQ(obs.removed.size(), 2u);
}

TEST(CFrame, OpenRefusesUnavailablePlatformsAndStaysUsable)
{
    TestEditor editor;
    auto* frame = new CFrame(CRect(0, 0, 50, 50), &editor);
    // The HWND platform is not available here; the refused open leaves the frame closed and still
    // able to open offscreen.
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kHWND));
    EXPECT_FALSE(frame->isOpen());
    EXPECT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kOffscreen)) << "opening twice";
    EXPECT_TRUE(frame->setSize(80, 60));
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 80, 60));
    // A negative width is refused, and the size stays 80 × 60.
    EXPECT_FALSE(frame->setSize(-1, 10));
    frame->close();
}

TEST(CFrame, TooltipsAppearAfterTheDelayAndHideOnClick)
{
    OffscreenFrame frame(100, 100);
    auto* view = new CView(CRect(10, 10, 40, 40));
    view->setTooltipText("Depth");
    frame->addView(view);
    frame->enableTooltips(true, 1000);
    frame.move(20, 20, 0);
    // 900 ms is short of the 1000 ms delay; the further 200 ms pass it.
    Offscreen::advanceTime(900);
    EXPECT_EQ(frame->getVisibleTooltip(), "");
    Offscreen::advanceTime(200);
    EXPECT_EQ(frame->getVisibleTooltip(), "Depth");
    // Pressing the mouse hides the tooltip at once.
    frame.down(20, 20);
    EXPECT_EQ(frame->getVisibleTooltip(), "");
    frame.up(20, 20);
    frame->enableTooltips(false);
    frame.move(25, 25, 0);
    Offscreen::advanceTime(2000);
    EXPECT_EQ(frame->getVisibleTooltip(), "");
}

TEST(CFrame, TabMovesTheFocusBetweenControls)
{
    OffscreenFrame frame(100, 100);
    auto* a = new COnOffButton(CRect(0, 0, 10, 10));
    auto* b = new COnOffButton(CRect(20, 0, 30, 10));
    auto* label = new CTextLabel(CRect(40, 0, 60, 10), "x");
    frame->addView(a);
    frame->addView(label);
    frame->addView(b);
    // Focus follows the order the views were added in and skips the label; after b it wraps back
    // to a, and Shift+Tab goes backwards.
    frame.key(VKEY_TAB);
    EXPECT_EQ(frame->getFocusView(), a);
    frame.key(VKEY_TAB);
    EXPECT_EQ(frame->getFocusView(), b) << "labels take no focus";
    frame.key(VKEY_TAB);
    EXPECT_EQ(frame->getFocusView(), a);
    frame.key(VKEY_TAB, 0, MODIFIER_SHIFT);
    EXPECT_EQ(frame->getFocusView(), b);
}
