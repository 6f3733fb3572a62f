#pragma once
// A small LV2 UI host: lilv finds the plug-in and its UI in the built bundle, suil instantiates the
// UI inside a window of ours, and the test plays the host's part (port events, idle calls) and
// records what the UI sends back (port writes, touch begin and end).
#include "hostwindow.h"

#include <lilv/lilv.h>
#include <lv2/ui/ui.h>
#include <suil/suil.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lv2UiTest
{

// The world with our bundle loaded, once per test program.
struct Bundle
{
    Bundle();
    ~Bundle();
    uint32_t portIndex(const char* symbol) const;

    LilvWorld* world = nullptr;
    const LilvPlugin* plugin = nullptr;
    std::string pluginUri;
    std::string uiUri;
    std::string uiBundlePath;
    std::string uiBinaryPath;
};
Bundle& bundle();

struct HostEvent
{
    enum Kind
    {
        Write,
        TouchBegin,
        TouchEnd
    } kind;
    uint32_t port;
    float value;
};

class PluginInstance;

class UiSession
{
  public:
    // The host window of the visual (0: the screen's root visual); the UI opens in parent instead
    // when that is given (a window it may not be able to open in). With a plug-in instance, the UI's
    // writes reach it and its notify port's atoms reach the UI (during idleFor, which also runs it).
    explicit UiSession(xcb_visualid_t visual = 0, xcb_window_t parent = 0, PluginInstance* plugin = nullptr);
    explicit UiSession(PluginInstance* plugin) : UiSession(0, 0, plugin) {}
    ~UiSession();

    bool isOpen() const { return instance != nullptr; }
    // Frees the UI as a host does when the user closes it; the window stays.
    void closeUi();
    // The host's idle calls and its own window events, for about this long.
    void idleFor(int milliseconds);
    void portEvent(uint32_t port, float value);
    xcb_window_t widget() const;
    // Pointer input in window pixels, through xdotool.
    bool drag(int fromX, int fromY, int toX, int toY);
    bool click(int x, int y);
    // What the window shows inside a rectangle.
    std::vector<uint32_t> capture(int x, int y, int width, int height);

    std::unique_ptr<HostWindow> window;
    std::vector<HostEvent> events;
    PluginInstance* plugin;
    int resizedWidth = 0;
    int resizedHeight = 0;

  private:
    void toScreen(int x, int y, int& rootX, int& rootY) const;

    // Features the UI may use as long as it lives (ui:resize when the size menu changes the zoom).
    LV2UI_Resize resize{};
    SuilHost* host = nullptr;
    SuilInstance* instance = nullptr;
    const void* idleInterface = nullptr;
};

} // namespace Lv2UiTest
