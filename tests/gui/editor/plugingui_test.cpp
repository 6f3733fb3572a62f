// The editor controller on the real layout, offscreen, with a connector that plays the plug-in side:
// its life cycle, how user input reaches the plug-in side, how plug-in values reach the controls,
// page switching and the zoom.

#include "editortestsupport.h"

#include "controlbinding.h"
#include "controlids.h"
#include "plugingui.h"

#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/conoffbutton.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/resourceregistry.h"
#include "vstgui/uidescription/uiviewswitchcontainer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EditorTest;
using VSTGUI::PluginGUI;

namespace
{
// One window resize request as the editor passed it to the window frame, kept as its four edges so
// the tests can check both the origin and the size.
struct ResizeCall
{
    double left, top, right, bottom;
};

class RecordingWindowFrame : public IGUIWindowFrame
{
  public:
    bool resizeFrame(double left, double top, double right, double bottom) override
    {
        resizes.push_back({left, top, right, bottom});
        return true;
    }
    // Reports no size and leaves the four outputs untouched, so any size the editor uses must come
    // from its own layout and zoom.
    bool frameSize(double&, double&, double&, double&) override { return false; }
    void enableDesigner(bool enable) override { designerRequests.push_back(enable); }
    // Tests read back() for the latest size, or clear the vector before one step and then count
    // the calls that step made.
    std::vector<ResizeCall> resizes;
    // Opening is expected to add exactly one entry, false.
    std::vector<bool> designerRequests;
};

// Gives the tests access to the knob-mode setting the layout normally decides.
class TestGUI : public PluginGUI
{
  public:
    // The same resource name is looked up in ResourceRegistry to check when the layout is still
    // registered.
    TestGUI() : PluginGUI("PluginGUI.uidesc") {}
    // Writes knobMode directly, so getKnobMode can be checked on values the layout would never
    // store, such as 7 or -1.
    void setKnobMode(int32_t mode) { knobMode = mode; }
};

// Tag of the page selector; its plain value is the page index 0..3.
constexpr uint32_t kView = controlID::m_uVIEW;
// Tag of the "Scale GUI" menu; its plain value is the entry index 0..5.
constexpr uint32_t kScale = controlID::SCALE_GUI_SIZE;

class EditorGUI : public ::testing::Test
{
  protected:
    // Runs before every test, so both the parameter list and the connector are ready before any
    // editor opens.
    void SetUp() override { parameters.loadDefaults(connector); }
    void TearDown() override
    {
        // Only closes an editor that a test created; tests that never construct one leave gui
        // null.
        if (gui)
            gui->close();
    }

