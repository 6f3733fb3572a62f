// The editor view through the plug-in's VST 3 interfaces, drawn offscreen: creation, attaching and
// removing, the sizing protocol with the host, host parameter changes reaching the controls on the
// editor's tick, user changes reaching the controller and the host's component handler, and the
// orders in which hosts tear things down.

#include "editortestsupport.h"
#include "hostededitortest.h"

#include "controlbinding.h"
#include "controlids.h"
#include "factorybank.h"
#include "layoutresource.h"
#include "plugineditor.h"
#include "vst3plugin.h"
#include "vst3plugin_ids.h"

#include "base/source/updatehandler.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/resourceregistry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <thread>
#include <type_traits>

using namespace EditorTest;
using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Ostra::PluginEditor;
using Steinberg::Vst::Ostra::VST3Plugin;

namespace
{
// The objects below live on the test's stack: reference counting is a no-op.
struct HostEdit
{
    enum Kind
    {
        Begin,
        Perform,
        End
    };
    Kind kind;
    ParamID id;
    ParamValue value;
};

class RecordingComponentHandler : public IComponentHandler
{
  public:
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API beginEdit(ParamID id) override
    {
        return edits.push_back({HostEdit::Begin, id, 0}), kResultOk;
    }
    tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override
    {
        return edits.push_back({HostEdit::Perform, id, value}), kResultOk;
    }
    tresult PLUGIN_API endEdit(ParamID id) override
    {
        return edits.push_back({HostEdit::End, id, 0}), kResultOk;
    }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }

    std::vector<HostEdit> edits;
};

// A host window that follows every resize request, as hosts do, by answering with onSize.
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
        requests.push_back(*newSize);
        return view->onSize(newSize);
    }
    std::vector<ViewRect> requests;
};

