// Hosts may change parameters and load state from a thread other than their GUI thread. The editor
// only records such changes and applies them on its own tick: run under ThreadSanitizer, a second
// thread automating every parameter while the editor ticks, switches pages and draws is race-free.

#include "editortestsupport.h"

#include "controlbinding.h"
#include "controlids.h"
#include "plugineditor.h"
#include "vst3plugin.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/memorystream.h"

#include "vstgui/lib/controls/coptionmenu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace EditorTest;
using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Ostra::PluginEditor;
using Steinberg::Vst::Ostra::VST3Plugin;

namespace
{
class HostThreadTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plugin = new VST3Plugin();
        ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
        for (int32 i = 0; i < controller()->getParameterCount(); ++i)
        {
            ParameterInfo info{};
            if (controller()->getParameterInfo(i, info) == kResultOk && reference.byId(info.id))
                ids.push_back(info.id);
        }
        view = controller()->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        editor = dynamic_cast<PluginEditor*>(view);
        editor->setPlatformType(PlatformType::kOffscreen);
        ASSERT_EQ(view->attached(nullptr, "X11EmbedWindowID"), kResultOk);
    }
    void TearDown() override
    {
        if (view)
        {
            view->removed();
            view->release();
        }
        plugin->terminate();
        plugin->release();
    }
    IEditController* controller() { return static_cast<IEditController*>(plugin); }

    // The editor's GUI thread: ticks and draws until the host thread is done.
    void runEditorUntil(const std::atomic<bool>& done)
    {
        while (!done.load())
        {
            runTimers(PluginGUI::kTickPeriodMs);
            Offscreen::redraw(editor->gui().getFrame());
        }
        runTimers(PluginGUI::kTickPeriodMs);
        editor->gui().getFrame()->idle();
    }

    // After one more tick, every bound control shows its parameter at the top (VIEW and "Scale GUI"
    // choose the page and size instead).
    void expectShownControlsAtTheTop()
    {
        runTimers(PluginGUI::kTickPeriodMs);
        for (const ParamID id : ids)
        {
            if (id == controlID::m_uVIEW || id == static_cast<ParamID>(PluginGUI::kTagScaleGuiSize))
                continue;
            VSTGUI::ControlBinding* binding = editor->gui().bindingFor(static_cast<int32_t>(id));
            if (!binding || binding->controls.empty())
                continue;
            EXPECT_NEAR(binding->parameter.normalizedValue(true), 1.0, 1e-6) << "tag " << id;
        }
    }

    const CoreParameters reference;
    std::vector<ParamID> ids;
    VST3Plugin* plugin = nullptr;
    IPlugView* view = nullptr;
    PluginEditor* editor = nullptr;
};

} // namespace

TEST_F(HostThreadTest, EveryParameterAutomatedFromAnotherThreadWhileTheEditorTicksAndDraws)
{
    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            for (int round = 0; round < 200; ++round)
                for (const ParamID id : ids)
                    controller()->setParamNormalized(id, (round % 4) / 3.0);
            // The last word: every parameter at its top, the Options page.
            for (const ParamID id : ids)
                controller()->setParamNormalized(id, 1.0);
            controller()->setParamNormalized(controlID::m_uVIEW, 2.0 / 3.0);
            done = true;
        });
    runEditorUntil(done);
    host.join();
    expectShownControlsAtTheTop();
    EXPECT_NE(firstOfType<COptionMenu>(editor->gui().getFrame(), controlID::m_uLFOType), nullptr);
}

TEST_F(HostThreadTest, AStateLoadedFromAnotherThreadReachesTheControlsOnTheTick)
{
    // A record with every parameter at its top, saved by a second instance.
    auto* source = new VST3Plugin();
    ASSERT_EQ(source->initialize(nullptr), kResultOk);
    for (const ParamID id : ids)
        if (id != controlID::m_uVIEW)
            static_cast<IEditController*>(source)->setParamNormalized(id, 1.0);
    auto* record = new MemoryStream();
    ASSERT_EQ(static_cast<IComponent*>(source)->getState(record), kResultOk);
    source->terminate();
    source->release();

    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            record->seek(0, IBStream::kIBSeekSet, nullptr);
            controller()->setComponentState(record);
            done = true;
        });
    runEditorUntil(done);
    host.join();
    expectShownControlsAtTheTop();
    record->release();
}
