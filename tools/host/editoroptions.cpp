/*
 * Turns the editor command's arguments into EditorOptions and maps its page and scale choices onto
 * two plug-in parameters. Parsing comes first. applyOpeningView runs before the view exists,
 * applyContentScale runs once the view is attached, and showRequestedPageAfterScale runs after the
 * editor has settled. A scale request always opens the Options page first, so a different
 * requested page needs that last call.
 */
#include "editoroptions.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Steinberg;

namespace
{
// The plug-in's page and size parameters: VIEW (Left, Right, Options, About) and "Scale GUI"
// (Tiny, Small, Medium, Normal, Large, Giant).
constexpr Vst::ParamID kViewParamID = 29;
// Highest page and scale indices. A normalized value is the index divided by these: page 1 becomes
// 1/3 ≈ 0.333, and scale 4 becomes 4/5 = 0.8.
constexpr Vst::ParamID kScaleParamID = 131077;
constexpr int kLastPage = 3;
constexpr int kLastScale = 5;
constexpr int kOptionsPage = 2;

// Succeeds only when strtod consumed the whole non-empty text and the result is finite and inside
// [low, high], so "2x" or "" fail. value is written even when the check fails.
bool parseNumber(const std::string& text, double low, double high, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == 0 && std::isfinite(value) && value >= low && value <= high;
}

void showPage(Vst::IEditController* controller, int page)
{
    // Page 2, the Options page, becomes 2/3 ≈ 0.667 here.
    controller->setParamNormalized(kViewParamID, page / static_cast<double>(kLastPage));
}
} // namespace

bool parseEditorOptions(const Arguments& args, bool acceptsOffscreen, EditorOptions& parsed,
                        std::ostream& err)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // An option that needs a value but is the last argument falls through to the bad-option
        // error.
        const bool hasValue = i + 1 < args.size();
        double number = 0;
        // Each value option consumes the next argument only when it parses. --page and --scale
        // must also be whole, so "--page 2.5" is within range but is refused rather than
        // truncated.
        if (arg == "--screenshot" && hasValue)
            parsed.screenshot = args[++i];
        else if ((arg == "--page" || arg == "--scale") && hasValue &&
                 parseNumber(args[i + 1], 0, arg == "--page" ? kLastPage : kLastScale, number) &&
                 number == std::floor(number))
        {
            (arg == "--page" ? parsed.page : parsed.scale) = static_cast<int>(number);
            ++i;
        }
        else if (arg == "--content-scale" && hasValue && parseNumber(args[i + 1], 0.5, 4, number))
        {
            // Kept as given, from 0.5 to 4. The default 0 means no scale is told to the view.
            parsed.contentScale = number;
            ++i;
        }
        else if (arg == "--seconds" && hasValue && parseNumber(args[i + 1], 0, 86400, number))
        {
            // Any value from 0 to 86400 is accepted. 0 means do not wait after the screenshot, and
            // the default -1 means unset.
            parsed.seconds = number;
            ++i;
        }
        else if (arg == "--offscreen" && acceptsOffscreen)
            parsed.offscreen = true;
        else if (arg == "--sized-first" && acceptsOffscreen)
            parsed.sizedFirst = true;
        else if (arg.rfind("--", 0) == 0)
        {
            // Any other "--" argument ends up here: an unknown option, a value that failed its
            // check, or --offscreen and --sized-first when acceptsOffscreen is false.
            err << "editor: bad option or value: " << arg << "\n";
            return false;
        }
        else
            positional.push_back(arg);
    }
    // Exactly one bundle path is needed. With none or with two, the usage is printed.
    if (positional.size() != 1)
    {
        err << "usage: brindlewave-host editor BUNDLE [--screenshot OUT.png] [--page 0..3] [--scale 0..5]"
               " [--content-scale 0.5..4] [--seconds S]"
            << (acceptsOffscreen ? " [--offscreen] [--sized-first]" : "") << "\n";
        return false;
    }
    parsed.bundle = positional[0];
    return true;
}

void applyOpeningView(Vst::IEditController* controller, const EditorOptions& options)
{
    // A scale takes precedence over the page. It sets Scale GUI and opens the Options page, and
    // any requested page is left for showRequestedPageAfterScale.
    if (options.scale >= 0)
    {
        controller->setParamNormalized(kScaleParamID, options.scale / static_cast<double>(kLastScale));
        showPage(controller, kOptionsPage);
    }
    else if (options.page >= 0)
        showPage(controller, options.page);
}

bool showRequestedPageAfterScale(Vst::IEditController* controller, const EditorOptions& options)
{
    // Nothing to do when no scale was asked (the page was already shown), when no page was asked,
    // or when the asked page is Options and is already open.
    if (options.scale < 0 || options.page < 0 || options.page == kOptionsPage)
        return false;
    showPage(controller, options.page);
    return true;
}

bool applyContentScale(IPlugView* view, const EditorOptions& options, std::ostream& err)
{
    // 0, the default, means --content-scale was not given. Nothing is told to the view, and that
    // counts as success.
    if (options.contentScale <= 0.0)
        return true;
    FUnknownPtr<IPlugViewContentScaleSupport> scaling(view);
    if (!scaling)
    {
        err << "editor: --content-scale: the view has no content scale support\n";
        return false;
    }
    // Any result other than kResultOk is reported as the view refusing the factor.
    if (scaling->setContentScaleFactor(
            static_cast<IPlugViewContentScaleSupport::ScaleFactor>(options.contentScale)) != kResultOk)
    {
        err << "editor: --content-scale: the view refuses " << options.contentScale << "\n";
        return false;
    }
    return true;
}