bool sameRect(const ViewRect& a, const ViewRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult isRect(const ViewRect& r, int32 l, int32 t, int32 rr, int32 b)
{
    if (sameRect(r, ViewRect(l, t, rr, b)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

class EditorViewTest : public HostedEditorTest
{
  protected:
    EditorViewTest() : HostedEditorTest(handler) {}

    // A new editor view, attached offscreen (the host's window stands in as no window at all).
    PluginEditor* openView()
    {
        PluginEditor* editor = createOffscreenView(&plugFrame);
        if (!editor)
            return nullptr;
        EXPECT_EQ(editor->attached(nullptr, "X11EmbedWindowID"), kResultOk);
        return editor;
    }
    // A view opened on Options with the LFO menu (0) or the wet-delay field (1) open and "3" typed.
    PluginEditor* openWithModalControl(int which)
    {
        automate(controlID::m_uVIEW, 2.0 / 3.0); // Options
        PluginEditor* editor = openView();
        CFrame* frame = editor->gui().getFrame();
        frame->idle();
        CControl* control =
            which == 0 ? static_cast<CControl*>(firstOfType<COptionMenu>(frame, controlID::m_uLFOType))
                       : static_cast<CControl*>(firstOfType<CTextEdit>(frame, controlID::m_dWetDelay));
        EXPECT_NE(control, nullptr);
        if (!control)
            return nullptr;
        click(frame, centreOf(control));
        EXPECT_NE(frame->getModalView(), nullptr);
        type(frame, "3");
        return editor;
    }
    void closeView(PluginEditor* editor)
    {
        for (auto it = views.begin(); it != views.end(); ++it)
            if (*it == static_cast<IPlugView*>(editor))
            {
                editor->removed();
                editor->release();
                views.erase(it);
                return;
            }
    }
    // Host automation, as the host delivers it to the controller, then one editor tick, which
    // carries it into the controls.
    void automate(ParamID id, double normalized)
    {
        controller()->setParamNormalized(id, normalized);
        tick();
    }
    static void tick() { runTimers(VSTGUI::PluginGUI::kTickPeriodMs); }

    size_t dependentsOf(ParamID id)
    {
        return UpdateHandler::instance()->countDependencies(plugin->getParameterObject(id));
    }

    RecordingComponentHandler handler;
    FollowingPlugFrame plugFrame;
};
} // namespace

TEST_F(EditorViewTest, CreatedOnlyAsTheEditorOfAnInitialisedPlugin)
{
    const std::pair<const char*, bool> names[] = {
        {"editor", true}, {"Editor", false}, {"", false}, {nullptr, false}};
    for (const auto& [name, made] : names)
    {
        IPlugView* view = controller()->createView(name);
        EXPECT_EQ(view != nullptr, made) << (name ? name : "(null)");
        if (view)
            view->release();
    }
    auto* bare = new VST3Plugin();
    EXPECT_EQ(static_cast<IEditController*>(bare)->createView("editor"), nullptr);
    bare->release();
}

TEST_F(EditorViewTest, AcceptsExactlyThePlatformsOwnWindowType)
{
    IPlugView* view = controller()->createView("editor");
    ASSERT_NE(view, nullptr);
    const std::pair<const char*, tresult> types[] = {{"X11EmbedWindowID", kResultOk},
                                                     {"HWND", kInvalidArgument},
                                                     {"x11embedwindowid", kInvalidArgument},
                                                     {"NSView", kInvalidArgument},
                                                     {nullptr, kInvalidArgument}};
    for (const auto& [type, result] : types)
        EXPECT_EQ(view->isPlatformTypeSupported(type), result) << (type ? type : "(null)");
    EXPECT_TRUE(FObject::unknownToObject(view)->isA("CPluginView"));
    EXPECT_TRUE(FObject::unknownToObject(view)->isTypeOf("FObject"));
    view->release();
}

TEST_F(EditorViewTest, AttachedTakesTheLayoutSizeAndAsksTheHostForIt)
{
    PluginEditor* editor = openView();
    ASSERT_TRUE(editor->gui().isOpen());
    ViewRect size;
    EXPECT_EQ(editor->getSize(&size), kResultOk);
    EXPECT_TRUE(isRect(size, 0, 0, 741, 700));
    ASSERT_FALSE(plugFrame.requests.empty());
    EXPECT_TRUE(isRect(plugFrame.requests.back(), 0, 0, 741, 700));
    EXPECT_EQ(editor->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(editor->canResize(), kResultFalse);
    // Every core parameter shown on the first page follows its host parameter.
    EXPECT_GE(editor->updateHandlerCount(), 6u);
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 1u);
    EXPECT_EQ(dependentsOf(Ostra::kBypassParamID), 0u);
}

TEST_F(EditorViewTest, ResizeFrameTruncatesAndAsksTheHost)
{
    PluginEditor* editor = openView();
    plugFrame.requests.clear();
    EXPECT_TRUE(editor->resizeFrame(10, 10, 925.5, 875.9));
    ViewRect size;
    editor->getSize(&size);
    EXPECT_TRUE(isRect(size, 0, 0, 925, 875));
    ASSERT_EQ(plugFrame.requests.size(), 1u);
    EXPECT_TRUE(isRect(plugFrame.requests[0], 0, 0, 925, 875));
    double l = -1, t = -1, r = -1, b = -1;
    EXPECT_TRUE(editor->frameSize(l, t, r, b));
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 925.0);
    EXPECT_EQ(b, 875.0);
}

TEST_F(EditorViewTest, KeepsItsSizeAgainstHostProposals)
{
    PluginEditor* editor = openView();
    const ViewRect proposals[] = {{0, 0, 800, 800}, {0, 0, 10, 10}, {5, 5, -3, -3}, {0, 0, INT_MAX, INT_MAX}};
    for (ViewRect proposal : proposals)
    {
        EXPECT_EQ(editor->checkSizeConstraint(&proposal), kResultFalse);
        EXPECT_EQ(proposal.right, 741);
        EXPECT_EQ(proposal.bottom, 700);
    }
    EXPECT_EQ(editor->checkSizeConstraint(nullptr), kInvalidArgument);
}

TEST_F(EditorViewTest, OddHostResizesLeaveAUsableEditor)
{
    PluginEditor* editor = openView();
    struct Case
    {
        ViewRect given;
        tresult result;
        int32 width, height; // the view's size afterwards
    };
    const Case cases[] = {
        {{0, 0, 741, 700}, kResultOk, 741, 700},        {{10, 20, 500, 400}, kResultOk, 490, 380},
        {{-100, -50, 641, 650}, kResultOk, 741, 700},   {{0, 0, 0, 0}, kResultOk, 0, 0},
        {{300, 300, 100, 100}, kInvalidArgument, 0, 0}, {{0, 0, 40000, 30000}, kResultOk, 40000, 30000},
        {{0, 0, 741, 700}, kResultOk, 741, 700},
    };
    for (const auto& c : cases)
    {
        ViewRect given = c.given;
        EXPECT_EQ(editor->onSize(&given), c.result);
        ViewRect size;
        editor->getSize(&size);
        EXPECT_TRUE(isRect(size, 0, 0, c.width, c.height));
        EXPECT_TRUE(Offscreen::redraw(editor->gui().getFrame()) || c.width == 0 || c.height == 0);
    }
    EXPECT_EQ(editor->onSize(nullptr), kInvalidArgument);
    // Still alive and following the host.
    automate(controlID::m_dDepth, 0.2);
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(editor->gui().getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.2f);
}

namespace
{
// A normalised value for `parameter` away from its default: the second list entry or 30 %.
double testPosition(const PluginParameter& parameter)
{
    if (!parameter.entries.empty())
        return parameter.entries.size() > 1 ? 1.0 / static_cast<double>(parameter.entries.size() - 1) : 0.0;
    return 0.3;
}

// Whether `control` shows `parameter`'s current value the way its kind shows values.
::testing::AssertionResult showsValue(CControl* control, const PluginParameter& parameter)
{
    if (auto* label = dynamic_cast<CTextLabel*>(control))
    {
        if (label->getText() == parameter.displayText())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "text " << label->getText().getString() << " instead of " << parameter.displayText();
    }
    if (auto* menu = dynamic_cast<COptionMenu*>(control))
    {
        if (menu->getValue() == parameter.plainValue() &&
            menu->getNbEntries() == static_cast<int32_t>(parameter.entries.size()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "entry " << menu->getValue() << " of " << menu->getNbEntries();
    }
    const float expected = static_cast<float>(parameter.normalizedValue(true));
    if (std::abs(control->getValueNormalized() - expected) < 1e-6f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "position " << control->getValueNormalized() << " instead of " << expected;
}
} // namespace

TEST_F(EditorViewTest, EveryBoundControlOfEveryPageFollowsTheHostAndReportsTheUser)
{
    const CoreParameters reference;
    for (int page = 0; page < 4; ++page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        automate(controlID::m_uVIEW, page / 3.0);
        PluginEditor* editor = openView();
        CFrame* frame = editor->gui().getFrame();
        frame->idle();

        std::vector<CControl*> all;
        frame->getChildViewsOfType<CControl>(all, true);
        std::set<int32_t> tags;
        for (CControl* control : all)
        {
            // The page selector switches pages when it changes; its own tests follow.
            if (control->getTag() == -1 || control->getTag() == static_cast<int32_t>(controlID::m_uVIEW))
                continue;
            VSTGUI::ControlBinding* binding = editor->gui().bindingFor(control->getTag());
            ASSERT_NE(binding, nullptr) << control->getTag();
            EXPECT_TRUE(binding->contains(control));
            tags.insert(control->getTag());
        }
        EXPECT_FALSE(tags.empty());

        for (int32_t tag : tags)
        {
            SCOPED_TRACE("tag " + std::to_string(tag));
            const auto id = static_cast<ParamID>(tag);
            const PluginParameter* definition = reference.byId(id);
            ASSERT_NE(definition, nullptr);
            VSTGUI::ControlBinding* binding = editor->gui().bindingFor(tag);
            EXPECT_TRUE(binding->hasSnapshot);

            // Host to controls.
            const double position = testPosition(*definition);
            automate(id, position);
            EXPECT_NEAR(binding->parameter.normalizedValue(true), position, 1e-6);
            for (CControl* control : controlsWithTag(frame, tag))
                EXPECT_TRUE(showsValue(control, binding->parameter));

            // Each control to the controller and the host, and to the other controls of the tag.
            for (CControl* control : controlsWithTag(frame, tag))
            {
                handler.edits.clear();
                automate(id, definition->normalizedDefault());
                control->beginEdit();
                if (auto* label = dynamic_cast<CTextLabel*>(control))
                {
                    PluginParameter target(*definition);
                    target.setFromNormalized(position);
                    label->setText(std::to_string(target.plainValue()));
                }
                else if (auto* menu = dynamic_cast<COptionMenu*>(control))
                    menu->setValue(static_cast<float>(definition->plainFromNormalized(position)));
                else
                    control->setValueNormalized(static_cast<float>(position));
                control->valueChanged();
                control->endEdit();

                ASSERT_EQ(handler.edits.size(), 3u);
                EXPECT_EQ(handler.edits[0].kind, HostEdit::Begin);
                EXPECT_EQ(handler.edits[1].kind, HostEdit::Perform);
                EXPECT_EQ(handler.edits[2].kind, HostEdit::End);
                for (const auto& e : handler.edits)
                    EXPECT_EQ(e.id, id);
                EXPECT_NEAR(handler.edits[1].value, position, 1e-4);
                EXPECT_DOUBLE_EQ(plugin->getParamNormalized(id), handler.edits[1].value);
                for (CControl* other : controlsWithTag(frame, tag))
                    EXPECT_TRUE(showsValue(other, binding->parameter));
            }
            automate(id, definition->normalizedDefault());
        }
        closeView(editor);
    }
}

TEST_F(EditorViewTest, UserDragIsOneHostGestureAndAutomationWaitsForTheRelease)
{
    PluginEditor* editor = openView();
    CFrame* frame = editor->gui().getFrame();
    auto* depth = firstOfType<CAnimKnob>(frame, controlID::m_dDepth);
    ASSERT_NE(depth, nullptr);
    const CPoint start = centreOf(depth);
    mouseDown(frame, start);
    mouseMove(frame, CPoint(start.x, start.y - 30));
    const float held = depth->getValueNormalized();
    automate(controlID::m_dDepth, 0.0);
    EXPECT_EQ(depth->getValueNormalized(), held);
    mouseMove(frame, CPoint(start.x, start.y - 60));
    mouseUp(frame, CPoint(start.x, start.y - 60));

    ASSERT_GE(handler.edits.size(), 4u);
    EXPECT_EQ(handler.edits.front().kind, HostEdit::Begin);
    EXPECT_EQ(handler.edits.back().kind, HostEdit::End);
    int begins = 0, ends = 0;
    for (const auto& e : handler.edits)
    {
        EXPECT_EQ(e.id, controlID::m_dDepth);
        begins += e.kind == HostEdit::Begin;
        ends += e.kind == HostEdit::End;
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    const double last = handler.edits[handler.edits.size() - 2].value;
    EXPECT_FLOAT_EQ(static_cast<float>(last), depth->getValueNormalized());
    EXPECT_DOUBLE_EQ(plugin->getParamNormalized(controlID::m_dDepth), last);

    automate(controlID::m_dDepth, 0.1);
    EXPECT_FLOAT_EQ(depth->getValueNormalized(), 0.1f);
}

TEST_F(EditorViewTest, TypedValueReachesTheControllerAndTheHost)
{
    PluginEditor* editor = openView();
    CFrame* frame = editor->gui().getFrame();
    click(frame, centreOf(firstOfType<CTextEdit>(frame, controlID::m_dDepth)));
    type(frame, "12");
    key(frame, VKEY_RETURN);
    ASSERT_EQ(handler.edits.size(), 3u);
    EXPECT_EQ(handler.edits[1].kind, HostEdit::Perform);
    EXPECT_NEAR(handler.edits[1].value, 0.12, 1e-6);
    EXPECT_NEAR(plugin->getParamNormalized(controlID::m_dDepth), 0.12, 1e-6);
    EXPECT_NEAR(firstOfType<CAnimKnob>(frame, controlID::m_dDepth)->getValueNormalized(), 0.12, 1e-6);
}

TEST_F(EditorViewTest, HostAutomationMovesTheKnobOnlyWhileAttached)
{
    PluginEditor* editor = openView();
    auto* depth = firstOfType<CAnimKnob>(editor->gui().getFrame(), controlID::m_dDepth);
    depth->remember();
    automate(controlID::m_dDepth, 0.8);
    EXPECT_FLOAT_EQ(depth->getValueNormalized(), 0.8f);
    EXPECT_EQ(editor->removed(), kResultOk);
    EXPECT_EQ(editor->updateHandlerCount(), 0u);
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 0u);
    automate(controlID::m_dDepth, 0.3);
    EXPECT_FLOAT_EQ(depth->getValueNormalized(), 0.8f);
    depth->forget();
}

// A factory preset chosen by the host moves the open editor's controls on the next tick; the page the
// user is on stays.
TEST_F(EditorViewTest, FactoryPresetMovesTheControlsOnTheNextTick)
{
    PluginEditor* editor = openView();
    CFrame* frame = editor->gui().getFrame();
    auto* depth = firstOfType<CAnimKnob>(frame, controlID::m_dDepth);
    auto* feedback = firstOfType<CAnimKnob>(frame, controlID::m_dFeedback);
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(feedback, nullptr);
    const double pages = static_cast<double>(FactoryBank::kPresetCount);
    for (size_t k = 0; k < FactoryBank::kPresetCount; ++k)
    {
        const FactoryBank::Preset& preset = FactoryBank::kPresets[k];
        automate(Steinberg::Vst::Ostra::kPresetParamID, static_cast<double>(k + 1) / pages);
        EXPECT_NEAR(depth->getValueNormalized(), preset.left.depth / 100.0, 1e-6) << preset.name;
        EXPECT_NEAR(feedback->getValueNormalized(), (preset.left.feedback + 90.0) / 180.0, 1e-6)
            << preset.name;
        EXPECT_EQ(plugin->getParamNormalized(controlID::m_uVIEW), 0.0) << preset.name;
    }
}

TEST_F(EditorViewTest, AttachRemoveAttachFollowsEachParameterOnce)
{
    PluginEditor* editor = openView();
    const size_t handlers = editor->updateHandlerCount();
    EXPECT_EQ(editor->removed(), kResultOk);
    EXPECT_EQ(editor->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(editor->updateHandlerCount(), handlers);
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 1u);
    // Attached twice without a removal: still once.
    EXPECT_EQ(editor->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 1u);
    automate(controlID::m_dDepth, 0.65);
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(editor->gui().getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.65f);
    ViewRect size;
    editor->getSize(&size);
    EXPECT_TRUE(isRect(size, 0, 0, 741, 700));
}

TEST_F(EditorViewTest, TwoViewsAtOnceFollowTheHostIndependently)
{
    PluginEditor* first = openView();
    PluginEditor* second = openView();
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 2u);
    automate(controlID::m_dDepth, 0.4);
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(first->gui().getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.4f);
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(second->gui().getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.4f);

    // A change made in one view shows in the other through the host parameter.
    auto* knob = firstOfType<CAnimKnob>(first->gui().getFrame(), controlID::m_dRate);
    knob->beginEdit();
    knob->setValueNormalized(0.7f);
    knob->valueChanged();
    knob->endEdit();
    tick();
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(second->gui().getFrame(), controlID::m_dRate)->getValueNormalized(), 0.7f);

    closeView(first);
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 1u);
    automate(controlID::m_dDepth, 0.9);
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(second->gui().getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.9f);
    runTimers(100);
    EXPECT_TRUE(Offscreen::redraw(second->gui().getFrame()));
}

TEST_F(EditorViewTest, SegmentAndHostSwitchPagesAndTheHostStoresThePage)
{
    automate(controlID::m_uVIEW, 1.0); // About
    PluginEditor* editor = openView();
    CFrame* frame = editor->gui().getFrame();
    frame->idle();
    EXPECT_EQ(firstOfType<CAnimKnob>(frame, controlID::m_dDepthR), nullptr);
    auto* segments = controlsWithTag(frame, controlID::m_uVIEW).front();
    const CRect r = segments->getViewSize();
    CPoint right(r.left + r.getWidth() * 1.5 / 4.0, r.top + r.getHeight() / 2.0);
    click(frame, segments->localToFrame(right));
    frame->idle();
    ASSERT_EQ(handler.edits.size(), 3u);
    EXPECT_EQ(handler.edits[1].id, controlID::m_uVIEW);
    EXPECT_FLOAT_EQ(static_cast<float>(handler.edits[1].value), 1.0f / 3.0f);
    EXPECT_NE(firstOfType<CAnimKnob>(frame, controlID::m_dDepthR), nullptr);
    // Handlers follow parameters whose controls were bound when the view was attached; a page built
    // later binds its controls to the same bindings, so they follow the host too.
    automate(controlID::m_uVIEW, 2.0 / 3.0);
    frame->idle();
    EXPECT_NE(firstOfType<COptionMenu>(frame, controlID::m_uLFOType), nullptr);
}

TEST_F(EditorViewTest, RemovedWithoutAttachedAndReleasedWhileAttached)
{
    IPlugView* view = controller()->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->removed(), kResultOk);
    view->release();

    PluginEditor* editor = openView();
    views.clear(); // the host forgets to remove it
    editor->release();
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 0u);
    automate(controlID::m_dDepth, 0.5);
}

