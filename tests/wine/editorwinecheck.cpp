// editor_wine_check BUNDLE OUT_DIR: the plug-in's editor in a real window of a Windows host,
// driven through window messages posted to the editor's own child window, as a user's clicks,
// drags and keys arrive: a knob drag, typing into a value, the page tabs, a pop-up menu answered
// with keys and one answered with a click that zooms the editor and resizes the host's window.
// The host hears every edit. Screenshots go to OUT_DIR.
#include "plugininstance.h"
#include "pluginmodule.h"
#include "win32hostededitor.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace Steinberg;

namespace
{

// Window pixels of the layout at 100 %: the page segments (Left, Right, Options, About), the Rate
// knob and its value text on the "Main" page and, on "Options", the two menus and the entries
// their lists show below them.
constexpr Vst::ParamID kRate = 1, kLfoType = 5, kView = 29, kScale = 131077;
constexpr int kSegmentY = 690;
constexpr int kSegmentX[] = {251, 314, 376, 439};
constexpr int kRateKnobX = 277, kRateKnobY = 143, kRateTextY = 192;
constexpr int kMenuX = 370, kGuiSizeMenuBottom = 190, kLfoMenuBottom = 270;
constexpr int kMenuEntryHeight = 18;
constexpr int kNormalScale = 3, kLargeScale = 4, kLastScale = 5, kLastPage = 3;

int failures = 0;
int passes = 0;

void expect(bool condition, const std::string& what)
{
    std::printf("%s %s\n", condition ? "PASS" : "FAIL", what.c_str());
    (condition ? passes : failures)++;
}

bool equal(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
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

// What a user's hand sends: the pointer arrives, presses, (moves,) releases.
void click(HWND window, int x, int y)
{
    PostMessageW(window, WM_MOUSEMOVE, 0, at(x, y));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
    PostMessageW(window, WM_LBUTTONUP, 0, at(x, y));
}

void drag(HWND window, int x, int y, int toX, int toY)
{
    PostMessageW(window, WM_MOUSEMOVE, 0, at(x, y));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
    for (int step = 1; step <= 6; ++step)
        PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON,
                     at(x + (toX - x) * step / 6, y + (toY - y) * step / 6));
    PostMessageW(window, WM_LBUTTONUP, 0, at(toX, toY));
}

void key(HWND window, WPARAM virtualKey)
{
    PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(window, WM_KEYUP, virtualKey, 1 | (1u << 30) | (1u << 31));
}

void type(HWND window, const std::string& text)
{
    for (char c : text)
        PostMessageW(window, WM_CHAR, static_cast<WPARAM>(c), 1);
}

class Session
{
  public:
    Session(Win32HostedEditor& editor, Vst::IEditController* controller, HostComponentHandler& handler,
            std::string outDir)
        : editor(editor), controller(controller), handler(handler), outDir(std::move(outDir))
    {
    }

    void run();
    // Keys the editor has no use for reach the host's window; a click does not take the keyboard.
    void checkHostKeys();
    // A drag whose mouse capture is taken away (WM_CAPTURECHANGED, WM_CANCELMODE) ends with endEdit.
    void checkCaptureLoss();

  private:
    double param(Vst::ParamID id) const { return controller->getParamNormalized(id); }
    // The controller's text for the parameter's current value (ASCII).
    std::string text(Vst::ParamID id) const
    {
        Vst::String128 wide{};
        controller->getParamStringByValue(id, param(id), wide);
        std::string narrow;
        for (const Vst::TChar* c = wide; *c && c < wide + 128; ++c)
            narrow.push_back(static_cast<char>(*c));
        return narrow;
    }
    bool waitFor(const std::function<bool()>& condition)
    {
        return window().runUntil(condition, 3000), condition();
    }
    void settle(int milliseconds) { window().runUntil(nullptr, milliseconds); }
    Win32HostWindow& window() { return editor.window(); }
    void screenshot(const std::string& name)
    {
        std::string error;
        expect(window().saveScreenshot(outDir + "\\" + name, error), "screenshot " + name + " " + error);
    }