    // Opens on the page `view` (0..3) with the "Scale GUI" entry `scale` stored on the plug-in side.
    void open(int view = 0, int scale = 3)
    {
        // Four pages give normalized steps of 1/3, so page 2 is stored as 0.667.
        connector.values[kView] = view / 3.0;
        // Six scale entries give steps of 1/5; the default 3 is stored as 0.6, the entry whose
        // zoom is 1.0.
        connector.values[kScale] = scale / 5.0;
        // Replaces any earlier editor, so loops that reopen close the previous one first.
        gui = std::make_unique<TestGUI>();
        // Set before open, so the resize that open issues is recorded.
        gui->setWindowFrame(&window);
        // ASSERT inside a void helper returns from this helper only, not from the calling test.
        ASSERT_TRUE(gui->open("Editor", nullptr, &parameters.pointers, PlatformType::kOffscreen, &connector));
    }
    // Only meaningful while the editor is open.
    CFrame* frame() const { return gui->getFrame(); }
    UIViewSwitchContainer* pages() const
    {
        // Recursive search in tree order; the first switch container found is taken as the page
        // container, and null is returned when there is none.
        std::vector<UIViewSwitchContainer*> found;
        frame()->getChildViewsOfType<UIViewSwitchContainer>(found, true);
        return found.empty() ? nullptr : found.front();
    }
    // Control tags are signed, hence the cast; returns null when the control's page is not built,
    // which the page tests rely on.
    CAnimKnob* knob(uint32_t tag) const { return firstOfType<CAnimKnob>(frame(), static_cast<int32_t>(tag)); }
    CTextEdit* field(uint32_t tag) const
    {
        return firstOfType<CTextEdit>(frame(), static_cast<int32_t>(tag));
    }
    COptionMenu* menu(uint32_t tag) const
    {
        return firstOfType<COptionMenu>(frame(), static_cast<int32_t>(tag));
    }
    // A value change coming from the plug-in side, as the host-side update handler delivers it.
    void fromPlugin(uint32_t tag, double normalized)
    {
        // Stored first so the connector holds the same value the controls are about to show.
        connector.values[tag] = normalized;
        VSTGUI::ControlBinding* binding = gui->bindingFor(static_cast<int32_t>(tag));
        ASSERT_NE(binding, nullptr);
        // Converts the position to a plain value through the binding and applies it with no
        // originating control, as a plug-in update would; for Depth, 0.75 becomes 75 %.
        binding->applyPlainValue(binding->plainFromPosition(static_cast<float>(normalized)), nullptr);
    }
    void switchPage(int view)
    {
        // The click is given in frame coordinates, and the idle call lets the frame run work
        // queued by the click before the page is inspected.
        click(frame(), segmentPoint(view));
        frame()->idle();
    }
    CPoint segmentPoint(int view) const
    {
        auto* segments = firstOfType<CSegmentButton>(frame(), static_cast<int32_t>(kView));
        const CRect r = segments->getViewSize();
        // The selector is split into four equal segments; for view 1 on a 400 pixel wide selector
        // this gives x = left + 400 * 1.5 / 4 = left + 150, at half the height.
        CPoint p(r.left + r.getWidth() * (view + 0.5) / 4.0, r.top + r.getHeight() / 2.0);
        // Converted to frame coordinates because the mouse helpers take points on the frame.
        return segments->localToFrame(p);
    }

    // The members are destroyed in reverse order, so gui goes first, before the window frame and
    // connector that it was given pointers to.
    CoreParameters parameters;
    RecordingConnector connector;
    RecordingWindowFrame window;
    std::unique_ptr<TestGUI> gui;
};
} // namespace

// The frame, the reported size and the last window resize all equal the 741 by 700 template.
TEST_F(EditorGUI, OpensAtTheTemplateSizeAndTellsThePluginSide)
{
    open();
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 741, 700));
    EXPECT_EQ(gui->getGuiWidth(), 741.0f);
    EXPECT_EQ(gui->getGuiHeight(), 700.0f);
    EXPECT_EQ(gui->getKnobMode(), 2); // the layout's "KnobAction"
    EXPECT_EQ(connector.opened, 1);
    ASSERT_FALSE(window.resizes.empty());
    EXPECT_EQ(window.resizes.back().right, 741.0);
    EXPECT_EQ(window.resizes.back().bottom, 700.0);
    EXPECT_EQ(window.designerRequests, std::vector<bool>{false});
    // The snapshot ends with the preset writer's switch.
    ASSERT_FALSE(gui->getParameterSnapshot().empty());
    EXPECT_EQ(gui->getParameterSnapshot().back()->id, 131076u);
    // One entry per parameter, plus the extra entry checked just above.
    EXPECT_EQ(gui->getParameterSnapshot().size(), parameters.pointers.size() + 1);
}

// The tick timer fires at 50, 100 and 150 ms, so after 49 ms there are no ticks, after 50 ms one,
// and after 150 ms three; after close, 200 more milliseconds add none.
TEST_F(EditorGUI, TicksEveryFiftyMillisecondsWhileOpenAndNotAfterClose)
{
    open();
    runTimers(49);
    EXPECT_EQ(connector.ticks, 0);
    runTimers(1);
    EXPECT_EQ(connector.ticks, 1);
    runTimers(100);
    EXPECT_EQ(connector.ticks, 3);
    gui->close();
    EXPECT_EQ(connector.closing, 1);
    runTimers(200);
    EXPECT_EQ(connector.ticks, 3);
}

