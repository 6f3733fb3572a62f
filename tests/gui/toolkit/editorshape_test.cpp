// An editor controller shaped like the plug-in's: one object that is the layout controller,
// the frame's observers and keyboard hook, the editor interface, a timer target and a command
// target. It checks that the toolkit's interfaces combine and that the frame drives them.
#include "toolkittesthelpers.h"
#include <algorithm>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace
{

class EditorShape : public IController,
                    public IViewAddedRemovedObserver,
                    public IMouseObserver,
                    public IKeyboardHook,
                    public VSTGUIEditorInterface,
                    public CBaseObject,
                    public ICommandMenuItemTarget
{
  public:
    // Only reads the layout file; parsing waits for open. The timer is created with a 100 ms
    // period and the false argument leaves it stopped.
    EditorShape()
    {
        const std::string xml = readFile(fixturePath("small.uidesc"));
        description = VSTGUI::owned(new UIDescription(xml.data(), xml.size()));
        timer = VSTGUI::owned(new CVSTGUITimer(this, 100, false));
    }

    // The order matters: the description must be parsed before its Settings are read and before
    // createView. The observers are registered before the view is built, so controlTagDidChange
    // and onViewRemoved see every control of the layout.
    bool open()
    {
        if (!description->parse())
            return false;
        int32_t knobAction = 0;
        // If KnobAction is absent the value stays 0.
        description->getCustomAttributes("Settings", true)->getIntegerAttribute("KnobAction", knobAction);
        knobMode = knobAction;
        // Opened with an empty size; setSize below takes the size of the created "Editor" view.
        frame = new CFrame(CRect(), this);
        if (!frame->open(nullptr, PlatformType::kOffscreen))
            return false;
        frame->setTransparency(true);
        frame->registerMouseObserver(this);
        frame->registerViewAddedRemovedObserver(this);
        frame->registerKeyboardHook(this);
        CView* view = description->createView("Editor", this);
        if (!view)
            return false;
        frame->setSize(view->getWidth(), view->getHeight());
        frame->addView(view);
        timer->setFrame(frame);
        // The timer is rebound to the frame's clock and set to 50 ms before it starts, which gives
        // the 3 ticks the test expects after 160 ms.
        timer->setFireTime(50);
        timer->start();
        return true;
    }
    void close()
    {
        timer->stop();
        frame->unregisterMouseObserver(this);
        frame->unregisterKeyboardHook(this);
        // frame is cleared before the release, so notify, which checks it, cannot idle a frame
        // that is going away, and getFrame then returns null.
        CFrame* f = frame;
        frame = nullptr;
        f->forget();
    }

    // IController
    void valueChanged(CControl* c) override { changes.push_back({c->getTag(), c->getValue()}); }
    // Only controls with a real tag that report to this editor are kept; a control whose tag
    // changes twice is listed twice.
    void controlTagDidChange(CControl* c) override
    {
        if (c->getTag() != -1 && c->getListener() == this)
            bound.push_back(c);
    }
    // IViewAddedRemovedObserver
    void onViewAdded(CFrame*, CView*) override {}
    void onViewRemoved(CFrame*, CView* v) override
    {
        // Drops every entry for the view; removedViews counts all removed views, controls or not.
        bound.erase(std::remove(bound.begin(), bound.end(), v), bound.end());
        ++removedViews;
    }
    // IMouseObserver
    void onMouseEntered(CView*, CFrame*) override {}
    void onMouseExited(CView*, CFrame*) override {}
    // IKeyboardHook
    int32_t onKeyDown(const VstKeyCode&, CFrame*) override { return -1; }
    int32_t onKeyUp(const VstKeyCode&, CFrame*) override { return -1; }
    // VSTGUIEditorInterface
    int32_t getKnobMode() const override { return knobMode == 0 ? 0 : knobMode == 1 ? 1 : 2; }
    // CBaseObject: the GUI tick
    CMessageResult notify(CBaseObject*, IdStringPtr message) override
    {
        // Ticks are counted, and the frame is idled, only while a frame is open.
        if (message == CVSTGUITimer::kMsgTimer && frame)
        {
            ++ticks;
            frame->idle();
        }
        return kMessageNotified;
    }
    // ICommandMenuItemTarget
    bool validateCommandMenuItem(CCommandMenuItem*) override { return false; }
    bool onCommandMenuItemSelected(CCommandMenuItem*) override { return false; }

    CFrame* getFrame() const override { return frame; }

    SharedPointer<UIDescription> description;
    SharedPointer<CVSTGUITimer> timer;
    // Tag and value of each reported change, in order.
    std::vector<Change> changes;
    // Controls currently bound to this editor; entries are removed as their views leave the frame.
    std::vector<CControl*> bound;
    int32_t knobMode{0};
    int ticks{0};
    int removedViews{0};
};

} // namespace

TEST(EditorShape, LayoutKnobModeTimerAndPageRemovalReachTheEditor)
{
    auto editor = VSTGUI::owned(new EditorShape);
    ASSERT_TRUE(editor->open());
    CFrame* frame = editor->getFrame();
    // The frame takes the 200 × 120 size of the layout's "Editor" view.
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 200, 120));
    EXPECT_EQ(editor->knobMode, 2);
    const size_t pageAControls = editor->bound.size();
    EXPECT_EQ(pageAControls, 5u) << "segment, knob, value field, menu, on/off button";

    // The layout's knob mode (linear) drives the knob on page A: rightwards drags increase it.
    auto it = std::find_if(editor->bound.begin(), editor->bound.end(),
                           [](CControl* c) { return dynamic_cast<CAnimKnob*>(c) != nullptr; });
    ASSERT_NE(it, editor->bound.end());
    CAnimKnob* knob = static_cast<CAnimKnob*>(*it);
    knob->setValue(0.f);
    CPoint center = knob->getViewSize().getCenter();
    knob->localToFrame(center);
    CPoint p = center;
    frame->platformOnMouseDown(p, CButtonState(kLButton));
    p = CPoint(center.x + 20, center.y);
    frame->platformOnMouseMoved(p, CButtonState(kLButton));
    frame->platformOnMouseUp(p, CButtonState(kLButton));
    // 20 pixels to the right out of the 200 a full linear drag takes give 0.1.
    EXPECT_NEAR(knob->getValue(), 0.1f, 1e-5);

    // The tick reaches the editor through notify.
    Offscreen::advanceTime(160);
    EXPECT_EQ(editor->ticks, 3);

    // Switching the page removes page A's controls (the editor hears each leave) and binds B's.
    CPoint segmentB(150, 110);
    // (150, 110) is a segment of the page switcher; a plain press and release selects it.
    frame->platformOnMouseDown(segmentB, CButtonState(kLButton));
    frame->platformOnMouseUp(segmentB, CButtonState(kLButton));
    EXPECT_EQ(editor->bound.size(), 1u) << "only the segment button is left";
    EXPECT_GT(editor->removedViews, 4);
    editor->close();
    Offscreen::advanceTime(200);
    EXPECT_EQ(editor->ticks, 3) << "a closed editor gets no ticks";
}
