// How long the editor takes to open, from the host's attach to the first full paint, and what an open
// editor costs per second: at rest and with every parameter automated. All offscreen, through the
// plug-in's VST 3 interfaces.

#include "plugineditor.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include "controlids.h"
#include "vstgui/lib/platform/offscreen.h"

#include <ctime>
#include <vector>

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
        benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(editor->gui().getFrame()));
        state.PauseTiming();
        editor->removed();
        state.ResumeTiming();
    }
    editor->release();
}
BENCHMARK(BM_EditorAttachToFirstPaint)->Unit(benchmark::kMillisecond);

// Each round times a new view's creation, attach and first paint; its removal and release are not timed.
void createAttachToFirstPaint(Plugin& plugin, benchmark::State& state)
{
    for (auto _ : state)
    {
        PluginEditor* editor = plugin.createEditor();
        editor->attached(nullptr, "X11EmbedWindowID");
        benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(editor->gui().getFrame()));
        state.PauseTiming();
        editor->removed();
        editor->release();
        state.ResumeTiming();
    }
}

// The same with the view's creation, which reads the layout and decodes its bitmaps: the first
// editor of a process (none other open) pays for that.
void BM_EditorCreateAttachToFirstPaint(benchmark::State& state)
{
    Plugin plugin;
    createAttachToFirstPaint(plugin, state);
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
    createAttachToFirstPaint(plugin, state);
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
    VSTGUI::Offscreen::redraw(editor->gui().getFrame());
    for (auto _ : state)
    {
        editor->gui().idleUpdate();
        benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(editor->gui().getFrame()));
    }
    editor->removed();
    editor->release();
}
BENCHMARK(BM_EditorIdleTickUnchanged)->Unit(benchmark::kMicrosecond);

constexpr uint32_t kTickMs = 50; // the editor's timer
constexpr int kTicksPerSecond = 1000 / kTickMs;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The parameters a host automates: every automatable one but the editor's own page and size, which
// rebuild the editor rather than move a control.
std::vector<ParamID> automatedParameters(IEditController* controller)
{
    std::vector<ParamID> ids;
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (controller->getParameterInfo(i, info) != kResultOk || !(info.flags & ParameterInfo::kCanAutomate))
            continue;
        if (info.id == controlID::m_uVIEW || info.id == controlID::SCALE_GUI_SIZE)
            continue;
        ids.push_back(info.id);
    }
    return ids;
}

// One second of an open editor per iteration: twenty ticks of its timer, each followed by a paint of
// what became invalid, as a host's window would get it. With automate, the host moves every
// parameter before each tick (a slow ramp, as automation playback sets the controller). The counter
// core_percent is the CPU time of the loop per second of editor time, in percent of one core.
void editorSeconds(benchmark::State& state, bool automate)
{
    Plugin plugin;
    auto* controller = static_cast<IEditController*>(plugin.plugin);
    const std::vector<ParamID> automated = automatedParameters(controller);
    PluginEditor* editor = plugin.createEditor();
    editor->attached(nullptr, "X11EmbedWindowID");
    VSTGUI::CFrame* frame = editor->gui().getFrame();
    VSTGUI::Offscreen::redraw(frame);
    double position = 0.0;
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double start = threadCpuSeconds();
        for (int tick = 0; tick < kTicksPerSecond; ++tick)
        {
            if (automate)
            {
                position = position >= 1.0 ? 0.0 : position + 0.01;
                for (ParamID id : automated)
                    controller->setParamNormalized(id, position);
            }
            VSTGUI::Offscreen::advanceTime(frame, kTickMs);
            benchmark::DoNotOptimize(VSTGUI::Offscreen::redraw(frame));
        }
        cpu += threadCpuSeconds() - start;
    }
    state.counters["core_percent"] = 100.0 * cpu / static_cast<double>(state.iterations());
    state.counters["parameters"] = static_cast<double>(automate ? automated.size() : 0);
    editor->removed();
    editor->release();
}

void BM_EditorSecondAtRest(benchmark::State& state)
{
    editorSeconds(state, false);
}
BENCHMARK(BM_EditorSecondAtRest)->Unit(benchmark::kMillisecond);

void BM_EditorSecondUnderAutomation(benchmark::State& state)
{
    editorSeconds(state, true);
}
BENCHMARK(BM_EditorSecondUnderAutomation)->Unit(benchmark::kMillisecond);
} // namespace
