// The editor part of the conformance run: the view opened in a real X11 window on the host's
// run loop, twice, and once for a host without a run loop; nothing may stay registered.

#include "editorcheck.h"
#include "hostededitor.h"
#include "plugininstance.h"
#include "vstgui/lib/platform/x11hostrunloop.h"

#include <cstdlib>

void checkEditor(PluginModule& module, ConformanceReport& report)
{
    if (!std::getenv("DISPLAY"))
    {
        report.note("editor", "skipped: no X display");
        return;
    }
    std::string error;
    auto instance = PluginInstance::create(module.factory(), error);
    if (!report.expect("editor: create instance", instance != nullptr, error))
        return;
    VSTGUI::X11::HostRunLoop loop;
    for (int round = 1; round <= 2; ++round)
    {
        const std::string name = "editor: open and close in an X11 window (" + std::to_string(round) + ")";
        auto editor = HostedEditor::open(instance->controller(), &loop, {}, error);
        if (!editor)
        {
            // A plug-in may have no editor at all; one that has must open.
            if (error.find("offers no") != std::string::npos)
                report.note("editor", "the plug-in has none");
            else
                report.expect(name, false, error);
            return;
        }
        loop.runFor(300);
        const size_t handlers = loop.eventHandlerCount(), timers = loop.timerCount();
        const bool embedded = editor->editorWindow() != 0;
        editor->close();
        report.expect(name, embedded,
                      embedded ? std::to_string(handlers) + " handler(s), " + std::to_string(timers) +
                                     " timer(s) while open"
                               : "no window inside the host's window");
        report.expect("editor: nothing registered after removed (" + std::to_string(round) + ")",
                      loop.eventHandlerCount() == 0 && loop.timerCount() == 0,
                      std::to_string(loop.eventHandlerCount()) + " handler(s), " +
                          std::to_string(loop.timerCount()) + " timer(s) left");
    }
    HostedEditor::Options noLoop;
    noLoop.offerRunLoop = false;
    auto editor = HostedEditor::open(instance->controller(), &loop, noLoop, error);
    report.expect("editor: opens for a host without a run loop", editor != nullptr, error);
}