// The host's reference alone decides the view's life. The view is no toolkit object; the GUI
// controller it owns is, and the toolkit may hold it shorter or longer than the host holds the view
// (a view given a reference-counted controller forgets it when it goes).
static_assert(!std::is_base_of_v<VSTGUI::IReference, PluginEditor>, "one reference count: the host's");
static_assert(!std::is_base_of_v<VSTGUI::IController, PluginEditor>, "the controller is the GUI's");

TEST_F(EditorViewTest, TheToolkitsReferencesToTheGUICannotEndTheHostsView)
{
    PluginEditor* editor = openView();
    VSTGUI::PluginGUI* gui = &editor->gui();
    // The toolkit takes a reference to the controller and lets it go while the host holds the view.
    auto* shortLived = new CView(CRect(0, 0, 10, 10));
    gui->remember();
    shortLived->setViewController(gui);
    shortLived->forget();
    ASSERT_EQ(gui->getNbReference(), 1) << "the view's own reference is left";
    automate(controlID::m_dDepth, 0.3);
    EXPECT_FLOAT_EQ(firstOfType<CAnimKnob>(gui->getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.3f);
    ViewRect size;
    EXPECT_EQ(editor->getSize(&size), kResultOk);
    EXPECT_TRUE(isRect(size, 0, 0, 741, 700));

    // The toolkit still holds the controller when the host removes and releases the view: the view
    // goes, the controller it leaves behind is closed and reaches neither the view nor the plug-in.
    auto* longLived = new CView(CRect(0, 0, 10, 10));
    gui->remember();
    longLived->setViewController(gui);
    closeView(editor);
    EXPECT_EQ(gui->getNbReference(), 1) << "the view gave its reference back";
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 0u);
    EXPECT_FALSE(gui->isOpen());
    EXPECT_EQ(gui->getConnector(), nullptr);
    gui->idleUpdate();
    gui->writePresetFile();
    EXPECT_FALSE(gui->isPresetDialogOpen());
    automate(controlID::m_dDepth, 0.6);
    // The last reference frees the controller (AddressSanitizer watches every step above).
    longLived->forget();
}