// Close drops the bindings and the snapshot; reopening builds new controls that read the value the
// connector holds then.
TEST_F(EditorGUI, OpenCloseOpenStartsFromFreshBindingsAndSnapshot)
{
    open();
    ASSERT_NE(gui->bindingFor(controlID::m_dDepth), nullptr);
    CAnimKnob* first = knob(controlID::m_dDepth);
    fromPlugin(controlID::m_dDepth, 0.75);
    gui->close();
    EXPECT_EQ(gui->bindingFor(controlID::m_dDepth), nullptr);
    EXPECT_TRUE(gui->getParameterSnapshot().empty());
    EXPECT_FALSE(gui->isOpen());

    // Changed while closed, so the new knob must show 0.25 and not the 0.75 applied before close.
    connector.values[controlID::m_dDepth] = 0.25;
    ASSERT_TRUE(gui->open("Editor", nullptr, &parameters.pointers, PlatformType::kOffscreen, &connector));
    CAnimKnob* second = knob(controlID::m_dDepth);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->getValueNormalized(), 0.25f);
    EXPECT_EQ(gui->bindingFor(controlID::m_dDepth)->controls.size(), 2u); // knob and value field
    EXPECT_EQ(connector.opened, 2);
    const int ticks = connector.ticks;
    // The reopened editor restarts the 50 ms tick.
    runTimers(50);
    EXPECT_EQ(connector.ticks, ticks + 1);
}

// A failed open sends no open notice and starts no timer, yet close still sends exactly one
// closing notice.
TEST_F(EditorGUI, OpenRefusesMissingParametersOrTemplateAndCloseThenOnlySaysGoodbye)
{
    gui = std::make_unique<TestGUI>();
    EXPECT_FALSE(gui->open("Editor", nullptr, nullptr, PlatformType::kOffscreen, &connector));
    EXPECT_FALSE(
        gui->open("NoSuchTemplate", nullptr, &parameters.pointers, PlatformType::kOffscreen, &connector));
    EXPECT_FALSE(gui->isOpen());
    EXPECT_EQ(connector.opened, 0);
    runTimers(100);
    EXPECT_EQ(connector.ticks, 0);
    gui->close();
    EXPECT_EQ(connector.closing, 1);

    // No parameters at all still opens; the snapshot then holds only the preset switch.
    std::vector<PluginParameter*> none;
    ASSERT_TRUE(gui->open("Editor", nullptr, &none, PlatformType::kOffscreen, &connector));
    ASSERT_EQ(gui->getParameterSnapshot().size(), 1u);
    EXPECT_EQ(gui->getParameterSnapshot()[0]->name, "Preset");
}

TEST_F(EditorGUI, KnobModeIsCircularRelativeOrLinear)
{
    gui = std::make_unique<TestGUI>();
    // Pairs of stored and reported mode: 0, 1 and 2 are kept, while 7 and -1 both report 2.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& [stored, reported] : cases)
    {
        gui->setKnobMode(stored);
        EXPECT_EQ(gui->getKnobMode(), reported) << stored;
    }
}

