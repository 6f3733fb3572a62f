// The editor part of the conformance run on Windows: the view opened in a real window of the host
// (a child window of its HWND), twice; after removed no window of the plug-in may stay behind.

#include "editorcheck.h"
#include "plugininstance.h"
#include "win32hostededitor.h"

void checkEditor(PluginModule& module, ConformanceReport& report)
{
    std::string error;
    // Without a desktop (a service session, Wine without a display) no host could show an editor.
    if (!Win32HostWindow::create(100, 100, "check", error))
    {
        report.note("editor", "skipped: no desktop to open a window on");
        return;
    }
    auto instance = PluginInstance::create(module.factory(), error);
    if (!report.expect("editor: create instance", instance != nullptr, error))
        return;
    for (int round = 1; round <= 2; ++round)
    {
        const std::string name = "editor: open and close in a window (" + std::to_string(round) + ")";
        auto editor = Win32HostedEditor::open(instance->controller(), "check", error);
        if (!editor)
        {
            // A plug-in may have no editor at all; one that has must open.
            if (error.find("offers no") != std::string::npos)
                report.note("editor", "the plug-in has none");
            else
                report.expect(name, false, error);
            return;
        }
        editor->window().runUntil(nullptr, 300);
        const bool embedded = editor->window().editorWindow() != nullptr;
        editor->close();
        report.expect(name, embedded, embedded ? "" : "no window inside the host's window");
        report.expect("editor: its window is gone after removed (" + std::to_string(round) + ")",
                      editor->window().editorWindow() == nullptr, "a child window stayed behind");
    }
}
