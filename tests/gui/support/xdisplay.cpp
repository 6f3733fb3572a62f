#include "xdisplay.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace TestDisplay
{

bool displayAvailable()
{
    if (!std::getenv("DISPLAY"))
        return false;
    static std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> keepAlive(nullptr, xcb_disconnect);
    // A server that is just resetting after the previous test process refuses for a moment.
    for (int attempt = 0; attempt < 30 && !keepAlive; ++attempt)
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(c))
            keepAlive.reset(c);
        else
        {
            xcb_disconnect(c);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    return keepAlive != nullptr;
}

} // namespace TestDisplay
