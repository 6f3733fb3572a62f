// Parts of the editor the plug-in's own layout does not use, on a small layout of their own: knobs
// linked by a sub-controller, meters refreshed by the timer, a control without a parameter and the
// two-parameter XY pad.

#include "editortestsupport.h"

#include "controlbinding.h"
#include "cxypadex.h"
#include "knoblinkcontroller.h"
#include "plugingui.h"

#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextbutton.h"
#include "vstgui/lib/controls/cvumeter.h"
#include "vstgui/lib/resourceregistry.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace EditorTest;
using VSTGUI::PluginGUI;

namespace
{
// The layout has a 300 × 200 editor whose top container runs KnobLinkController over knobs A and B
// and a non-kicking Link button. A meter and an unlinked knob sit outside that container.
const char* const kLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <control-tags>
    <control-tag name="A" tag="100"/>
    <control-tag name="B" tag="101"/>
    <control-tag name="Link" tag="102"/>
    <control-tag name="Meter" tag="103"/>
    <control-tag name="Loose" tag="104"/>
  </control-tags>
  <template name="Editor" class="CViewContainer" size="300, 200">
    <view class="CViewContainer" origin="0, 0" size="300, 100" sub-controller="KnobLinkController">
      <view class="CAnimKnob" origin="0, 0" size="50, 50" control-tag="A"/>
      <view class="CAnimKnob" origin="60, 0" size="50, 50" control-tag="B"/>
      <view class="CTextButton" origin="120, 0" size="60, 20" control-tag="Link" title="Link" kick-style="false"/>
    </view>
    <view class="CVuMeter" origin="0, 110" size="20, 80" control-tag="Meter" num-led="10"/>
    <view class="CAnimKnob" origin="100, 110" size="50, 50" control-tag="Loose"/>
  </template>
</vstgui-ui-description>
)";

// These constants must match the control-tag numbers in kLayout.
constexpr uint32_t kA = 100, kB = 101, kLink = 102, kMeter = 103, kLoose = 104;

class SmallLayoutEditor : public ::testing::Test
{
  protected:
    // The layout is registered once for the suite under the name PluginGUI opens in SetUp.
    // TearDownTestSuite removes it again.
    static void SetUpTestSuite()
    {
        ResourceRegistry::add("SmallEditor.uidesc", kLayout, std::strlen(kLayout));
    }
    static void TearDownTestSuite() { ResourceRegistry::remove("SmallEditor.uidesc"); }

    // A and B are Double parameters from 0 to 10 with a default of 5, so a position of 0.8 reports
    // a plain value of 8. Link and Loose get no parameter; the test for Loose depends on that.
    void SetUp() override
    {
        owned.push_back(std::make_unique<PluginParameter>(kA, "A", "", ValueKind::Double, 0.0, 10.0, 5.0));
        owned.push_back(std::make_unique<PluginParameter>(kB, "B", "", ValueKind::Double, 0.0, 10.0, 5.0));
        auto meter = std::make_unique<PluginParameter>(kMeter, "Meter", 10.0, 500.0, 2u, false);
        meter->feedsMeter = true;
        owned.push_back(std::move(meter));
        // The GUI takes the address of pointers, which points into owned, so both must outlive it.
        // gui is declared last, so it is destroyed first.
        for (auto& p : owned)
            pointers.push_back(p.get());
        gui = std::make_unique<PluginGUI>("SmallEditor.uidesc");
        ASSERT_TRUE(gui->open("Editor", nullptr, &pointers, PlatformType::kOffscreen, &connector));
    }
    void TearDown() override { gui->close(); }

    CFrame* frame() const { return gui->getFrame(); }
    // front() needs at least one attached control with the tag; every tag in kLayout has one.
    CControl* control(uint32_t tag) const
    {
        return controlsWithTag(frame(), static_cast<int32_t>(tag)).front();
    }
    // This plays a user's edit, so the connector records Begin, Changed and End for the control's
    // tag.
    void userSets(CControl* c, float position)
    {
        c->beginEdit();
        c->setValueNormalized(position);
        c->valueChanged();
        c->endEdit();
    }

