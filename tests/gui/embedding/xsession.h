#pragma once
// What the embedded-editor tests share: the display, the loaded bundle, an editor session per
// plug-in instance, pointer input through xdotool (the X server's test extension, as a user's
// mouse) and the figures the resource checks read.

#include "hostededitor.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "vstgui/lib/platform/x11hostrunloop.h"
#include "xdisplay.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace EmbeddingTest
{

using TestDisplay::displayAvailable;

// The bundle, loaded once per test program.
PluginModule& bundle();

// One plug-in instance with its editor open in a window of its own, on its own run loop.
struct EditorSession
{
    // Sets the page (VIEW) and the size ("Scale GUI" index) before opening.
    explicit EditorSession(int page = 0, int scale = 3, HostedEditor::Options options = {});
    ~EditorSession();

    double param(Steinberg::Vst::ParamID id) const;
    // The last value the plug-in reported for the id with performEdit, or -1.
    double lastEdit(Steinberg::Vst::ParamID id) const;
    // Where a point of the editor's window is on the screen.
    void toScreen(int x, int y, int& rootX, int& rootY) const;
    bool screenshot(const std::string& name) const;

    std::unique_ptr<PluginInstance> instance;
    VSTGUI::X11::HostRunLoop loop;
    std::unique_ptr<HostedEditor> editor;
};

// Pointer input with xdotool; false when the tool failed.
bool click(const EditorSession& session, int x, int y);
bool drag(const EditorSession& session, int fromX, int fromY, int toX, int toY);

std::string artifactPath(const std::string& name);

// A wait of this many milliseconds, stretched by the factor in BRINDLE_TEST_PATIENCE (for runs
// under valgrind, many times slower than native).
int patience(int milliseconds);

// Process and X server figures for the open/close cycles.
size_t residentBytes();
struct XResources
{
    size_t clients = 0;
    size_t resources = 0; // of every client: windows, pixmaps, GCs, cursors, ...
};
XResources xResources();

} // namespace EmbeddingTest