// Two editors with separate connectors share one parameter list and the registered layout
// resource.
TEST_F(EditorGUI, TwoEditorsShareTheToolkitAndOutliveEachOther)
{
    open();
    RecordingConnector otherConnector;
    parameters.loadDefaults(otherConnector);
    auto other = std::make_unique<TestGUI>();
    ASSERT_TRUE(
        other->open("Editor", nullptr, &parameters.pointers, PlatformType::kOffscreen, &otherConnector));

    // Each editor reports to its own connector.
    CAnimKnob* otherKnob = firstOfType<CAnimKnob>(other->getFrame(), controlID::m_dDepth);
    ASSERT_NE(otherKnob, nullptr);
    // The begin, set, valueChanged, end sequence stands in for one complete user edit and yields
    // exactly one recorded change.
    otherKnob->beginEdit();
    otherKnob->setValueNormalized(0.4f);
    otherKnob->valueChanged();
    otherKnob->endEdit();
    EXPECT_TRUE(connector.changes().empty());
    ASSERT_EQ(otherConnector.changes().size(), 1u);

    gui->close();
    gui.reset();
    // After the first editor is destroyed, the layout is still registered because the second one
    // is still alive.
    EXPECT_NE(ResourceRegistry::find("PluginGUI.uidesc").size, 0u);
    runTimers(50);
    EXPECT_EQ(otherConnector.ticks, 1);
    // The surviving editor still ticks and draws after the other one is gone.
    EXPECT_TRUE(Offscreen::redraw(other->getFrame()));
    other->close();
    other.reset();
    // The last editor gone, the module's layout is no longer offered.
    EXPECT_EQ(ResourceRegistry::find("PluginGUI.uidesc").size, 0u);
}

// Dragging upward raises the knob; the connector sees Begin first, End last, and every event
// carries the Depth tag.
TEST_F(EditorGUI, KnobDragReportsBetweenBeginAndEndAndHoldsOffThePluginSide)
{
    open();
    CAnimKnob* depth = knob(controlID::m_dDepth);
    ASSERT_NE(depth, nullptr);
    const float before = depth->getValueNormalized();
    const CPoint start = centreOf(depth);
    mouseDown(frame(), start);
    mouseMove(frame(), CPoint(start.x, start.y - 20));
    mouseMove(frame(), CPoint(start.x, start.y - 40));
    const float dragged = depth->getValueNormalized();
    EXPECT_GT(dragged, before);

    // Automation while the user holds the knob changes neither the knob nor the binding.
    const float bindingBefore = gui->bindingFor(controlID::m_dDepth)->parameter.plainValue();
    // Sent while the mouse is still down, so neither the knob nor the binding should move.
    fromPlugin(controlID::m_dDepth, 0.0);
    EXPECT_EQ(depth->getValueNormalized(), dragged);
    EXPECT_EQ(gui->bindingFor(controlID::m_dDepth)->parameter.plainValue(), bindingBefore);

    mouseUp(frame(), CPoint(start.x, start.y - 40));
    ASSERT_GE(connector.events.size(), 3u);
    EXPECT_EQ(connector.events.front().kind, ConnectorEvent::Begin);
    EXPECT_EQ(connector.events.back().kind, ConnectorEvent::End);
    for (const auto& e : connector.events)
        EXPECT_EQ(e.tag, controlID::m_dDepth);
    const ConnectorEvent last = connector.changes().back();
    EXPECT_FLOAT_EQ(static_cast<float>(last.normalized), dragged);
    // Depth runs linearly from 0 to 100 %, so a normalized 0.35 must report a plain value of 35.
    EXPECT_NEAR(last.plain, dragged * 100.0, 1e-3); // Depth: 0..100 %, linear

    // The value field of the same parameter follows the knob.
    EXPECT_EQ(field(controlID::m_dDepth)->getText(),
              gui->bindingFor(controlID::m_dDepth)->parameter.displayText());

    // Released, the next plug-in change applies.
    fromPlugin(controlID::m_dDepth, 0.1);
    // With the mouse up, the same kind of update moves the knob again.
    EXPECT_FLOAT_EQ(depth->getValueNormalized(), 0.1f);
}

// The knob holds a float, so the reported default is compared with defaultPlain rounded through
// float, exactly as the value travels.
TEST_F(EditorGUI, KnobAtTheDefaultPositionReportsExactlyTheDefault)
{
    open();
    CAnimKnob* rate = knob(controlID::m_dRate);
    const PluginParameter* parameter = parameters.byId(controlID::m_dRate);
    rate->beginEdit();
    rate->setValueNormalized(static_cast<float>(parameter->normalizedDefault()));
    rate->valueChanged();
    rate->endEdit();
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_EQ(connector.changes()[0].plain, static_cast<double>(static_cast<float>(parameter->defaultPlain)));
}