TEST_F(EditorViewTest, RemovedWhileAMenuOrTextEditIsOpen)
{
    for (int which = 0; which < 2; ++which)
    {
        SCOPED_TRACE(which == 0 ? "menu" : "text edit");
        PluginEditor* editor = openWithModalControl(which);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->gui().getFrame()->getModalView(), nullptr);
        handler.edits.clear();
        EXPECT_EQ(editor->removed(), kResultOk);
        EXPECT_TRUE(handler.edits.empty());
        runTimers(100);
        closeView(editor);
    }
}

TEST_F(EditorViewTest, RemovedDuringADragEndsTheHostGesture)
{
    PluginEditor* editor = openView();
    CFrame* frame = editor->gui().getFrame();
    auto* depth = firstOfType<CAnimKnob>(frame, controlID::m_dDepth);
    const CPoint start = centreOf(depth);
    mouseDown(frame, start);
    mouseMove(frame, CPoint(start.x, start.y - 30));
    EXPECT_EQ(editor->removed(), kResultOk);
    int begins = 0, ends = 0;
    for (const auto& e : handler.edits)
    {
        begins += e.kind == HostEdit::Begin;
        ends += e.kind == HostEdit::End;
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(handler.edits.empty());
    EXPECT_EQ(handler.edits.back().kind, HostEdit::End);

    // Attached again, a new gesture is bracketed as usual.
    handler.edits.clear();
    EXPECT_EQ(editor->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    depth = firstOfType<CAnimKnob>(editor->gui().getFrame(), controlID::m_dDepth);
    depth->beginEdit();
    depth->setValueNormalized(0.3f);
    depth->valueChanged();
    depth->endEdit();
    ASSERT_EQ(handler.edits.size(), 3u);
    EXPECT_EQ(handler.edits[0].kind, HostEdit::Begin);
    EXPECT_EQ(handler.edits[2].kind, HostEdit::End);
}

TEST_F(EditorViewTest, PluginTerminatedUnderAnOpenEditor)
{
    PluginEditor* editor = openView();
    plugin->terminate();
    runTimers(100);
    EXPECT_EQ(editor->removed(), kResultOk);
    // Initialised again, the same view opens on the new plug-in side.
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    EXPECT_EQ(editor->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    ASSERT_TRUE(editor->gui().isOpen());
    automate(controlID::m_dDepth, 0.35);
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(editor->gui().getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.35f);
}

TEST_F(EditorViewTest, ViewOutlivesTheHostsReferenceToThePlugin)
{
    IPlugView* view = controller()->createView("editor");
    ASSERT_NE(view, nullptr);
    auto* editor = dynamic_cast<PluginEditor*>(view);
    editor->setPlatformType(PlatformType::kOffscreen);
    EXPECT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    plugin->terminate();
    plugin->release(); // the host lets go of the plug-in first
    plugin = new VST3Plugin();
    plugin->initialize(nullptr);
    runTimers(100);
    EXPECT_EQ(view->removed(), kResultOk);
    view->release();
}

namespace
{
constexpr ParamID kScaleParamID = 131077;

// The tags bound in `frame` now, but the page selector, whose own tests follow above.
std::set<int32_t> boundTags(PluginEditor* editor, CFrame* frame)
{
    std::vector<CControl*> all;
    frame->getChildViewsOfType<CControl>(all, true);
    std::set<int32_t> tags;
    for (CControl* control : all)
        if (control->isAttached() && control->getTag() != -1 &&
            control->getTag() != static_cast<int32_t>(controlID::m_uVIEW) &&
            editor->gui().bindingFor(control->getTag()))
            tags.insert(control->getTag());
    return tags;
}
} // namespace

// A host that sizes its window before attaching (the SDK's editor host, many Windows hosts): getSize,
// a window of that size, then attached. The window fits from the start, at every stored scale.
TEST_F(EditorViewTest, SizedBeforeAttachAtTheStoredScale)
{
    struct Case
    {
        int scale;
        int32 width, height; // the layout's 741 x 700 at the entry's zoom, truncated
    };
    const Case cases[] = {{3, 741, 700}, {0, 481, 454}, {1, 555, 525}, {4, 926, 875}, {5, 1111, 1050}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        automate(kScaleParamID, c.scale / 5.0);
        IPlugView* view = controller()->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        views.push_back(view);
        auto* editor = dynamic_cast<PluginEditor*>(view);
        editor->setPlatformType(PlatformType::kOffscreen);

        ViewRect before;
        EXPECT_EQ(view->getSize(&before), kResultOk);
        EXPECT_TRUE(isRect(before, 0, 0, c.width, c.height));
        ViewRect proposal(0, 0, 300, 200);
        EXPECT_EQ(view->checkSizeConstraint(&proposal), kResultFalse);
        EXPECT_TRUE(isRect(proposal, 0, 0, c.width, c.height));
        ViewRect other(0, 0, 300, 200);
        EXPECT_EQ(view->onSize(&other), kResultFalse);
        ViewRect same = before;
        EXPECT_EQ(view->onSize(&same), kResultOk);
        ViewRect still;
        view->getSize(&still);
        EXPECT_TRUE(isRect(still, 0, 0, c.width, c.height));

        plugFrame.requests.clear();
        view->setFrame(&plugFrame);
        ASSERT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultOk);
        for (const ViewRect& request : plugFrame.requests)
            EXPECT_TRUE(isRect(request, 0, 0, c.width, c.height));
        const CRect frameSize = editor->gui().getFrame()->getViewSize();
        EXPECT_EQ(static_cast<int32>(frameSize.getWidth()), c.width);
        EXPECT_EQ(static_cast<int32>(frameSize.getHeight()), c.height);
        ViewRect after;
        view->getSize(&after);
        EXPECT_TRUE(isRect(after, 0, 0, c.width, c.height));
        closeView(editor);
    }
}

// A host-side "Scale GUI" change (automation, undo, a preset or a state load) with the editor open
// resizes as the user's pick does, on the editor's tick: the frame, the host's window and the menu
// agree, on a page without the menu too. The host's echo of the user's own pick resizes nothing more.
TEST_F(EditorViewTest, HostScaleChangeResizesTheOpenEditorOnTheTick)
{
    for (const int page : {0, 2})
    {
        SCOPED_TRACE("page " + std::to_string(page));
        automate(controlID::m_uVIEW, page / 3.0);
        automate(kScaleParamID, 3 / 5.0);
        PluginEditor* editor = openView();
        CFrame* frame = editor->gui().getFrame();
        for (const int scale : {4, 0, 5, 3})
        {
            SCOPED_TRACE("scale " + std::to_string(scale));
            const double zoom = VSTGUI::PluginGUI::zoomForScale(scale);
            const auto width = static_cast<int32>(741 * zoom);
            const auto height = static_cast<int32>(700 * zoom);
            plugFrame.requests.clear();
            controller()->setParamNormalized(kScaleParamID, scale / 5.0);
            EXPECT_TRUE(plugFrame.requests.empty()); // the host's call only records
            tick();
            EXPECT_EQ(editor->gui().getZoom(), zoom);
            // The host's window follows in whole pixels, and the frame with it.
            EXPECT_EQ(frame->getViewSize(), CRect(0, 0, width, height));
            ASSERT_EQ(plugFrame.requests.size(), 1u);
            EXPECT_TRUE(isRect(plugFrame.requests[0], 0, 0, width, height));
            ViewRect size;
            editor->getSize(&size);
            EXPECT_TRUE(isRect(size, 0, 0, width, height));
            if (page == 2)
            {
                auto* menu = firstOfType<COptionMenu>(frame, static_cast<int32_t>(kScaleParamID));
                EXPECT_EQ(menu->getCurrentIndex(), scale);
            }
        }
        if (page == 2)
        {
            // The user picks Large: one resize, and the tick that brings the host's echo adds none.
            plugFrame.requests.clear();
            click(frame, centreOf(firstOfType<COptionMenu>(frame, static_cast<int32_t>(kScaleParamID))));
            key(frame, VKEY_DOWN);
            key(frame, VKEY_RETURN);
            tick();
            EXPECT_EQ(editor->gui().getZoom(), 1.25);
            ASSERT_EQ(plugFrame.requests.size(), 1u);
            EXPECT_TRUE(isRect(plugFrame.requests[0], 0, 0, 926, 875));
        }
        closeView(editor);
    }
}

// Opened on Left, every page is then switched to by the host's VIEW: each control bound on it follows
// host changes, and a control the user holds keeps its value. Pages built after a zoom change too.
TEST_F(EditorViewTest, EveryPageSwitchedAfterAttachFollowsTheHostAndADragStillWins)
{
    const CoreParameters reference;
    automate(controlID::m_uVIEW, 0.0);
    PluginEditor* editor = openView();
    CFrame* frame = editor->gui().getFrame();
    for (const int64_t scale : {3, 4})
    {
        editor->gui().applyScale(scale);
        for (const int page : {1, 2, 3, 0})
        {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", page " + std::to_string(page));
            automate(controlID::m_uVIEW, page / 3.0);
            frame->idle();
            const std::set<int32_t> tags = boundTags(editor, frame);
            EXPECT_FALSE(tags.empty());
            for (const int32_t tag : tags)
            {
                SCOPED_TRACE("tag " + std::to_string(tag));
                const auto id = static_cast<ParamID>(tag);
                const PluginParameter* definition = reference.byId(id);
                ASSERT_NE(definition, nullptr);
                VSTGUI::ControlBinding* binding = editor->gui().bindingFor(tag);

                automate(id, testPosition(*definition));
                for (CControl* control : controlsWithTag(frame, tag))
                    EXPECT_TRUE(showsValue(control, binding->parameter));

                // Held by the user, the control keeps its value; the host's value follows the release.
                CControl* held = controlsWithTag(frame, tag).front();
                const float shown = held->getValueNormalized();
                held->beginEdit();
                automate(id, 1.0);
                EXPECT_EQ(held->getValueNormalized(), shown);
                held->endEdit();
                tick();
                for (CControl* control : controlsWithTag(frame, tag))
                    EXPECT_TRUE(showsValue(control, binding->parameter));
                EXPECT_NEAR(binding->parameter.normalizedValue(true), 1.0, 1e-6);
                automate(id, definition->normalizedDefault());
            }
        }
    }
}

TEST_F(EditorViewTest, AGestureAfterTerminateReachesNoConnector)
{
    PluginEditor* editor = openView();
    CFrame* frame = editor->gui().getFrame();
    auto* depth = firstOfType<CAnimKnob>(frame, controlID::m_dDepth);
    ASSERT_NE(depth, nullptr);
    plugin->terminate();
    handler.edits.clear();
    // Before the next tick: the window is still open and the user turns a knob.
    depth->beginEdit();
    depth->setValueNormalized(0.9f);
    depth->valueChanged();
    depth->endEdit();
    const CPoint start = centreOf(depth);
    mouseDown(frame, start);
    mouseMove(frame, CPoint(start.x, start.y - 30));
    mouseUp(frame, CPoint(start.x, start.y - 30));
    EXPECT_TRUE(handler.edits.empty());
    EXPECT_EQ(editor->updateHandlerCount(), 0u);
    tick();
    EXPECT_EQ(editor->removed(), kResultOk);
}

TEST_F(EditorViewTest, ReleasedWithoutRemovalWhileAMenuOrTextEditIsOpen)
{
    for (int which = 0; which < 2; ++which)
    {
        SCOPED_TRACE(which == 0 ? "menu" : "text edit");
        PluginEditor* editor = openWithModalControl(which);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->gui().getFrame()->getModalView(), nullptr);
        views.pop_back();
        editor->release();
        EXPECT_EQ(dependentsOf(controlID::m_uLFOType), 0u);
        automate(controlID::m_uLFOType, 1.0);
        runTimers(100);
    }
}

