// The editor view on a scaled display, drawn offscreen: the host's content scale factor and the
// window's own display scale multiply with "Scale GUI" in the window size the host is asked for, in
// the drawing and in hit testing; and a gesture whose mouse capture is taken away ends with the host.

#include "editortestsupport.h"
#include "hostededitortest.h"

#include "controlids.h"
#include "plugineditor.h"
#include "vst3plugin.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include "vstgui/lib/controls/cknob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace EditorTest;
using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Ostra::PluginEditor;
using Steinberg::Vst::Ostra::VST3Plugin;

namespace
{
constexpr ParamID kScaleGui = 131077;
constexpr int kNormal = 3, kLarge = 4, kLastScale = 5;

// The objects below live on the test's stack: reference counting is a no-op.
class EditCounter : public IComponentHandler
{
  public:
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API beginEdit(ParamID) override { return ++begins, kResultOk; }
    tresult PLUGIN_API performEdit(ParamID, ParamValue) override { return ++performs, kResultOk; }
    tresult PLUGIN_API endEdit(ParamID) override { return ++ends, kResultOk; }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
    int begins = 0, performs = 0, ends = 0;
};

// A host window that follows every resize request with onSize.
class FollowingPlugFrame : public IPlugFrame
{
  public:
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        last = *newSize;
        return view->onSize(newSize);
    }
    ViewRect last;
};

class ContentScaleTest : public HostedEditorTest
{
  protected:
    ContentScaleTest() : HostedEditorTest(handler) {}

    // A new view, its content scale factor given before attached when `factor` is above 0.
    PluginEditor* openView(double factor = 0.0)
    {
        PluginEditor* editor = createOffscreenView(&plugFrame);
        if (factor > 0.0)
        {
            EXPECT_EQ(scaling(editor)->setContentScaleFactor(static_cast<float>(factor)), kResultOk);
        }
        EXPECT_EQ(editor->attached(nullptr, "X11EmbedWindowID"), kResultOk);
        return editor;
    }
    static FUnknownPtr<IPlugViewContentScaleSupport> scaling(IPlugView* view)
    {
        return FUnknownPtr<IPlugViewContentScaleSupport>(view);
    }
    static ViewRect sizeOf(IPlugView* view)
    {
        ViewRect r;
        view->getSize(&r);
        return r;
    }

    EditCounter handler;
    FollowingPlugFrame plugFrame;
};