    Win32HostedEditor& editor;
    Vst::IEditController* controller;
    HostComponentHandler& handler;
    std::string outDir;
};

void Session::run()
{
    HWND child = window().editorWindow();
    expect(child != nullptr && GetParent(child) == window().handle(),
           "the editor made a child window of the host's window");
    if (!child)
        return;
    expect(window().width() == 741 && window().height() == 700,
           "the window has the editor's size, 741 x 700");
    settle(400);
    screenshot("editor-main.png");

    const double rateBefore = param(kRate);
    drag(child, kRateKnobX, kRateKnobY, kRateKnobX, kRateKnobY - 60);
    const bool raised = waitFor([&] { return param(kRate) > rateBefore + 0.05; });
    expect(raised, "dragging the Rate knob up raises Rate (" + std::to_string(rateBefore) + " -> " +
                       std::to_string(param(kRate)) + ")");
    expect(equal(lastEdit(handler, kRate), param(kRate)), "the host heard the Rate edit");
    expect(handler.beginEditCount == handler.endEditCount && handler.beginEditCount > 0,
           "edits are bracketed by beginEdit and endEdit");

    // Text editing: a click on the value opens the editor, typing replaces the text, Return commits.
    const double rateDragged = param(kRate);
    click(child, kRateKnobX, kRateTextY);
    settle(200);
    key(child, VK_END);
    for (int i = 0; i < 12; ++i)
        key(child, VK_BACK);
    type(child, "1");
    key(child, VK_RETURN);
    const bool typed = waitFor([&] { return !equal(param(kRate), rateDragged); });
    const std::string typedText = text(kRate);
    expect(typed && typedText.rfind("1.00", 0) == 0,
           "typing 1 and Return into the Rate value sets Rate to 1 (" + typedText + ")");
    expect(equal(lastEdit(handler, kRate), param(kRate)), "the host heard the typed Rate");

    for (int page : {1, 2, 3})
    {
        click(child, kSegmentX[page], kSegmentY);
        expect(waitFor([&] { return equal(param(kView), page / double(kLastPage)); }),
               "a click on tab " + std::to_string(page) + " shows that page");
        expect(equal(lastEdit(handler, kView), page / double(kLastPage)), "the host heard the VIEW edit");
        settle(400); // page build and fade
        screenshot("editor-page" + std::to_string(page) + ".png");
    }

    // On "Options": the LFO type menu opened by a click and answered with keys (Down, Return).
    click(child, kSegmentX[2], kSegmentY);
    waitFor([&] { return equal(param(kView), 2 / double(kLastPage)); });
    settle(300);
    click(child, kMenuX, kLfoMenuBottom - 10);
    settle(200);
    key(child, VK_DOWN);
    key(child, VK_RETURN);
    expect(waitFor([&] { return equal(param(kLfoType), 1.0); }),
           "the LFO menu with Down and Return picks Tri");
    expect(equal(lastEdit(handler, kLfoType), 1.0), "the host heard the LFO type edit");

    // The GUI size menu, "Large" by a click: the editor zooms and asks for a bigger window.
    const int resizesBefore = editor.plugFrame().resizeCount();
    click(child, kMenuX, kGuiSizeMenuBottom - 10);
    settle(200);
    click(child, kMenuX, kGuiSizeMenuBottom + 1 + kLargeScale * kMenuEntryHeight + kMenuEntryHeight / 2);
    expect(waitFor([&] { return equal(param(kScale), kLargeScale / double(kLastScale)); }),
           "the GUI size menu picks Large");
    // The host's window may take the new size in more than one step.
    waitFor([&] { return window().width() == 926 && window().height() == 875; });
    expect(editor.plugFrame().resizeCount() > resizesBefore && window().width() == 926 &&
               window().height() == 875,
           "the host window follows the editor to 926 x 875 (" + std::to_string(window().width()) + " x " +
               std::to_string(window().height()) + ")");
    RECT childArea{};
    GetClientRect(child, &childArea);
    expect(childArea.right == 926 && childArea.bottom == 875, "the editor's window grew with it");
    screenshot("editor-options-large.png");
}

void Session::checkHostKeys()
{
    HWND child = window().editorWindow();
    click(child, 20, 20); // the background
    settle(100);
    expect(GetFocus() != child, "a click leaves the keyboard with the host");
    const size_t before = window().keysReceived().size();
    key(child, VK_SPACE);
    key(child, 'Z');
    expect(waitFor([&] { return window().keysReceived().size() >= before + 2; }) &&
               window().keysReceived()[before] == VK_SPACE && window().keysReceived()[before + 1] == 'Z',
           "Space and Z, which the editor does not use, reach the host's window");
    expect(SendMessageW(child, WM_GETDLGCODE, 0, 0) == 0,
           "without a text edit or menu the editor asks for no keys");
}

void Session::checkCaptureLoss()
{
    HWND child = window().editorWindow();
    // On the first page at 100 %, as the editor opens.
    struct Case
    {
        const char* how;
        std::function<void()> loseCapture;
    };
    const Case cases[] = {
        {"another window takes the capture", [&] { SetCapture(window().handle()); }},
        {"WM_CANCELMODE", [&] { SendMessageW(child, WM_CANCELMODE, 0, 0); }},
    };
    for (const Case& c : cases)
    {
        const int begins = handler.beginEditCount, ends = handler.endEditCount;
        PostMessageW(child, WM_MOUSEMOVE, 0, at(kRateKnobX, kRateKnobY));
        PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at(kRateKnobX, kRateKnobY));
        PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, at(kRateKnobX, kRateKnobY - 20));
        waitFor([&] { return handler.beginEditCount > begins; });
        expect(GetCapture() == child && handler.endEditCount == ends,
               std::string("a drag holds the capture (") + c.how + ")");
        c.loseCapture();
        expect(waitFor([&] { return handler.endEditCount == ends + 1; }),
               std::string("losing the capture ends the edit: ") + c.how);
        ReleaseCapture();
        PostMessageW(child, WM_LBUTTONUP, 0, at(kRateKnobX, kRateKnobY - 20));
        settle(100);
        expect(handler.endEditCount == ends + 1 && handler.beginEditCount == begins + 1,
               std::string("the late release adds no edit: ") + c.how);
    }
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
            // At 100 % (the layout's own pixels), as the coordinates above assume.
            instance->controller()->setParamNormalized(kScale, kNormalScale / double(kLastScale));
            auto editor = Win32HostedEditor::open(instance->controller(), "editor check", error);
            expect(editor != nullptr, "the editor opens in a host window " + error);
            if (editor)
            {
                Session session(*editor, instance->controller(), instance->handler(), argv[2]);
                session.checkHostKeys();
                session.checkCaptureLoss();
                session.run();
                editor->close();
                expect(editor->window().editorWindow() == nullptr, "removed takes the editor's window away");
            }
        }
    }
    std::printf("editor under Wine: %d checks passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
