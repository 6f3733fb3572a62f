// editor: the plug-in's editor in a real X11 window, opened the way a Linux DAW opens it, with an
// optional screenshot; --offscreen draws it on a private Xvfb display instead of the user's.

#include "commands.h"
#include "hostededitor.h"
#include "hostrunloop.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "privatexserver.h"

#include <cmath>
#include <cstdlib>

using namespace Steinberg;

namespace
{
// The plug-in's page and size parameters: VIEW (Left, Right, Options, About) and "Scale GUI"
// (Tiny, Small, Medium, Normal, Large, Giant).
constexpr Vst::ParamID kViewParamID = 29;
constexpr Vst::ParamID kScaleParamID = 131077;
constexpr int kLastPage = 3;
constexpr int kLastScale = 5;
constexpr int kOptionsPage = 2;
// Long enough for a page build, a resize and the page fade to settle.
constexpr int kSettleMs = 800;
// The private display is large enough for the biggest editor size.
constexpr int kPrivateScreenWidth = 2048;
constexpr int kPrivateScreenHeight = 2048;

struct EditorArguments
{
    std::string bundle, screenshot;
    int page = -1;
    int scale = -1;
    double seconds = -1.0;
    bool offscreen = false;
};

bool parseNumber(const std::string& text, double low, double high, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == 0 && std::isfinite(value) && value >= low && value <= high;
}

bool parseArguments(const Arguments& args, EditorArguments& parsed, std::ostream& err)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        double number = 0;
        if (arg == "--screenshot" && hasValue)
            parsed.screenshot = args[++i];
        else if (arg == "--page" && hasValue && parseNumber(args[i + 1], 0, kLastPage, number) &&
                 number == std::floor(number))
        {
            parsed.page = static_cast<int>(number);
            ++i;
        }
        else if (arg == "--scale" && hasValue && parseNumber(args[i + 1], 0, kLastScale, number) &&
                 number == std::floor(number))
        {
            parsed.scale = static_cast<int>(number);
            ++i;
        }
        else if (arg == "--seconds" && hasValue && parseNumber(args[i + 1], 0, 86400, number))
        {
            parsed.seconds = number;
            ++i;
        }
        else if (arg == "--offscreen")
            parsed.offscreen = true;
        else if (arg.rfind("--", 0) == 0)
        {
            err << "editor: bad option or value: " << arg << "\n";
            return false;
        }
        else
            positional.push_back(arg);
    }
    if (positional.size() != 1)
    {
        err << "usage: brindlewave-host editor BUNDLE [--screenshot OUT.png] [--page 0..3] [--scale 0..5]"
               " [--seconds S] [--offscreen]\n";
        return false;
    }
    parsed.bundle = positional[0];
    return true;
}

// Runs the host's loop (the editor's descriptors and timers) and watches the host window.
bool runWindow(HostRunLoop& loop, HostedEditor& editor, int milliseconds)
{
    return loop.runUntil([&] { return editor.window().processEvents(); }, milliseconds);
}
} // namespace

int runEditor(const Arguments& args, std::ostream& out, std::ostream& err)
{
    EditorArguments parsed;
    if (!parseArguments(args, parsed, err))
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
        // The size applies when the editor builds its "Options" page, so the editor opens there
        // first when a size is asked for, then goes to the requested page.
        const int requestedPage = parsed.page >= 0 ? parsed.page : -1;
        if (parsed.scale >= 0)
        {
            controller->setParamNormalized(kScaleParamID, parsed.scale / static_cast<double>(kLastScale));
            controller->setParamNormalized(kViewParamID, kOptionsPage / static_cast<double>(kLastPage));
        }
        else if (requestedPage >= 0)
            controller->setParamNormalized(kViewParamID, requestedPage / static_cast<double>(kLastPage));

        HostRunLoop loop;
        HostedEditor::Options options;
        options.title = "BrindlewaveVThree — brindlewave-host editor";
        auto editor = HostedEditor::open(controller, &loop, options, error);
        if (!editor)
        {
            err << "editor: " << error << "\n";
            return 1;
        }
        bool closed = runWindow(loop, *editor, kSettleMs);
        if (!closed && parsed.scale >= 0 && requestedPage >= 0 && requestedPage != kOptionsPage)
        {
            controller->setParamNormalized(kViewParamID, requestedPage / static_cast<double>(kLastPage));
            closed = runWindow(loop, *editor, kSettleMs);
        }
        const ViewRect& size = editor->plugFrame().lastSize();
        out << "editor: " << editor->window().width() << " x " << editor->window().height() << " pixels ("
            << editor->plugFrame().resizeCount() << " resize requests, last " << size.getWidth() << " x "
            << size.getHeight() << ")\n";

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
