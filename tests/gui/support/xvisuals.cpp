/*
 * Inspects the X display for the visual tests. parentVisuals sorts the first screen's TrueColor
 * visuals into the three parent kinds on a connection of its own. The other helpers read a
 * window's visual, count a picture's colours and check that a window's pixels carry full alpha.
 */
#include "xvisuals.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace TestDisplay
{

std::vector<ParentVisual> parentVisuals()
{
    std::vector<ParentVisual> kinds{{"default visual"}, {"other 24-bit visual"}, {"32-bit ARGB visual"}};
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // Without a display, every kind keeps id 0.
    if (xcb_connection_has_error(c))
    {
        xcb_disconnect(c);
        return kinds;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
        {
            const xcb_visualtype_t& visual = *v.data;
            if (visual._class != XCB_VISUAL_CLASS_TRUE_COLOR)
                continue;
            ParentVisual* kind = nullptr;
            // The root visual is tested first, so it fills the default kind and is never taken as
            // another 24-bit visual.
            if (visual.visual_id == screen->root_visual)
                kind = &kinds[0];
            else if (d.data->depth == 24)
                kind = &kinds[1];
            else if (d.data->depth == 32)
                kind = &kinds[2];
            // Only the first visual found of each kind is kept.
            if (kind && kind->id == 0)
            {
                kind->id = visual.visual_id;
                kind->depth = d.data->depth;
            }
        }
    xcb_disconnect(c);
    return kinds;
}

xcb_visualid_t visualOf(xcb_connection_t* connection, xcb_window_t window)
{
    auto* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const xcb_visualid_t visual = reply ? reply->visual : 0;
    std::free(reply);
    return visual;
}

size_t distinctColours(const std::vector<uint32_t>& pixels)
{
    return std::unordered_set<uint32_t>(pixels.begin(), pixels.end()).size();
}

bool opaque(xcb_connection_t* connection, xcb_window_t window, int width, int height)
{
    auto* image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
                            nullptr);
    if (!image)
        return false;
    bool allOpaque = true;
    // Only a 32-bit image is checked, each pixel read in host byte order with alpha in its top
    // byte: 0xff336699 passes, 0x80336699 fails. Other depths count as opaque, and no reply as
    // not.
    if (image->depth == 32)
    {
        const uint8_t* data = xcb_get_image_data(image);
        const size_t length = static_cast<size_t>(xcb_get_image_data_length(image));
        for (size_t i = 0; i + 4 <= length && allOpaque; i += 4)
        {
            uint32_t pixel = 0;
            std::memcpy(&pixel, data + i, 4);
            allOpaque = (pixel >> 24) == 0xff;
        }
    }
    std::free(image);
    return allOpaque;
}

} // namespace TestDisplay
