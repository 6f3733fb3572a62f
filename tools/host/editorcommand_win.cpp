// editor on Windows: the plug-in's editor in a real window, opened the way a Windows DAW opens it
// (a child window of the host's HWND), with an optional screenshot.

#include "commands.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "win32hostededitor.h"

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

struct EditorArguments
{
    std::string bundle, screenshot;
    int page = -1;
    int scale = -1;
    double seconds = -1.0;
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
        else if ((arg == "--page" || arg == "--scale") && hasValue &&
                 parseNumber(args[i + 1], 0, arg == "--page" ? kLastPage : kLastScale, number) &&
                 number == std::floor(number))
        {
            (arg == "--page" ? parsed.page : parsed.scale) = static_cast<int>(number);
            ++i;
        }
        else if (arg == "--seconds" && hasValue && parseNumber(args[i + 1], 0, 86400, number))
        {
            parsed.seconds = number;
            ++i;
        }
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
               " [--seconds S]\n";
        return false;
    }
    parsed.bundle = positional[0];
    return true;
}
} // namespace

int runEditor(const Arguments& args, std::ostream& out, std::ostream& err)
{
    EditorArguments parsed;
    if (!parseArguments(args, parsed, err))
        return 2;
    std::string error;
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
        if (parsed.scale >= 0)
        {
            controller->setParamNormalized(kScaleParamID, parsed.scale / static_cast<double>(kLastScale));
            controller->setParamNormalized(kViewParamID, kOptionsPage / static_cast<double>(kLastPage));
        }
        else if (parsed.page >= 0)
            controller->setParamNormalized(kViewParamID, parsed.page / static_cast<double>(kLastPage));

        auto editor =
            Win32HostedEditor::open(controller, "BrindlewaveVThree - brindlewave-host editor", error);
        if (!editor)
        {
            err << "editor: " << error << "\n";
            return 1;
        }
        bool closed = editor->window().runUntil(nullptr, kSettleMs);
        if (!closed && parsed.scale >= 0 && parsed.page >= 0 && parsed.page != kOptionsPage)
        {
            controller->setParamNormalized(kViewParamID, parsed.page / static_cast<double>(kLastPage));
            closed = editor->window().runUntil(nullptr, kSettleMs);
        }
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
            if (parsed.seconds > 0.0)
                editor->window().runUntil(nullptr, static_cast<int>(parsed.seconds * 1000.0));
            else if (parsed.screenshot.empty())
                editor->window().runUntil(nullptr, -1);
        }
        editor->close();
        if (editor->window().editorWindow())
        {
            err << "editor: the plug-in left its window behind after removed\n";
            status = 1;
        }
    }
    return status;
}
