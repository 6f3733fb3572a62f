// The editor's connector, its view proxies and the core's host connector.

#include "customviewcontroller.h"
#include "guipluginconnector.h"
#include "pluginhostconnector.h"
#include "threadcheck.h"

#include "hostcomponenthandler.h"
#include "recordingcore.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{
// A controller with a Rate-like range parameter (id 1, 0..2) and a switch (id 39).
class TestController : public EditController
{
  public:
    // Rate has tag 1, range 0..2 and default 0.5; OffOn has tag 39, range 0..1 and one step, so it
    // is a switch.
    TestController()
    {
        parameters.addParameter(new RangeParameter(STR16("Rate"), 1, STR16("Hz"), 0.0, 2.0, 0.5));
        parameters.addParameter(new RangeParameter(STR16("OffOn"), 39, nullptr, 0.0, 1.0, 0.0, 1));
    }
};

// Records each call, so a test can see which real view a proxy reached.
class CountingView : public ICustomView
{
  public:
    void refreshView() override { ++refreshes; }
    void pushValue(double value) override { lastValue = value; }
    void receiveMessage(const ViewMessage* message) override { lastMessage = message; }
    int refreshes = 0;
    double lastValue = -1.0;
    const ViewMessage* lastMessage = nullptr;
};
} // namespace

// Members are built in the order they are declared, so core and controller exist before the
// connector takes their addresses. The handler is set in SetUp and cleared in TearDown, so the
// controller never keeps a pointer to it after the test.
class Connectors : public ::testing::Test
{
  protected:
    void SetUp() override { controller->setComponentHandler(&handler); }
    void TearDown() override { controller->setComponentHandler(nullptr); }

    RecordingCore core;
    HostComponentHandler handler;
    // owned() takes over the reference the object was created with, so the IPtr's release frees
    // it.
    IPtr<TestController> controller = owned(new TestController());
    GUIPluginConnector connector{&core, controller.get()};
};

// The core gets an attached message, then a detached one, then another attached one, all carrying
// the same proxy pointer. The second attach under "A" rebinds that proxy to the second view.
TEST_F(Connectors, AViewAttachedAgainUnderItsNameReusesItsProxy)
{
    CountingView first, second;
    EXPECT_TRUE(connector.attachCustomView("A", &first));
    EXPECT_TRUE(connector.detachCustomView(&first));
    EXPECT_TRUE(connector.attachCustomView("A", &second));
    ASSERT_EQ(core.messages.size(), 3u);
    EXPECT_EQ(core.messages[0].kind, kCustomViewAttached);
    EXPECT_EQ(core.messages[1].kind, kCustomViewDetached);
    EXPECT_EQ(core.messages[2].kind, kCustomViewAttached);
    EXPECT_EQ(core.messages[0].name, "A");
    // A detach message carries no name; the core matches it by the proxy pointer.
    EXPECT_EQ(core.messages[1].name, "");
    EXPECT_EQ(core.messages[0].view, core.messages[1].view);
    EXPECT_EQ(core.messages[0].view, core.messages[2].view);
    EXPECT_NE(core.messages[0].view, &first) << "the core holds the proxy, never the editor's view";

    // The proxy now reaches the second view only.
    core.messages[2].view->refreshView();
    {
        const ProcessingScope processing; // values come from the core's processing
        core.messages[2].view->pushValue(0.25);
    }
    ViewMessage message;
    core.messages[2].view->receiveMessage(&message);
    EXPECT_EQ(first.refreshes, 0);
    EXPECT_EQ(second.refreshes, 1);
    EXPECT_EQ(second.lastValue, 0.25);
    EXPECT_EQ(second.lastMessage, &message);
}

// A view the connector never attached is refused, and no message goes to the core.
TEST_F(Connectors, DetachingAnUnknownViewFailsQuietly)
{
    CountingView stranger;
    EXPECT_FALSE(connector.detachCustomView(&stranger));
    EXPECT_FALSE(connector.detachSubController(&stranger));
    EXPECT_TRUE(core.messages.empty());
}

// A view attached as a sub-controller is held apart from the custom views, so detachCustomView
// does not find it.
TEST_F(Connectors, SubControllersUseTheirOwnKindsAndMap)
{
    CountingView view;
    connector.attachSubController("Sub", &view);
    EXPECT_FALSE(connector.detachCustomView(&view)) << "custom views and sub-controllers are kept apart";
    connector.detachSubController(&view);
    ASSERT_EQ(core.messages.size(), 2u);
    EXPECT_EQ(core.messages[0].kind, kSubControllerAttached);
    EXPECT_EQ(core.messages[0].name, "Sub");
    EXPECT_EQ(core.messages[1].kind, kSubControllerDetached);
}