namespace
{
struct TypedCase
{
    const char* text;
    bool accepted;
    // Expected plain value when the text is accepted; ignored when it is refused.
    double plain; // Depth: 0..100 %
};
} // namespace

// Accepted text is clamped to 0..100, so "999" gives 100 and "-5" gives 0, and "0.5x" gives 0.5;
// refused text leaves the shown text unchanged and the binding at 50 %.
TEST_F(EditorGUI, TypedValuesAreAcceptedClampedOrRefused)
{
    const TypedCase cases[] = {
        {"12", true, 12.0},  {"0", true, 0.0},    {"0.5x", true, 0.5}, {"999", true, 100.0},
        {"-5", true, 0.0},   {" 12", true, 12.0}, {"abc", false, 0},   {"-0", false, 0},
        {"", false, 0},      {" 0", false, 0},    {"1e40", false, 0},  {"01e40", false, 0},
        {"-1e40", false, 0}, {"1e-50", false, 0}, {"inf", false, 0},   {"nan", false, 0},
    };
    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("typed \"") + c.text + "\"");
        // Resets Depth to 0.5 (50 %) before each case, which is the value the refused cases check
        // against.
        fromPlugin(controlID::m_dDepth, 0.5);
        CTextEdit* edit = field(controlID::m_dDepth);
        const std::string shownBefore = edit->getText();
        // Only this case's events are counted; the update just above is not expected to report
        // anything to the connector.
        connector.events.clear();
        edit->beginEdit();
        edit->setText(c.text);
        edit->valueChanged();
        edit->endEdit();
        VSTGUI::ControlBinding* binding = gui->bindingFor(controlID::m_dDepth);
        if (!c.accepted)
        {
            EXPECT_TRUE(connector.changes().empty());
            EXPECT_EQ(edit->getText(), shownBefore);
            // 50 % comes from the 0.5 applied at the start of the iteration.
            EXPECT_FLOAT_EQ(binding->parameter.plainValue(), 50.0f);
            continue;
        }
        ASSERT_EQ(connector.changes().size(), 1u);
        EXPECT_FLOAT_EQ(static_cast<float>(connector.changes()[0].plain), static_cast<float>(c.plain));
        EXPECT_NEAR(connector.changes()[0].normalized, c.plain / 100.0, 1e-6);
        EXPECT_EQ(edit->getText(), binding->parameter.displayText());
        // An accepted value also moves the knob that shares the binding, to plain / 100.
        EXPECT_NEAR(knob(controlID::m_dDepth)->getValueNormalized(), c.plain / 100.0, 1e-6);
    }
}

TEST_F(EditorGUI, TypingIntoTheFieldWithTheKeyboard)
{
    open();
    // Feedback runs from -90 to 90 %, so typing 45 gives (45 + 90) / 180 = 0.75.
    CTextEdit* edit = field(controlID::m_dFeedback);
    click(frame(), centreOf(edit));
    // The click opens a modal text editor, and RETURN commits the typed text as one Begin, change,
    // End sequence.
    ASSERT_NE(frame()->getModalView(), nullptr);
    type(frame(), "45");
    key(frame(), VKEY_RETURN);
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(connector.changes()[0].plain), 45.0f); // Feedback: -90..90 %
    EXPECT_DOUBLE_EQ(connector.changes()[0].normalized, 0.75);
    EXPECT_EQ(connector.events.front().kind, ConnectorEvent::Begin);
    EXPECT_EQ(connector.events.back().kind, ConnectorEvent::End);
    EXPECT_FLOAT_EQ(knob(controlID::m_dFeedback)->getValueNormalized(), 0.75f);
}