// The native window cannot be made (no such parent), then the layout or one of its pictures cannot be
// read: each time the host is refused, nothing is left behind, and the next attach succeeds.
TEST_F(EditorViewTest, AFailedOpenIsARefusalAndALaterOpenSucceeds)
{
    PluginEditor* working = openView(); // keeps the module's layout registered while it is swapped
    ASSERT_TRUE(working->gui().isOpen());

    IPlugView* view = controller()->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    views.push_back(view);
    auto* editor = dynamic_cast<PluginEditor*>(view);
    editor->setPlatformType(PlatformType::kX11EmbedWindowID);
    view->setFrame(&plugFrame);
    plugFrame.requests.clear();
    EXPECT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultFalse);
    EXPECT_FALSE(editor->gui().isOpen());
    EXPECT_EQ(editor->updateHandlerCount(), 0u);
    EXPECT_TRUE(editor->gui().getParameterSnapshot().empty());
    EXPECT_TRUE(plugFrame.requests.empty());
    EXPECT_EQ(dependentsOf(controlID::m_dDepth), 1u);
    editor->setPlatformType(PlatformType::kOffscreen);
    EXPECT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    EXPECT_TRUE(editor->gui().isOpen());
    EXPECT_EQ(view->removed(), kResultOk);

    const std::string_view layout = Platform::pluginGuiLayoutResource();
    const std::string notAPicture = "encoding=\"base64\">";
    std::string badPicture(layout);
    const size_t data = badPicture.find(notAPicture);
    ASSERT_NE(data, std::string::npos);
    badPicture.replace(data + notAPicture.size(), 8, "AAAAAAAA");
    const std::string badLayout(layout.substr(0, layout.size() / 2));
    for (const std::string* bytes : std::initializer_list<const std::string*>{&badLayout, &badPicture})
    {
        SCOPED_TRACE(bytes == &badLayout ? "layout" : "picture");
        VSTGUI::ResourceRegistry::add(Platform::pluginGuiLayoutName.data(), bytes->data(), bytes->size());
        IPlugView* broken = controller()->createView(ViewType::kEditor);
        ASSERT_NE(broken, nullptr);
        dynamic_cast<PluginEditor*>(broken)->setPlatformType(PlatformType::kOffscreen);
        EXPECT_EQ(broken->attached(nullptr, "X11EmbedWindowID"), kResultFalse);
        EXPECT_EQ(broken->removed(), kResultOk);
        broken->release();
        VSTGUI::ResourceRegistry::add(Platform::pluginGuiLayoutName.data(), layout.data(), layout.size());
    }
    EXPECT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    automate(controlID::m_dDepth, 0.45);
    EXPECT_FLOAT_EQ(
        firstOfType<CAnimKnob>(editor->gui().getFrame(), controlID::m_dDepth)->getValueNormalized(), 0.45f);
}

// With thread checks on (debug builds, BRINDLE_THREAD_CHECKS), a host calling the view from another
// thread than its GUI thread stops at once, naming the call.
TEST_F(EditorViewTest, ViewCallsFromAnotherThreadStopTheProgramWhenChecked)
{
    if (!ThreadOwner::kChecking)
        GTEST_SKIP() << "thread checks are off in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PluginEditor* editor = openView();
    EXPECT_DEATH(std::thread([&] { editor->removed(); }).join(), "IPlugView::removed called on a thread");
    EXPECT_DEATH(std::thread([&] { editor->gui().idleUpdate(); }).join(), "tick called on a thread");
}