// Attaching sends two messages and the editor calls send three more, five in all. After
// editorClosing the proxies are still there but reach no view, so calls through them change
// nothing.
TEST_F(Connectors, ClosingTheEditorCutsEveryProxyFromItsView)
{
    CountingView a, b;
    connector.attachCustomView("A", &a);
    connector.attachSubController("B", &b);
    ICustomView* proxyA = core.messages[0].view;
    ICustomView* proxyB = core.messages[1].view;
    EXPECT_TRUE(connector.editorOpened());
    EXPECT_TRUE(connector.editorTick());
    EXPECT_TRUE(connector.editorClosing());
    proxyA->refreshView();
    {
        const ProcessingScope processing;
        proxyB->pushValue(1.0);
    }
    EXPECT_EQ(a.refreshes, 0);
    EXPECT_EQ(b.lastValue, -1.0);
    ASSERT_EQ(core.messages.size(), 5u);
    EXPECT_EQ(core.messages[2].kind, kEditorOpened);
    EXPECT_EQ(core.messages[3].kind, kEditorTimerTick);
    EXPECT_EQ(core.messages[4].kind, kEditorClosing);
}

// controlChanged takes a tag, a plain value and a normalised value: the plain value goes to the
// core, and the normalised value goes to the controller and to the host as one performEdit, with
// no begin or end edit. 1.5 on Rate's range 0..2 gives 0.75.
TEST_F(Connectors, AControlChangeReachesCoreControllerAndHostOnce)
{
    connector.controlChanged(1, 1.5, 0.75);
    ASSERT_EQ(core.editorChanges.size(), 1u);
    EXPECT_EQ(core.editorChanges[0], (std::pair<uint32_t, double>(1, 1.5)));
    EXPECT_EQ(controller->getParamNormalized(1), 0.75);
    ASSERT_EQ(handler.edits.size(), 1u);
    EXPECT_EQ(handler.edits[0], (std::pair<ParamID, ParamValue>(1, 0.75)));
    EXPECT_EQ(handler.beginEditCount, 0);
    EXPECT_EQ(handler.endEditCount, 0);

    EXPECT_EQ(connector.normalizedValueOf(1), 0.75);
    EXPECT_EQ(connector.plainValueOf(1), 1.5);
    // An unknown tag reads as 0 in both forms rather than failing.
    EXPECT_EQ(connector.normalizedValueOf(777), 0.0);
    EXPECT_EQ(connector.plainValueOf(777), 0.0);
    EXPECT_FALSE(connector.interceptValue(1, 0.5));
}

// begin and end edits reach the handler only for ids the controller knows.
TEST_F(Connectors, UserGesturesReachTheHostForHostParametersOnly)
{
    connector.beginControlEdit(1);
    connector.controlChanged(1, 1.5, 0.75);
    connector.endControlEdit(1);
    EXPECT_EQ(handler.beginEditCount, 1);
    EXPECT_EQ(handler.endEditCount, 1);
    // The editor's own tags (the preset writer's switch, an unknown tag) are no host parameters.
    connector.beginControlEdit(131076);
    connector.endControlEdit(777);
    EXPECT_EQ(handler.beginEditCount, 1);
    EXPECT_EQ(handler.endEditCount, 1);
    // With neither core nor controller, the gestures must just return; nothing here is checked
    // beyond that.
    GUIPluginConnector orphan(nullptr, nullptr);
    orphan.beginControlEdit(1);
    orphan.endControlEdit(1);
}

TEST_F(Connectors, WithoutACoreTheEditorCallsReportFalse)
{
    GUIPluginConnector orphan(nullptr, nullptr);
    CountingView view;
    EXPECT_FALSE(orphan.editorOpened());
    EXPECT_FALSE(orphan.editorClosing());
    EXPECT_FALSE(orphan.editorTick());
    EXPECT_FALSE(orphan.attachCustomView("A", &view));
    EXPECT_FALSE(orphan.detachCustomView(&view));
    orphan.controlChanged(1, 1.0, 0.5); // nothing to reach, nothing happens
    EXPECT_EQ(orphan.normalizedValueOf(1), 0.0);
}

// Updates carry plain values. Rate 0.5 on 0..2 gives 0.25 normalised, OffOn 1.0 gives 1.0, and the
// unknown id 999 is skipped without harm to the others.
TEST(PluginHostConnector, ParameterUpdatesSetTheControllerByPlainValue)
{
    IPtr<TestController> controller = owned(new TestController());
    PluginHostConnector connector(controller.get());
    HostMessage message;
    message.parameterUpdates = {{1, 0.5}, {39, 1.0}, {999, 3.0}};
    connector.sendHostMessage(message);
    EXPECT_EQ(controller->getParamNormalized(1), 0.25);
    EXPECT_EQ(controller->getParamNormalized(39), 1.0);

    HostMessage other;
    other.kind = 1;
    other.parameterUpdates = {{1, 2.0}};
    connector.sendHostMessage(other);
    EXPECT_EQ(controller->getParamNormalized(1), 0.25) << "only parameter updates are handled";

    // With a null controller, sending must just return.
    PluginHostConnector unplugged(nullptr);
    unplugged.sendHostMessage(message);
}