// A change from the plug-in side repaints the controls whose value moved, and nothing when it brings
// the value they already show (automation repeats values, and every open editor would pay for it).
TEST_F(EditorGUI, PluginChangesRepaintOnlyControlsWhoseValueMoved)
{
    // Each case opens the named page, applies a value that is already shown, and then a different
    // one.
    struct Case
    {
        int page;
        uint32_t tag;
        double shown;
        double next;
    };
    for (const Case& c :
         {Case{0, controlID::m_dDepth, 0.3, 0.7}, Case{1, controlID::m_dDepthR, 0.2, 0.6},
          Case{2, controlID::m_uInputChannel, 1.0 / 3.0, 2.0 / 3.0}, Case{2, controlID::m_uOffOn, 1.0, 0.0}})
    {
        // Each case opens its own editor, so the previous case's editor is closed first.
        if (gui)
            gui->close();
        open(c.page);
        fromPlugin(c.tag, c.shown);
        frame()->idle();
        // A full redraw empties the pending region, so any later region comes only from the
        // updates below.
        ASSERT_TRUE(Offscreen::redraw(frame()));

        CRect pending;
        fromPlugin(c.tag, c.shown);
        frame()->idle();
        ASSERT_TRUE(Offscreen::pendingRepaint(frame(), pending));
        // Repeating the value already shown must not queue any repaint.
        EXPECT_TRUE(pending.isEmpty()) << "tag " << c.tag << ": the same value again";

        fromPlugin(c.tag, c.next);
        frame()->idle();
        ASSERT_TRUE(Offscreen::pendingRepaint(frame(), pending));
        EXPECT_FALSE(pending.isEmpty()) << "tag " << c.tag << ": a new value";
        // The new value must repaint an area smaller than half the frame, meaning the controls
        // themselves and not the whole page.
        EXPECT_LT(pending.getWidth() * pending.getHeight(), 0.5 * frame()->getWidth() * frame()->getHeight())
            << "tag " << c.tag << ": the controls, not the page";
    }
}

// The menu reports the entry index as its plain value, with normalized index / 3 for four entries.
TEST_F(EditorGUI, OptionMenuPickAndPluginChange)
{
    open(2);
    COptionMenu* input = menu(controlID::m_uInputChannel);
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(input->getNbEntries(), 4);
    click(frame(), centreOf(input));
    ASSERT_TRUE(input->isPopupOpen());
    key(frame(), VKEY_DOWN);
    key(frame(), VKEY_DOWN);
    // RETURN commits the entry reached by the two DOWN presses, index 2.
    key(frame(), VKEY_RETURN);
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_EQ(connector.changes()[0].tag, controlID::m_uInputChannel);
    EXPECT_EQ(connector.changes()[0].plain, 2.0);
    EXPECT_FLOAT_EQ(static_cast<float>(connector.changes()[0].normalized), 2.0f / 3.0f);

    fromPlugin(controlID::m_uInputChannel, 1.0 / 3.0);
    // The update selects index 1 and leaves the list of entries as it was.
    EXPECT_EQ(input->getNbEntries(), 4);
    EXPECT_EQ(input->getCurrentIndex(), 1);
    EXPECT_EQ(std::string(input->getEntry(3)->getTitle()), "Swap");
}

TEST_F(EditorGUI, InterceptedChangesStayOnThePluginSide)
{
    open();
    // With Depth marked as intercepted on the connector, the knob edit below must leave no
    // recorded change.
    connector.interceptedTag = controlID::m_dDepth;
    CAnimKnob* depth = knob(controlID::m_dDepth);
    depth->beginEdit();
    depth->setValueNormalized(0.9f);
    depth->valueChanged();
    depth->endEdit();
    EXPECT_TRUE(connector.changes().empty());
}

// Only the open page's controls exist: Depth on page 0, right Depth on page 1, the LFO menu on
// page 2, and none of the three on page 3.
TEST_F(EditorGUI, OpensOnThePageThatViewNames)
{
    for (int view = 0; view < 4; ++view)
    {
        SCOPED_TRACE(view);
        open(view);
        // Lets the page container finish building its page before the checks.
        frame()->idle();
        EXPECT_EQ(pages()->getCurrentViewIndex(), view);
        EXPECT_EQ(knob(controlID::m_dDepth) != nullptr, view == 0);
        EXPECT_EQ(knob(controlID::m_dDepthR) != nullptr, view == 1);
        EXPECT_EQ(menu(controlID::m_uLFOType) != nullptr, view == 2);
        gui->close();
    }
}

