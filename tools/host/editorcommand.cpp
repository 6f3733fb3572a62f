// editor: the plug-in's editor in a real X11 window, opened the way a Linux DAW opens it, with an
// optional screenshot; --offscreen draws it on a private Xvfb display instead of the user's.

#include "commands.h"
#include "editoroptions.h"
#include "hostededitor.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "privatexserver.h"
#include "vstgui/lib/platform/x11hostrunloop.h"

#include <cstdlib>

using namespace Steinberg;

namespace
{
// The private display is large enough for the biggest editor size.
constexpr int kPrivateScreenWidth = 2048;
constexpr int kPrivateScreenHeight = 2048;

// Runs the host's loop (the editor's descriptors and timers) and watches the host window.
bool runWindow(VSTGUI::X11::HostRunLoop& loop, HostedEditor& editor, int milliseconds)
{
    return loop.runUntil([&] { return editor.window().processEvents(); }, milliseconds);
}
} // namespace

int runEditor(const Arguments& args, std::ostream& out, std::ostream& err)
{
    EditorOptions parsed;
    if (!parseEditorOptions(args, true, parsed, err))
        return 2;

    std::string error;
    std::unique_ptr<PrivateXServer> privateServer;
    if (parsed.offscreen)
    {
        privateServer = PrivateXServer::start(kPrivateScreenWidth, kPrivateScreenHeight, error);
        if (!privateServer)
        {
            err << "editor: --offscreen: " << error << "\n";
            return 1;
        }
        // The view accepts only real X11 windows, so "offscreen" is a display nobody sees.
        err << "editor: drawing on a private Xvfb display " << privateServer->display()
            << " (nothing is shown)\n";
    }
    else if (!std::getenv("DISPLAY"))
    {
        err << "editor: no X display (DISPLAY is not set); use --offscreen to draw without one\n";
        return 1;
    }

    auto module = PluginModule::load(parsed.bundle, error);
    if (!module)
    {
        err << "editor: " << error << "\n";
        return 1;
    }
    int status = 0;
    {
        auto instance = PluginInstance::create(module->factory(), error);
        if (!instance)
        {
            err << "editor: " << error << "\n";
            return 1;
        }
        Vst::IEditController* controller = instance->controller();
        applyOpeningView(controller, parsed);

        VSTGUI::X11::HostRunLoop loop;
        HostedEditor::Options options;
        options.title = "BrindlewaveVThree — brindlewave-host editor";
        options.sizedFirst = parsed.sizedFirst;
        auto editor = HostedEditor::open(controller, &loop, options, error);
        if (!editor)
        {
            err << "editor: " << error << "\n";
            return 1;
        }
        if (!applyContentScale(editor->plugView(), parsed, err))
            return 1;
        bool closed = runWindow(loop, *editor, kEditorSettleMs);
        if (!closed && showRequestedPageAfterScale(controller, parsed))
            closed = runWindow(loop, *editor, kEditorSettleMs);
        const ViewRect& size = editor->plugFrame().lastSize();
        out << "editor: " << editor->window().width() << " x " << editor->window().height() << " pixels ("
            << editor->plugFrame().resizeCount() << " resize requests, last " << size.getWidth() << " x "
            << size.getHeight() << ")\n";
        if (parsed.sizedFirst)
        {
            const ViewRect& told = editor->sizeBeforeAttach();
            out << "editor: sized before attach: " << told.getWidth() << " x " << told.getHeight() << "\n";
            // Hosts of this kind may ignore later resize requests: the first size must be the one.
            if (editor->window().width() != told.getWidth() || editor->window().height() != told.getHeight())
            {
                err << "editor: --sized-first: the editor opened at another size than it told before "
                       "attach\n";
                status = 1;
            }
        }

        if (!closed && !parsed.screenshot.empty())
        {
            editor->window().sync();
            if (editor->window().saveScreenshot(parsed.screenshot, error))
                out << "editor: screenshot " << parsed.screenshot << "\n";
            else
            {
                err << "editor: screenshot: " << error
                    << " (a window reaching past the screen cannot be read; --offscreen draws on a "
                    << kPrivateScreenWidth << " x " << kPrivateScreenHeight << " screen)\n";
                status = 1;
            }
        }
        // Without --seconds: until the window is closed, unless a screenshot was the point.
        if (!closed && parsed.seconds != 0.0)
        {
            if (parsed.seconds > 0.0)
                runWindow(loop, *editor, static_cast<int>(parsed.seconds * 1000.0));
            else if (parsed.screenshot.empty() && !privateServer)
                runWindow(loop, *editor, -1);
        }
        editor->close();
        if (loop.eventHandlerCount() || loop.timerCount())
        {
            err << "editor: the plug-in left " << loop.eventHandlerCount() << " event handler(s) and "
                << loop.timerCount() << " timer(s) registered after removed\n";
            status = 1;
        }
    }
    return status;
}
