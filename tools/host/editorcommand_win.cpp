// editor on Windows: the plug-in's editor in a real window, opened the way a Windows DAW opens it
// (a child window of the host's HWND), with an optional screenshot.

#include "commands.h"
#include "editoroptions.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "win32hostededitor.h"

using namespace Steinberg;

int runEditor(const Arguments& args, std::ostream& out, std::ostream& err)
{
    EditorOptions parsed;
    // false because the Windows form takes neither --offscreen nor --sized-first. A bad option
    // returns 2 before any plug-in is loaded.
    if (!parseEditorOptions(args, false, parsed, err))
        return 2;
    std::string error;
    auto module = PluginModule::load(parsed.bundle, error);
    if (!module)
    {
        err << "editor: " << error << "\n";
        return 1;
    }
    // Stays 0 unless the screenshot fails or the plug-in leaves its window behind. Earlier
    // failures return 1 at once.
    int status = 0;
    {
        // The instance and editor live inside this block, so they are destroyed before the module,
        // which lives until the function returns.
        auto instance = PluginInstance::create(module->factory(), error);
        if (!instance)
        {
            err << "editor: " << error << "\n";
            return 1;
        }
        Vst::IEditController* controller = instance->controller();
        applyOpeningView(controller, parsed);

        auto editor =
            Win32HostedEditor::open(controller, "BrindlewaveVThree - brindlewave-host editor", error);
        if (!editor)
        {
            err << "editor: " << error << "\n";
            return 1;
        }
        if (!applyContentScale(editor->plugView(), parsed, err))
            return 1;
        // closed is true when the window was closed during the settle time. The page change,
        // screenshot and further waiting are then skipped.
        bool closed = editor->window().runUntil(nullptr, kEditorSettleMs);
        // Settles again only when a scale forced the Options page first and another page was asked
        // for.
        if (!closed && showRequestedPageAfterScale(controller, parsed))
            closed = editor->window().runUntil(nullptr, kEditorSettleMs);
        const ViewRect& size = editor->plugFrame().lastSize();
        out << "editor: " << editor->window().width() << " x " << editor->window().height() << " pixels ("
            << editor->plugFrame().resizeCount() << " resize requests, last " << size.getWidth() << " x "
            << size.getHeight() << ")\n";
        if (!closed && !parsed.screenshot.empty())
        {
            if (editor->window().saveScreenshot(parsed.screenshot, error))
                out << "editor: screenshot " << parsed.screenshot << "\n";
            else
            {
                err << "editor: screenshot: " << error << "\n";
                status = 1;
            }
        }
        // Without --seconds: until the window is closed, unless a screenshot was the point.
        if (!closed && parsed.seconds != 0.0)
        {
            // A positive value waits that long. A negative value, the unset default, waits until
            // the window is closed unless a screenshot was requested. 0 does not wait.
            if (parsed.seconds > 0.0)
                editor->window().runUntil(nullptr, static_cast<int>(parsed.seconds * 1000.0));
            else if (parsed.screenshot.empty())
                editor->window().runUntil(nullptr, -1);
        }
        editor->close();
        // A child window still present after removed() means the plug-in kept its window, and that
        // is counted as a failure.
        if (editor->window().editorWindow())
        {
            err << "editor: the plug-in left its window behind after removed\n";
            status = 1;
        }
    }
    return status;
}