    std::vector<std::unique_ptr<PluginParameter>> owned;
    std::vector<PluginParameter*> pointers;
    RecordingConnector connector;
    std::unique_ptr<PluginGUI> gui;
};
} // namespace

// Unlinked, moving A reports only A and leaves B alone. Clicking Link reports Link at 1.0. After
// that, A at 0.8 reports B first, at a plain 8, then A. A second click unlinks them, so A reports
// alone again.
TEST_F(SmallLayoutEditor, LinkedKnobsMoveTogetherAndReportTheFollowerFirst)
{
    ASSERT_NE(gui->bindingFor(kA), nullptr);
    ASSERT_NE(gui->bindingFor(kB), nullptr);
    userSets(control(kA), 0.2f);
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_EQ(connector.changes()[0].tag, kA);
    EXPECT_NE(control(kB)->getValueNormalized(), 0.2f);

    click(frame(), centreOf(control(kLink)));
    ASSERT_EQ(connector.changes().size(), 2u);
    EXPECT_EQ(connector.changes()[1].tag, kLink);
    EXPECT_EQ(connector.changes()[1].normalized, 1.0);

    // Clearing the events here limits the counts below to the linked edit.
    connector.events.clear();
    userSets(control(kA), 0.8f);
    const auto changes = connector.changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].tag, kB);
    EXPECT_FLOAT_EQ(static_cast<float>(changes[0].plain), 8.0f);
    EXPECT_EQ(changes[1].tag, kA);
    EXPECT_FLOAT_EQ(control(kB)->getValueNormalized(), 0.8f);
    // The follower's report is a whole edit of its own.
    int beginsB = 0, endsB = 0;
    // The bools add as 0 or 1, counting B's Begin and End events.
    for (const auto& e : connector.events)
    {
        beginsB += e.tag == kB && e.kind == ConnectorEvent::Begin;
        endsB += e.tag == kB && e.kind == ConnectorEvent::End;
    }
    EXPECT_EQ(beginsB, 1);
    EXPECT_EQ(endsB, 1);

    click(frame(), centreOf(control(kLink)));
    connector.events.clear();
    userSets(control(kA), 0.1f);
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_EQ(connector.changes()[0].tag, kA);
}

// On each timer run the meter takes the connector's normalised value for its tag, here 0.6 and
// then 0.25.
TEST_F(SmallLayoutEditor, MetersFollowThePluginSideOnEachTick)
{
    auto* meter = dynamic_cast<CVuMeter*>(control(kMeter));
    ASSERT_NE(meter, nullptr);
    connector.values[kMeter] = 0.6;
    runTimers(50);
    EXPECT_FLOAT_EQ(meter->getValue(), 0.6f);
    connector.values[kMeter] = 0.25;
    runTimers(50);
    EXPECT_FLOAT_EQ(meter->getValue(), 0.25f);
    // The plug-in side's values never reach a meter through the binding.
    gui->bindingFor(kMeter)->applyPlainValue(0.9f, nullptr);
    EXPECT_FLOAT_EQ(meter->getValue(), 0.25f);
}

// Loose has a binding but no parameter snapshot, so the position it reports is used as both the
// plain and the normalised value.
TEST_F(SmallLayoutEditor, AControlWithoutAParameterReportsItsPosition)
{
    VSTGUI::ControlBinding* binding = gui->bindingFor(kLoose);
    ASSERT_NE(binding, nullptr);
    EXPECT_FALSE(binding->hasSnapshot);
    userSets(control(kLoose), 0.35f);
    ASSERT_EQ(connector.changes().size(), 1u);
    EXPECT_EQ(connector.changes()[0].tag, kLoose);
    EXPECT_FLOAT_EQ(static_cast<float>(connector.changes()[0].plain), 0.35f);
    EXPECT_FLOAT_EQ(static_cast<float>(connector.changes()[0].normalized), 0.35f);
}

