// How long the editor takes to open, from the host's attach to the first full paint, and what one
// timer tick costs while nothing changes; both offscreen, through the plug-in's VST 3 interfaces.

#include "plugineditor.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include "vstgui/lib/platform/offscreen.h"

#include <benchmark/benchmark.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Ostra::PluginEditor;
using Steinberg::Vst::Ostra::VST3Plugin;

namespace
{
struct Plugin
{
    Plugin() { plugin->initialize(nullptr); }
    ~Plugin()
    {
        plugin->terminate();
        plugin->release();
    }
    PluginEditor* createEditor()
    {
        auto* editor =
            dynamic_cast<PluginEditor*>(static_cast<IEditController*>(plugin)->createView("editor"));
        editor->setPlatformType(VSTGUI::PlatformType::kOffscreen);
        return editor;
    }
    VST3Plugin* plugin = new VST3Plugin();
};

// attached() builds the frame, the first page and the bindings; the paint draws every view once.
void BM_EditorAttachToFirstPaint(benchmark::State& state)
{
    Plugin plugin;
    PluginEditor* editor = plugin.createEditor();
    for (auto _ : state)
    {
        editor->attached(nullptr, "X11EmbedWindowID");
        benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(editor->getFrame()));
        state.PauseTiming();
        editor->removed();
        state.ResumeTiming();
    }
    editor->release();
}
BENCHMARK(BM_EditorAttachToFirstPaint)->Unit(benchmark::kMillisecond);

// The same with the view's creation, which reads the layout and decodes its bitmaps: the first
// editor of a process (none other open) pays for that.
void BM_EditorCreateAttachToFirstPaint(benchmark::State& state)
{
    Plugin plugin;
    for (auto _ : state)
    {
        PluginEditor* editor = plugin.createEditor();
        editor->attached(nullptr, "X11EmbedWindowID");
        benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(editor->getFrame()));
        state.PauseTiming();
        editor->removed();
        editor->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorCreateAttachToFirstPaint)->Unit(benchmark::kMillisecond);

// The same while another instance's editor stays open, as in a session that opens a second editor:
// the layout as read and its bitmaps are shared.
void BM_EditorCreateAttachToFirstPaintWhileAnotherIsOpen(benchmark::State& state)
{
    Plugin other;
    PluginEditor* open = other.createEditor();
    open->attached(nullptr, "X11EmbedWindowID");
    Plugin plugin;
    for (auto _ : state)
    {
        PluginEditor* editor = plugin.createEditor();
        editor->attached(nullptr, "X11EmbedWindowID");
        benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(editor->getFrame()));
        state.PauseTiming();
        editor->removed();
        editor->release();
        state.ResumeTiming();
    }
    open->removed();
    open->release();
}
BENCHMARK(BM_EditorCreateAttachToFirstPaintWhileAnotherIsOpen)->Unit(benchmark::kMillisecond);

// One 50 ms tick of an open editor whose values do not change: the plug-in side's tick, the meters,
// the frame's idle work and a paint of whatever became dirty (nothing).
void BM_EditorIdleTickUnchanged(benchmark::State& state)
{
    Plugin plugin;
    PluginEditor* editor = plugin.createEditor();
    editor->attached(nullptr, "X11EmbedWindowID");
    VSTGUI::Offscreen::redraw(editor->getFrame());
    for (auto _ : state)
    {
        editor->idleUpdate();
        benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(editor->getFrame()));
    }
    editor->removed();
    editor->release();
}
BENCHMARK(BM_EditorIdleTickUnchanged)->Unit(benchmark::kMicrosecond);
} // namespace
