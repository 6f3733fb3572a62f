/*
 * Draws the editor's pages offscreen, with one fresh plug-in instance per shot. comparedPages
 * pairs each of the four pages with scales 3 and 4, with names such as "left-normal" or
 * "about-large". drawPage initialises the plug-in and sets the size and the Options page before
 * the editor view exists. It then attaches that view to the offscreen platform, lets it settle,
 * switches to the shot's page, settles again and hands the frame to the callback. Teardown runs in
 * reverse: the view is removed and released before the plug-in is terminated and released.
 */
#include "editorpages.h"

#include "controlids.h"
#include "plugineditor.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "vstgui/lib/platform/offscreen.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using Steinberg::Vst::Ostra::PluginEditor;
using Steinberg::Vst::Ostra::VST3Plugin;

namespace EditorPixels
{
namespace
{
// Step parameters are set as index divided by last index, so scale 3 becomes 0.6 and the Options
// page becomes 2/3.
constexpr int kLastPage = 3;
constexpr int kLastScale = 5;
constexpr int kOptionsPage = 2;
// Long enough for every timer of the editor (meters, the tick) to have fired once.
constexpr uint32_t kSettleMs = 200;

// Advancing the offscreen clock between the two idles lets timers due within kSettleMs fire before
// the redraw paints.
void settle(PluginEditor* editor)
{
    editor->gui().idleUpdate();
    VSTGUI::Offscreen::advanceTime(kSettleMs);
    editor->gui().getFrame()->idle();
    VSTGUI::Offscreen::redraw(editor->gui().getFrame());
}
} // namespace

std::vector<PageShot> comparedPages()
{
    const char* pages[] = {"left", "right", "options", "about"};
    std::vector<PageShot> shots;
    for (int scale : {3, 4})
        for (int page = 0; page <= kLastPage; ++page)
            shots.push_back({page, scale, std::string(pages[page]) + (scale == 3 ? "-normal" : "-large")});
    return shots;
}

bool drawPage(const PageShot& shot, const std::function<bool(VSTGUI::CFrame*)>& use, std::string& error)
{
    auto* plugin = new VST3Plugin();
    if (plugin->initialize(nullptr) != kResultOk)
    {
        plugin->release();
        error = "the plug-in does not initialise";
        return false;
    }
    auto* controller = static_cast<IEditController*>(plugin);
    // The editor takes its size when it builds the Options page, as a host opening it there would.
    controller->setParamNormalized(controlID::SCALE_GUI_SIZE, shot.scale / static_cast<double>(kLastScale));
    controller->setParamNormalized(controlID::m_uVIEW, kOptionsPage / static_cast<double>(kLastPage));
    auto* editor = dynamic_cast<PluginEditor*>(controller->createView(ViewType::kEditor));
    bool ok = false;
    if (!editor)
        error = "the plug-in makes no editor view";
    else
    {
        editor->setPlatformType(VSTGUI::PlatformType::kOffscreen);
#if defined(_WIN32)
        editor->attached(nullptr, "HWND");
#else
        editor->attached(nullptr, "X11EmbedWindowID");
#endif
        if (!editor->gui().getFrame())
            error = "the editor does not open offscreen";
        else
        {
            settle(editor);
            // The page changes only after the editor has been built and has settled on Options.
            controller->setParamNormalized(controlID::m_uVIEW, shot.page / static_cast<double>(kLastPage));
            settle(editor);
            ok = use(editor->gui().getFrame());
            if (!ok)
                error = "drawing " + shot.name + " failed";
        }
        editor->removed();
        editor->release();
    }
    plugin->terminate();
    plugin->release();
    return ok;
}

} // namespace EditorPixels