// The pad gets its axis tags and listener before it joins the frame. Once its tag is set to
// kTagXYTrackpad, it is bound under A and B but never under that tag itself.
TEST_F(SmallLayoutEditor, PadIsBoundUnderBothAxesAndReportsBoth)
{
    connector.values[kA] = 0.25;
    connector.values[kB] = 0.75;
    auto* pad = new VSTGUI::CXYPadEx(CRect(200, 110, 300, 200));
    pad->setXTag(static_cast<int32_t>(kA));
    pad->setYTag(static_cast<int32_t>(kB));
    pad->setListener(gui.get());
    frame()->addView(pad);
    pad->setTag(PluginGUI::kTagXYTrackpad);
    EXPECT_TRUE(gui->bindingFor(kA)->contains(pad));
    EXPECT_TRUE(gui->bindingFor(kB)->contains(pad));
    EXPECT_EQ(gui->bindingFor(PluginGUI::kTagXYTrackpad), nullptr);
    float x = 0, y = 0;
    VSTGUI::CXYPadEx::positionsFromValue(pad->getValue(), x, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);

    // The plug-in side moves one axis; the other stays.
    gui->bindingFor(kB)->applyPlainValue(2.0f, nullptr);
    VSTGUI::CXYPadEx::positionsFromValue(pad->getValue(), x, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.2f);

    // The user puts the handle at x 0.25 and y 0.25 from the top: the vertical parameter is at 0.75.
    connector.events.clear();
    pad->beginEdit();
    // The handle at x 0.5 and y 0.25 from the top reports A at 0.5, a plain 5, and B at 1 − 0.25 =
    // 0.75, a plain 7.5.
    pad->setValue(CXYPad::calculateValue(0.5f, 0.25f));
    pad->valueChanged();
    pad->endEdit();
    const auto changes = connector.changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].tag, kA);
    EXPECT_FLOAT_EQ(static_cast<float>(changes[0].normalized), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(changes[0].plain), 5.0f);
    EXPECT_EQ(changes[1].tag, kB);
    EXPECT_FLOAT_EQ(static_cast<float>(changes[1].normalized), 0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(changes[1].plain), 7.5f);
    // Both parameters' edits open before the changes and close after them.
    ASSERT_EQ(connector.events.size(), 6u);
    EXPECT_EQ(connector.events[0].kind, ConnectorEvent::Begin);
    EXPECT_EQ(connector.events[1].kind, ConnectorEvent::Begin);
    EXPECT_EQ(connector.events[4].kind, ConnectorEvent::End);
    EXPECT_EQ(connector.events[5].kind, ConnectorEvent::End);
    EXPECT_FLOAT_EQ(control(kA)->getValueNormalized(), 0.5f);

    // Removing the pad from the frame removes it from both bindings.
    frame()->removeView(pad);
    EXPECT_FALSE(gui->bindingFor(kA)->contains(pad));
    EXPECT_FALSE(gui->bindingFor(kB)->contains(pad));
}

namespace
{
// This is the smallest view that is also an ICustomView; refreshing it only invalidates it.
class AddressableView : public CView, public ICustomView
{
  public:
    AddressableView() : CView(CRect(0, 0, 10, 10)) {}
    void refreshView() override { invalid(); }
};
} // namespace

TEST_F(SmallLayoutEditor, AViewThePluginSideAddressesIsDetachedWhenItLeaves)
{
    auto* view = new AddressableView();
    frame()->addView(view);
    // remember keeps the view alive after removeView drops the frame's reference, so the pointer
    // stays valid for the check. forget then releases it.
    view->remember();
    frame()->removeView(view);
    // Leaving the frame reports the view to detachCustomView exactly once.
    ASSERT_EQ(connector.detached.size(), 1u);
    EXPECT_EQ(connector.detached[0], static_cast<ICustomView*>(view));
    view->forget();
}
