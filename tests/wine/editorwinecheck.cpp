// editor_wine_check BUNDLE OUT_DIR: the plug-in's editor in a real window of a Windows host,
// driven through window messages posted to the editor's own child window, as a user's clicks and
// drags arrive: a drag on the Rate knob changes Rate (and the host hears the edit), a click on the
// "Options" tab shows that page (the VIEW parameter follows). Screenshots go to OUT_DIR.
#include "plugininstance.h"
#include "pluginmodule.h"
#include "win32hostededitor.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace Steinberg;

namespace
{

// The editor's layout at its normal size (741 x 700): the tab bar's segment centres and the Rate
// knob on the "Main" page.
constexpr Vst::ParamID kRate = 1, kView = 29;
constexpr int kSegmentY = 690;
constexpr int kOptionsSegmentX = 376;
constexpr int kRateKnobX = 277, kRateKnobY = 143;
constexpr int kOptionsPage = 2, kLastPage = 3;

int failures = 0;
int passes = 0;

void expect(bool condition, const std::string& what)
{
    std::printf("%s %s\n", condition ? "PASS" : "FAIL", what.c_str());
    (condition ? passes : failures)++;
}

LPARAM at(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

double lastEdit(const HostComponentHandler& handler, Vst::ParamID id)
{
    for (auto it = handler.edits.rbegin(); it != handler.edits.rend(); ++it)
        if (it->first == id)
            return it->second;
    return -1.0;
}

void drive(Win32HostedEditor& editor, Vst::IEditController* controller, HostComponentHandler& handler,
           const std::string& outDir)
{
    Win32HostWindow& window = editor.window();
    HWND child = window.editorWindow();
    expect(child != nullptr && GetParent(child) == window.handle(),
           "the editor made a child window of the host's window");
    if (!child)
        return;
    window.runUntil(nullptr, 500);
    std::string error;
    expect(window.saveScreenshot(outDir + "\\editor-main.png", error),
           "screenshot of the Main page " + error);

    const double rateBefore = controller->getParamNormalized(kRate);
    PostMessageW(child, WM_MOUSEMOVE, 0, at(kRateKnobX, kRateKnobY));
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(kRateKnobX, kRateKnobY));
    for (int step = 1; step <= 6; ++step)
        PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, at(kRateKnobX, kRateKnobY - 10 * step));
    PostMessageW(child, WM_LBUTTONUP, 0, at(kRateKnobX, kRateKnobY - 60));
    window.runUntil([&] { return controller->getParamNormalized(kRate) > rateBefore + 0.05; }, 3000);
    const double rateAfter = controller->getParamNormalized(kRate);
    expect(rateAfter > rateBefore + 0.05, "dragging the Rate knob up raises Rate (" +
                                              std::to_string(rateBefore) + " -> " +
                                              std::to_string(rateAfter) + ")");
    expect(std::fabs(lastEdit(handler, kRate) - rateAfter) < 1e-6, "the host heard the Rate edit");
    expect(handler.beginEditCount == handler.endEditCount && handler.beginEditCount > 0,
           "the drag is bracketed by beginEdit and endEdit");

    PostMessageW(child, WM_MOUSEMOVE, 0, at(kOptionsSegmentX, kSegmentY));
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(kOptionsSegmentX, kSegmentY));
    PostMessageW(child, WM_LBUTTONUP, 0, at(kOptionsSegmentX, kSegmentY));
    const double optionsValue = kOptionsPage / static_cast<double>(kLastPage);
    window.runUntil([&] { return std::fabs(controller->getParamNormalized(kView) - optionsValue) < 1e-6; },
                    3000);
    expect(std::fabs(controller->getParamNormalized(kView) - optionsValue) < 1e-6,
           "a click on the Options tab sets VIEW to the Options page");
    expect(std::fabs(lastEdit(handler, kView) - optionsValue) < 1e-6, "the host heard the VIEW edit");
    window.runUntil(nullptr, 800);
    expect(window.saveScreenshot(outDir + "\\editor-options.png", error),
           "screenshot of the Options page " + error);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: editor_wine_check BUNDLE OUT_DIR\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string error;
    auto module = PluginModule::load(argv[1], error);
    expect(module != nullptr, "the bundle loads " + error);
    if (module)
    {
        auto instance = PluginInstance::create(module->factory(), error);
        expect(instance != nullptr, "an instance is created " + error);
        if (instance)
        {
            auto editor = Win32HostedEditor::open(instance->controller(), "editor check", error);
            expect(editor != nullptr, "the editor opens in a host window " + error);
            if (editor)
            {
                drive(*editor, instance->controller(), instance->handler(), argv[2]);
                editor->close();
                expect(editor->window().editorWindow() == nullptr, "removed takes the editor's window away");
            }
        }
    }
    std::printf("editor under Wine: %d checks passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