// Clicking segment 1 from page 3 reports plain 1, normalized 1/3, and shows page 1.
TEST_F(EditorGUI, SegmentClickSwitchesThePageAndReportsIt)
{
    open(3);
    switchPage(1);
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_EQ(connector.changes()[0].tag, kView);
    EXPECT_EQ(connector.changes()[0].plain, 1.0);
    EXPECT_FLOAT_EQ(static_cast<float>(connector.changes()[0].normalized), 1.0f / 3.0f);
    EXPECT_EQ(pages()->getCurrentViewIndex(), 1);
    ASSERT_NE(knob(controlID::m_dDepthR), nullptr);

    // A page's controls leave their bindings with the page; the bindings stay for the next visit.
    switchPage(0);
    ASSERT_NE(gui->bindingFor(controlID::m_dDepth), nullptr);
    EXPECT_EQ(gui->bindingFor(controlID::m_dDepth)->controls.size(), 2u); // knob and value field
    EXPECT_TRUE(gui->bindingFor(controlID::m_dDepthR)->controls.empty());
    switchPage(1);
    EXPECT_TRUE(gui->bindingFor(controlID::m_dDepth)->controls.empty());
    EXPECT_EQ(gui->bindingFor(controlID::m_dDepthR)->controls.size(), 2u);
}

// A page change from the plug-in side switches the page and is not reported back to the connector.
TEST_F(EditorGUI, ViewChangeFromThePluginSideSwitchesThePage)
{
    open(0);
    fromPlugin(kView, 2.0 / 3.0);
    frame()->idle();
    EXPECT_EQ(pages()->getCurrentViewIndex(), 2);
    EXPECT_NE(menu(controlID::m_uLFOType), nullptr);
    EXPECT_TRUE(connector.changes().empty());
}

namespace
{
struct ScaleCase
{
    int index;
    double zoom;
};
} // namespace

// Entries 0 to 5 give zooms 0.65, 0.75, 0.85, 1.0, 1.25 and 1.5, and out-of-range entries fall
// back to 1.0; indices 0 and 2 are written as the exact doubles expected, because EXPECT_EQ
// compares without tolerance.
TEST_F(EditorGUI, EachScaleGivesItsFrameAndWindowSize)
{
    const ScaleCase cases[] = {{0, 0.6499999761581421},
                               {1, 0.75},
                               {2, 0.8499999642372131},
                               {3, 1.0},
                               {4, 1.25},
                               {5, 1.5},
                               {-1, 1.0},
                               {6, 1.0}};
    open(2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        window.resizes.clear();
        // Each call must resize the window exactly once, at origin 0,0.
        gui->applyScale(c.index);
        EXPECT_EQ(gui->getZoom(), c.zoom);
        // The frame scales from the 741 by 700 template, so entry 4 gives 926.25 by 875.
        const double w = 741.0 * c.zoom;
        const double h = 700.0 * c.zoom;
        EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, w, h));
        EXPECT_DOUBLE_EQ(frame()->getZoom(), c.zoom);
        ASSERT_EQ(window.resizes.size(), 1u);
        EXPECT_EQ(window.resizes[0].left, 0.0);
        EXPECT_EQ(window.resizes[0].top, 0.0);
        EXPECT_EQ(window.resizes[0].right, w);
        EXPECT_EQ(window.resizes[0].bottom, h);
    }
}

