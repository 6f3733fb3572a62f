/*
 * Hosts the plug-in's X11 UI for the tests. A process-wide Bundle loads the built bundle into a
 * lilv world once and finds the plug-in, its UI and the paths suil needs. Each UiSession opens a
 * host window, embeds the UI through suil and plays the host: its callbacks forward the UI's
 * writes to an optional PluginInstance and record float writes and touches as HostEvents. idleFor
 * is the host loop; clicks and drags go through xdotool in root-window coordinates.
 */
#include "lv2uisession.h"

#include "lv2uiplugin.h"

#include <lv2/ui/ui.h>

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace Lv2UiTest
{

namespace
{
std::string pathOf(const LilvNode* uri)
{
    char* path = lilv_file_uri_parse(lilv_node_as_uri(uri), nullptr);
    // An empty string when the URI cannot be read as a file path.
    std::string result = path ? path : "";
    lilv_free(path);
    return result;
}

void writePort(SuilController controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
{
    auto* session = static_cast<UiSession*>(controller);
    if (session->plugin)
        session->plugin->write(port, size, protocol, buffer);
    // Only float writes are recorded; atom writes reach the plug-in alone.
    if (protocol == 0 && size == sizeof(float))
        session->events.push_back({HostEvent::Write, port, *static_cast<const float*>(buffer)});
}

uint32_t indexOf(SuilController, const char* symbol)
{
    return bundle().portIndex(symbol);
}

void touch(SuilController controller, uint32_t port, bool grabbed)
{
    // Grab and release become separate events, with the value left at 0.
    static_cast<UiSession*>(controller)
        ->events.push_back({grabbed ? HostEvent::TouchBegin : HostEvent::TouchEnd, port, 0.0f});
}

int resizeWindow(LV2UI_Feature_Handle handle, int width, int height)
{
    auto* session = static_cast<UiSession*>(handle);
    session->resizedWidth = width;
    session->resizedHeight = height;
    session->window->resize(width, height);
    return 0;
}
} // namespace

Bundle::Bundle()
{
    world = lilv_world_new();
    // The trailing slash makes the file URI name the bundle's folder.
    const std::string folder = std::string(BRINDLE_LV2_BUNDLE) + "/";
    LilvNode* bundleUri = lilv_new_file_uri(world, nullptr, folder.c_str());
    lilv_world_load_bundle(world, bundleUri);
    lilv_node_free(bundleUri);
    pluginUri = "https://www.velgrave-audio.com/plugins/BrindlewaveVThree";
    LilvNode* uri = lilv_new_uri(world, pluginUri.c_str());
    plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    lilv_node_free(uri);
    if (!plugin)
        return;
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    // With several UIs, the last one listed is kept.
    LILV_FOREACH(uis, i, uis)
    {
        const LilvUI* ui = lilv_uis_get(uis, i);
        uiUri = lilv_node_as_uri(lilv_ui_get_uri(ui));
        uiBundlePath = pathOf(lilv_ui_get_bundle_uri(ui));
        uiBinaryPath = pathOf(lilv_ui_get_binary_uri(ui));
    }
    lilv_uis_free(uis);
}

Bundle::~Bundle()
{
    lilv_world_free(world);
}

uint32_t Bundle::portIndex(const char* symbol) const
{
    LilvNode* node = lilv_new_string(world, symbol);
    const LilvPort* port = plugin ? lilv_plugin_get_port_by_symbol(plugin, node) : nullptr;
    lilv_node_free(node);
    // Unknown symbols, or no plug-in at all, give the invalid port index.
    return port ? lilv_port_get_index(plugin, port) : LV2UI_INVALID_PORT_INDEX;
}

Bundle& bundle()
{
    // Loaded on first use and shared by every session and plug-in instance of the program.
    static Bundle loaded;
    return loaded;
}

UiSession::UiSession(xcb_visualid_t visual, xcb_window_t parent, PluginInstance* plugin) : plugin(plugin)
{
    std::string error;
    window = HostWindow::create(741, 700, "LV2 UI test", error, visual);
    if (!window)
        ADD_FAILURE() << error;
    // Without a window, a plug-in or a UI binary, the session stays closed: instance is null and
    // isOpen reports false.
    if (!window || !bundle().plugin || bundle().uiBinaryPath.empty())
        return;
    window->show();
    window->sync();
    host = suil_host_new(writePort, indexOf, nullptr, nullptr);
    suil_host_set_touch_func(host, touch);
    resize = LV2UI_Resize{this, resizeWindow};
    // The X window id travels in the feature's pointer. A parent given by the test replaces the
    // host window.
    const LV2_Feature parentFeature{
        LV2_UI__parent, reinterpret_cast<void*>(static_cast<uintptr_t>(parent ? parent : window->id()))};
    const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
    // Carries no data; it only announces that the host will call the UI's idle function.
    const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
    const LV2_Feature mapFeature{LV2_URID__map, uridMap()};
    const LV2_Feature* features[] = {&parentFeature, &resizeFeature, &idleFeature, &mapFeature, nullptr};
    instance = suil_instance_new(host, this, LV2_UI__X11UI, bundle().pluginUri.c_str(),
                                 bundle().uiUri.c_str(), LV2_UI__X11UI, bundle().uiBundlePath.c_str(),
                                 bundle().uiBinaryPath.c_str(), features);
    // Fetched once; idleFor calls it only when the UI provides it.
    if (instance)
        idleInterface = suil_instance_extension_data(instance, LV2_UI__idleInterface);
}

void UiSession::closeUi()
{
    if (instance)
        suil_instance_free(instance);
    // Nulled so the destructor after closeUi frees nothing twice and idleFor stops talking to the
    // UI.
    instance = nullptr;
    idleInterface = nullptr;
    if (window)
        window->sync();
}

UiSession::~UiSession()
{
    // The UI is freed before the suil host it was created from.
    closeUi();
    if (host)
        suil_host_free(host);
    if (window)
        window->sync();
}

void UiSession::idleFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // A do-while, so even 0 ms gives one full pass. Each pass runs one plug-in block, forwards its
    // notify atoms, calls the UI's idle, handles window events and sleeps 5 ms, so 100 ms makes at
    // most about 20 passes.
    do
    {
        if (plugin)
            plugin->run(
                [this](uint32_t port, uint32_t size, uint32_t protocol, const void* atom)
                {
                    if (instance)
                        suil_instance_port_event(instance, port, size, protocol, atom);
                });
        if (instance && idleInterface)
            static_cast<const LV2UI_Idle_Interface*>(idleInterface)->idle(suil_instance_get_handle(instance));
        window->processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

void UiSession::portEvent(uint32_t port, float value)
{
    suil_instance_port_event(instance, port, sizeof value, 0, &value);
}

xcb_window_t UiSession::widget() const
{
    // Under X11, suil's widget is the UI's window id carried in a pointer; the result is 0 when no
    // UI is open.
    return instance
               ? static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(suil_instance_get_widget(instance)))
               : 0;
}

void UiSession::toScreen(int x, int y, int& rootX, int& rootY) const
{
    xcb_connection_t* c = window->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto cookie = xcb_translate_coordinates(c, window->id(), screen->root, static_cast<int16_t>(x),
                                            static_cast<int16_t>(y));
    // The window coordinates stand when the server gives no reply.
    rootX = x;
    rootY = y;
    if (auto* reply = xcb_translate_coordinates_reply(c, cookie, nullptr))
    {
        rootX = reply->dst_x;
        rootY = reply->dst_y;
        std::free(reply);
    }
}

namespace
{
bool xdotool(const std::string& arguments)
{
    // True only on exit status 0, so a missing xdotool also gives false; its output is discarded.
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}
} // namespace

bool UiSession::click(int x, int y)
{
    int rx = 0, ry = 0;
    toScreen(x, y, rx, ry);
    return xdotool("mousemove --sync " + std::to_string(rx) + " " + std::to_string(ry) + " click 1");
}

bool UiSession::drag(int fromX, int fromY, int toX, int toY)
{
    int fx = 0, fy = 0, tx = 0, ty = 0;
    toScreen(fromX, fromY, fx, fy);
    toScreen(toX, toY, tx, ty);
    // The midpoint of the screen positions: dragging from (100, 200) to (300, 400) passes (200,
    // 300).
    const int mx = (fx + tx) / 2, my = (fy + ty) / 2;
    // The UI reads the pointer during the host's idle calls, so the drag is paced by them.
    bool ok = xdotool("mousemove --sync " + std::to_string(fx) + " " + std::to_string(fy) + " mousedown 1");
    idleFor(100);
    ok = ok && xdotool("mousemove --sync " + std::to_string(mx) + " " + std::to_string(my));
    idleFor(100);
    ok = ok && xdotool("mousemove --sync " + std::to_string(tx) + " " + std::to_string(ty));
    idleFor(100);
    ok = ok && xdotool("mouseup 1");
    idleFor(100);
    return ok;
}

std::vector<uint32_t> UiSession::capture(int x, int y, int width, int height)
{
    std::vector<uint32_t> all;
    std::string error;
    std::vector<uint32_t> area;
    if (!window->capture(all, error))
    {
        ADD_FAILURE() << error;
        // A failed capture marks the test failed and gives an empty area.
        return area;
    }
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            area.push_back(all[static_cast<size_t>(row) * static_cast<size_t>(window->width()) +
                               static_cast<size_t>(column)]);
    return area;
}

} // namespace Lv2UiTest
