/*
 * Shared helpers for the embedded-editor tests. The bundle is loaded once and kept for the whole
 * program. An EditorSession makes one plug-in instance, sets its page and scale on the controller
 * and only then opens the editor on the session's own loop. Its destructor drops the editor before
 * the instance, so the editor never outlives the controller it was opened on. Pointer input turns
 * window points into root coordinates and hands them to xdotool through the shell. The figures
 * come from /proc for the process and from the X-Resource extension for the server.
 */
#include "xsession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

using namespace Steinberg;

namespace EmbeddingTest
{
namespace
{
// Normalized as page / 3, so page 2 gives 0.667.
constexpr Vst::ParamID kViewParamID = 29;
// Normalized as index / 5, so the default index 3 gives 0.6.
constexpr Vst::ParamID kScaleParamID = 131077;

// Output is discarded. The result is std::system's status, 0 only when the shell ran xdotool and
// it exited with 0.
int runXdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}
} // namespace

PluginModule& bundle()
{
    // Function-local static: the first call loads, later calls reuse it until the program ends.
    static std::unique_ptr<PluginModule> module;
    if (!module)
    {
        std::string error;
        module = PluginModule::load(BRINDLE_TEST_BUNDLE, error);
        if (!module)
        {
            ADD_FAILURE() << "cannot load the bundle: " << error;
            // Every later test needs the bundle, so the program stops; ADD_FAILURE records the
            // reason first.
            std::abort();
        }
    }
    return *module;
}

EditorSession::EditorSession(int page, int scale, HostedEditor::Options options)
{
    std::string error;
    instance = PluginInstance::create(bundle().factory(), error);
    if (!instance)
    {
        ADD_FAILURE() << error;
        // The editor stays empty here, which the tests catch with ASSERT_TRUE(s.editor).
        return;
    }
    // Set before open so the editor comes up at this page and size rather than changing
    // afterwards.
    instance->controller()->setParamNormalized(kViewParamID, page / 3.0);
    instance->controller()->setParamNormalized(kScaleParamID, scale / 5.0);
    editor = HostedEditor::open(instance->controller(), &loop, options, error);
    EXPECT_TRUE(editor) << error;
}

EditorSession::~EditorSession()
{
    // Editor first: it still holds the instance's controller.
    editor.reset();
    instance.reset();
}

double EditorSession::param(Vst::ParamID id) const
{
    return instance->controller()->getParamNormalized(id);
}

double EditorSession::lastEdit(Vst::ParamID id) const
{
    const auto& edits = instance->handler().edits;
    // Searched from the newest edit back, so an id edited several times yields its latest value;
    // -1 lies outside the normalized 0..1 range.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
        if (it->first == id)
            return it->second;
    return -1.0;
}

void EditorSession::toScreen(int x, int y, int& rootX, int& rootY) const
{
    HostWindow& window = editor->window();
    xcb_connection_t* c = window.connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window.id(), root, static_cast<int16_t>(x), static_cast<int16_t>(y)),
        nullptr);
    // Without a reply the window coordinates are used unchanged.
    rootX = reply ? reply->dst_x : x;
    rootY = reply ? reply->dst_y : y;
    std::free(reply);
}

bool EditorSession::screenshot(const std::string& name) const
{
    std::string error;
    editor->window().sync();
    const bool ok = editor->window().saveScreenshot(artifactPath(name), error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

bool click(const EditorSession& session, int x, int y)
{
    int rx = 0, ry = 0;
    session.toScreen(x, y, rx, ry);
    return runXdotool("mousemove --sync " + std::to_string(rx) + " " + std::to_string(ry) + " click 1") == 0;
}

bool drag(const EditorSession& session, int fromX, int fromY, int toX, int toY)
{
    int fx = 0, fy = 0, tx = 0, ty = 0;
    session.toScreen(fromX, fromY, fx, fy);
    session.toScreen(toX, toY, tx, ty);
    // Two steps on the way, as a hand would move.
    const int mx = (fx + tx) / 2, my = (fy + ty) / 2;
    // Button down at the start, two synced moves, button up at the end. --sync makes each move
    // wait until the pointer has arrived.
    return runXdotool("mousemove --sync " + std::to_string(fx) + " " + std::to_string(fy) + " mousedown 1" +
                      " mousemove --sync " + std::to_string(mx) + " " + std::to_string(my) +
                      " mousemove --sync " + std::to_string(tx) + " " + std::to_string(ty) + " mouseup 1") ==
           0;
}

std::string artifactPath(const std::string& name)
{
    return std::string(EMBEDDING_ARTIFACT_DIR) + "/" + name;
}

int patience(int milliseconds)
{
    const char* factor = std::getenv("BRINDLE_TEST_PATIENCE");
    const int f = factor ? std::atoi(factor) : 1;
    // An unset, non-numeric, zero or one factor leaves the wait as given (atoi gives 0 for text).
    // A factor of 10 turns 3000 into 30000.
    return f > 1 ? milliseconds * f : milliseconds;
}

size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // The second field of statm is the resident page count. If the file cannot be read, both stay
    // 0.
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

XResources xResources()
{
    XResources figures;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
    {
        xcb_disconnect(c);
        // Without a server the figures are all zero.
        return figures;
    }
    auto* clients = xcb_res_query_clients_reply(c, xcb_res_query_clients(c), nullptr);
    if (clients)
    {
        figures.clients = static_cast<size_t>(xcb_res_query_clients_clients_length(clients));
        // Each client's resources are queried by its resource base and summed over every type.
        for (auto it = xcb_res_query_clients_clients_iterator(clients); it.rem; xcb_res_client_next(&it))
        {
            auto* r = xcb_res_query_client_resources_reply(
                c, xcb_res_query_client_resources(c, it.data->resource_base), nullptr);
            // A client whose query fails adds nothing.
            if (!r)
                continue;
            for (auto t = xcb_res_query_client_resources_types_iterator(r); t.rem; xcb_res_type_next(&t))
                figures.resources += t.data->count;
            std::free(r);
        }
        std::free(clients);
    }
    xcb_disconnect(c);
    // This query's own connection is counted too; it is there every time.
    return figures;
}

} // namespace EmbeddingTest