TEST_F(EditorGUI, PickingAScaleRescalesReportsAndDrawsAtTheNewSize)
{
    open(2);
    COptionMenu* scale = menu(kScale);
    ASSERT_NE(scale, nullptr);
    click(frame(), centreOf(scale));
    // Moves from the entry shown, Normal (3), to Large (4), which reports plain 4 and zoom 1.25:
    // 741 * 1.25 = 926.25 and 700 * 1.25 = 875.
    key(frame(), VKEY_DOWN); // Normal -> Large
    key(frame(), VKEY_RETURN);
    EXPECT_EQ(gui->getZoom(), 1.25);
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 926.25, 875));
    EXPECT_EQ(window.resizes.back().right, 926.25);
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_EQ(connector.changes()[0].tag, kScale);
    EXPECT_EQ(connector.changes()[0].plain, 4.0);
    EXPECT_TRUE(Offscreen::redraw(frame()));
    CColor pixel;
    // The bottom-right pixel of the enlarged frame, 925 by 874, must now be readable.
    EXPECT_TRUE(Offscreen::getPixel(frame(), 925, 874, pixel));

    // Automation of the scale moves the menu, and the next tick the zoom and the window with it.
    fromPlugin(kScale, 1.0 / 5.0);
    // The menu follows the update at once, but the zoom only changes after the next tick.
    gui->followHostScale(1);
    EXPECT_EQ(scale->getCurrentIndex(), 1);
    EXPECT_EQ(gui->getZoom(), 1.25);
    runTimers(PluginGUI::kTickPeriodMs);
    EXPECT_EQ(gui->getZoom(), 0.75);
    // Entry 1 gives zoom 0.75: 741 * 0.75 = 555.75 and 700 * 0.75 = 525.
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 555.75, 525));
    EXPECT_EQ(window.resizes.back().right, 555.75);
    EXPECT_EQ(window.resizes.back().bottom, 525.0);
}

TEST_F(EditorGUI, StoredScaleTakesEffectWhenTheOptionsPageIsBuilt)
{
    // The stored entry 5 is not applied while the editor opens on page 0; it takes effect once
    // page 2 is built, giving zoom 1.5, that is 1111.5 by 1050.
    open(0, 5);
    EXPECT_EQ(gui->getZoom(), 1.0);
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 741, 700));
    switchPage(2);
    EXPECT_EQ(gui->getZoom(), 1.5);
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 1111.5, 1050));
    switchPage(0);
    // Leaving the options page keeps the zoom.
    EXPECT_EQ(gui->getZoom(), 1.5);

    // The zoom survives close and open of the same editor.
    gui->close();
    ASSERT_TRUE(gui->open("Editor", nullptr, &parameters.pointers, PlatformType::kOffscreen, &connector));
    // The reopened editor starts at the zoom of 1.5 reached before close, even though it opens on
    // page 0.
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 1111.5, 1050));
    EXPECT_EQ(window.resizes.back().right, 1111.5);
}

TEST_F(EditorGUI, OpeningOnOptionsWithSmallDrawsAtThreeQuarters)
{
    // Opening directly on the options page with entry 1 applies zoom 0.75 during open.
    open(2, 1);
    EXPECT_EQ(gui->getZoom(), 0.75);
    EXPECT_EQ(frame()->getViewSize(), CRect(0, 0, 555.75, 525));
}

TEST_F(EditorGUI, ClosingWhileAMenuOrTextEditIsOpenReportsNothing)
{
    // Case 0 opens the LFO menu; case 1 opens the value field and types one character without
    // committing it.
    for (int which = 0; which < 2; ++which)
    {
        SCOPED_TRACE(which == 0 ? "menu" : "text edit");
        open(2);
        CControl* control = which == 0 ? static_cast<CControl*>(menu(controlID::m_uLFOType))
                                       : static_cast<CControl*>(field(controlID::m_dWetDelay));
        click(frame(), centreOf(control));
        ASSERT_NE(frame()->getModalView(), nullptr);
        if (which == 1)
            type(frame(), "3");
        connector.events.clear();
        gui->close();
        // Close must send no edit events, even while a menu or text edit is open.
        EXPECT_TRUE(connector.events.empty());
        EXPECT_FALSE(gui->isOpen());
        // Timers keep running after close before the next iteration reopens the editor.
        runTimers(100);
    }
}