::testing::AssertionResult hasSize(const ViewRect& r, int32 width, int32 height)
{
    if (r.left == 0 && r.top == 0 && r.right == width && r.bottom == height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace

TEST_F(ContentScaleTest, FactorMultipliesWithScaleGuiInSizeZoomAndHostRequest)
{
    struct Case
    {
        double factor;
        int scaleGui;
        int32 width, height;
        double zoom;
    };
    // Sizes round up so that nothing drawn is cut off (741 × 1.5 = 1111.5 → 1112).
    const Case cases[] = {{1.0, kNormal, 741, 700, 1.0},     {1.25, kNormal, 927, 875, 1.25},
                          {1.5, kNormal, 1112, 1050, 1.5},   {2.0, kNormal, 1482, 1400, 2.0},
                          {2.0, kLarge, 1853, 1750, 2.5},    {1.5, kLarge, 1390, 1313, 1.875},
                          {1.25, kLarge, 1158, 1094, 1.5625}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "factor " << c.factor << ", Scale GUI " << c.scaleGui);
        // "Scale GUI" takes effect when the Options page is built, so the editor opens there.
        controller()->setParamNormalized(kScaleGui, c.scaleGui / double(kLastScale));
        controller()->setParamNormalized(controlID::m_uVIEW, 2 / 3.0);
        PluginEditor* editor = openView();
        EXPECT_EQ(scaling(editor)->setContentScaleFactor(static_cast<float>(c.factor)), kResultOk);
        EXPECT_TRUE(hasSize(sizeOf(editor), c.width, c.height));
        EXPECT_TRUE(hasSize(plugFrame.last, c.width, c.height));
        EXPECT_NEAR(editor->gui().getFrame()->getZoom(), c.zoom, 1e-6);
        EXPECT_EQ(editor->gui().getFrame()->getViewSize().getWidth(), c.width);
        // The GUI's own zoom stays the "Scale GUI" entry's.
        EXPECT_NEAR(editor->gui().getZoom(), c.zoom / c.factor, 1e-6);
        views.pop_back();
        editor->removed();
        editor->release();
    }
}

TEST_F(ContentScaleTest, GivenBeforeAttachedAndKeptThroughGuiZoomChangesAndReopening)
{
    PluginEditor* editor = openView(2.0);
    EXPECT_TRUE(hasSize(sizeOf(editor), 1482, 1400));
    editor->gui().applyScale(kLarge);
    EXPECT_TRUE(hasSize(sizeOf(editor), 1853, 1750));
    EXPECT_TRUE(hasSize(plugFrame.last, 1853, 1750));
    EXPECT_NEAR(editor->gui().getFrame()->getZoom(), 2.5, 1e-9);
    editor->gui().applyScale(kNormal);
    EXPECT_TRUE(hasSize(sizeOf(editor), 1482, 1400));
    editor->removed();
    editor->attached(nullptr, "X11EmbedWindowID");
    EXPECT_TRUE(hasSize(sizeOf(editor), 1482, 1400));
    EXPECT_EQ(scaling(editor)->setContentScaleFactor(1.0f), kResultOk);
    EXPECT_TRUE(hasSize(sizeOf(editor), 741, 700));
    EXPECT_EQ(editor->gui().getFrame()->getZoom(), 1.0);
}

TEST_F(ContentScaleTest, FactorsNoDisplayHasAreRefusedAndChangeNothing)
{
    PluginEditor* editor = openView(1.5);
    const float bad[] = {0.0f,
                         -1.0f,
                         0.25f,
                         9.0f,
                         std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float factor : bad)
    {
        EXPECT_EQ(scaling(editor)->setContentScaleFactor(factor), kInvalidArgument) << factor;
        EXPECT_TRUE(hasSize(sizeOf(editor), 1112, 1050));
    }
}

// The window's display scale counts until the host gives a factor of its own.
TEST_F(ContentScaleTest, DisplayScaleFollowedUntilTheHostGivesAFactor)
{
    PluginEditor* editor = openView();
    editor->onScaleFactorChanged(editor->gui().getFrame(), 1.5);
    EXPECT_TRUE(hasSize(sizeOf(editor), 1112, 1050));
    EXPECT_TRUE(hasSize(plugFrame.last, 1112, 1050));
    EXPECT_EQ(scaling(editor)->setContentScaleFactor(1.0f), kResultOk);
    EXPECT_TRUE(hasSize(sizeOf(editor), 741, 700));
    editor->onScaleFactorChanged(editor->gui().getFrame(), 2.0);
    EXPECT_TRUE(hasSize(sizeOf(editor), 741, 700));
    EXPECT_EQ(editor->contentScaleFactor(), 1.0);
}

TEST_F(ContentScaleTest, HitTestingAndDrawingFollowTheFactor)
{
    PluginEditor* flat = openView();
    auto* flatKnob = firstOfType<CAnimKnob>(flat->gui().getFrame(), controlID::m_dDepth);
    ASSERT_NE(flatKnob, nullptr);
    const CPoint flatCentre = centreOf(flatKnob);
    ASSERT_TRUE(Offscreen::redraw(flat->gui().getFrame()));

    PluginEditor* sharp = openView(2.0);
    CFrame* frame = sharp->gui().getFrame();
    auto* knob = firstOfType<CAnimKnob>(frame, controlID::m_dDepth);
    ASSERT_NE(knob, nullptr);
    const CPoint centre = centreOf(knob);
    EXPECT_NEAR(centre.x, 2 * flatCentre.x, 1e-9);
    EXPECT_NEAR(centre.y, 2 * flatCentre.y, 1e-9);

    // A drag in device pixels turns the knob and is one host gesture.
    const float before = knob->getValueNormalized();
    mouseDown(frame, centre);
    mouseMove(frame, CPoint(centre.x, centre.y - 80));
    mouseUp(frame, CPoint(centre.x, centre.y - 80));
    EXPECT_GT(knob->getValueNormalized(), before);
    EXPECT_EQ(handler.begins, 1);
    EXPECT_EQ(handler.ends, 1);

    // The drawing is the same picture at twice the pixels: flat areas agree point for point.
    ASSERT_TRUE(Offscreen::redraw(frame));
    int same = 0, points = 0;
    for (int y = 5; y < 700; y += 23)
        for (int x = 5; x < 741; x += 23)
        {
            CColor a, b;
            ASSERT_TRUE(Offscreen::getPixel(flat->gui().getFrame(), x, y, a));
            ASSERT_TRUE(Offscreen::getPixel(frame, 2 * x, 2 * y, b));
            ++points;
            same += std::abs(a.red - b.red) < 24 && std::abs(a.green - b.green) < 24 &&
                    std::abs(a.blue - b.blue) < 24;
        }
    EXPECT_GT(same, points * 9 / 10) << same << " of " << points;
    CColor outside;
    EXPECT_TRUE(Offscreen::getPixel(frame, 1481, 1399, outside));
    EXPECT_FALSE(Offscreen::getPixel(frame, 1482, 1400, outside));
}

// A drag whose mouse capture is taken away (a task switch, another window) ends as a release would:
// the host hears endEdit, and automation moves the knob again.
TEST_F(ContentScaleTest, LostMouseCaptureEndsTheDragWithTheHost)
{
    PluginEditor* editor = openView(1.5);
    CFrame* frame = editor->gui().getFrame();
    auto* knob = firstOfType<CAnimKnob>(frame, controlID::m_dDepth);
    ASSERT_NE(knob, nullptr);
    const CPoint start = centreOf(knob);
    mouseDown(frame, start);
    mouseMove(frame, CPoint(start.x, start.y - 40));
    EXPECT_EQ(handler.begins, 1);
    EXPECT_EQ(handler.ends, 0);
    frame->platformOnMouseCancel();
    EXPECT_EQ(handler.ends, 1);
    frame->platformOnMouseCancel(); // nothing more to end
    EXPECT_EQ(handler.ends, 1);
    // The host's change reaches the knob on the editor's next tick.
    controller()->setParamNormalized(controlID::m_dDepth, 0.2);
    runTimers(VSTGUI::PluginGUI::kTickPeriodMs);
    EXPECT_FLOAT_EQ(knob->getValueNormalized(), 0.2f);
}
