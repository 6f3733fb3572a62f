#pragma once
// An initialised plug-in with a component handler, and the editor views a test opens on it. At the
// end every view still listed is removed and released, then the plug-in terminated, as a host
// closes a session.

#include "plugineditor.h"
#include "vst3plugin.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <vector>

namespace EditorTest
{
class HostedEditorTest : public ::testing::Test
{
  protected:
    // `handler` is only kept; it may be a member of the derived fixture not made yet.
    explicit HostedEditorTest(Steinberg::Vst::IComponentHandler& handler) : componentHandler(handler) {}

    void SetUp() override
    {
        plugin = new Steinberg::Vst::Ostra::VST3Plugin();
        ASSERT_EQ(plugin->initialize(nullptr), Steinberg::kResultOk);
        ASSERT_EQ(controller()->setComponentHandler(&componentHandler), Steinberg::kResultOk);
    }
    void TearDown() override
    {
        for (Steinberg::IPlugView* view : views)
        {
            view->removed();
            view->release();
        }
        plugin->terminate();
        plugin->release();
    }

    Steinberg::Vst::IEditController* controller()
    {
        return static_cast<Steinberg::Vst::IEditController*>(plugin);
    }

    // A new editor view that draws offscreen, in `window` once attached; listed for the tear-down.
    Steinberg::Vst::Ostra::PluginEditor* createOffscreenView(Steinberg::IPlugFrame* window)
    {
        Steinberg::IPlugView* view = controller()->createView(Steinberg::Vst::ViewType::kEditor);
        if (!view)
            return nullptr;
        views.push_back(view);
        auto* editor = dynamic_cast<Steinberg::Vst::Ostra::PluginEditor*>(view);
        editor->setPlatformType(VSTGUI::PlatformType::kOffscreen);
        view->setFrame(window);
        return editor;
    }

    Steinberg::Vst::Ostra::VST3Plugin* plugin = nullptr;
    std::vector<Steinberg::IPlugView*> views;

  private:
    Steinberg::Vst::IComponentHandler& componentHandler;
};
} // namespace EditorTest
