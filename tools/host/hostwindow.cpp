/*
 * Opens its own XCB connection and one top-level window that a plug-in editor can embed into,
 * marked with XEmbed info and the WM_DELETE_WINDOW protocol. create must succeed before anything
 * else is used, and the destructor destroys the window and colormap it made, then closes the
 * connection. Callers poll processEvents to learn when the window is closing. capture, pixel and
 * saveScreenshot read pixels back from the server to check what was drawn.
 */
#include "hostwindow.h"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// X11 sizes are 16-bit and at least 1.
uint16_t extent(int v)
{
    // Examples: a width of 0 or less becomes 1, and 40000 becomes 32767.
    return static_cast<uint16_t>(std::clamp(v, 1, 32767));
}
} // namespace

std::unique_ptr<HostWindow> HostWindow::create(int width, int height, const std::string& title,
                                               std::string& error, xcb_visualid_t visual)
{
    std::unique_ptr<HostWindow> hw(new HostWindow());
    hw->conn = xcb_connect(nullptr, nullptr);
    // xcb_connect hands back a connection object even when it fails, so the error state is checked
    // rather than the pointer.
    if (xcb_connection_has_error(hw->conn))
    {
        error = "cannot connect to the X display (is DISPLAY set?)";
        return nullptr;
    }
    hw->screen = xcb_setup_roots_iterator(xcb_get_setup(hw->conn)).data;
    hw->w = extent(width);
    hw->h = extent(height);
    hw->window = xcb_generate_id(hw->conn);
    // Zero or the root visual takes the plain path: the parent's depth and visual, a black
    // background and structure notify events.
    if (visual == 0 || visual == hw->screen->root_visual)
    {
        const uint32_t values[] = {hw->screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(hw->conn, XCB_COPY_FROM_PARENT, hw->window, hw->screen->root, 0, 0, extent(hw->w),
                          extent(hw->h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, hw->screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    }
    else
    {
        uint8_t depth = 0;
        // Scans the visuals of each allowed depth for the requested id; the outer loop stops at
        // the first depth found.
        for (auto d = xcb_screen_allowed_depths_iterator(hw->screen); d.rem && !depth; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    depth = d.data->depth;
        if (!depth)
        {
            error = "the screen has no visual " + std::to_string(visual);
            return nullptr;
        }
        // Another visual than the root's needs a colormap of its own and a border pixel.
        hw->colormap = xcb_generate_id(hw->conn);
        xcb_create_colormap(hw->conn, XCB_COLORMAP_ALLOC_NONE, hw->colormap, hw->screen->root, visual);
        // The values follow the bit order of the mask: background pixel, border pixel, event mask,
        // colormap.
        const uint32_t values[] = {0, 0, XCB_EVENT_MASK_STRUCTURE_NOTIFY, hw->colormap};
        const xcb_void_cookie_t cookie = xcb_create_window_checked(
            hw->conn, depth, hw->window, hw->screen->root, 0, 0, extent(hw->w), extent(hw->h), 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
            XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
        // The checked request makes the server's rejection visible here rather than as a later
        // asynchronous error.
        if (xcb_generic_error_t* e = xcb_request_check(hw->conn, cookie))
        {
            error = "cannot create a window of visual " + std::to_string(visual) + " (X error " +
                    std::to_string(e->error_code) + ")";
            std::free(e);
            // Clearing the id stops the destructor from destroying a window the server never
            // created.
            hw->window = 0;
            return nullptr;
        }
    }

    xcb_change_property(hw->conn, XCB_PROP_MODE_REPLACE, hw->window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    // Embedding hosts mark their window with XEmbed information (version 0, mapped).
    const xcb_atom_t xembedInfo = hw->atom("_XEMBED_INFO");
    const uint32_t info[] = {0, 1};
    xcb_change_property(hw->conn, XCB_PROP_MODE_REPLACE, hw->window, xembedInfo, xembedInfo, 32, 2, info);
    // The window manager's close button sends WM_DELETE_WINDOW instead of killing the client.
    hw->deleteWindowAtom = hw->atom("WM_DELETE_WINDOW");
    const xcb_atom_t protocols = hw->atom("WM_PROTOCOLS");
    xcb_change_property(hw->conn, XCB_PROP_MODE_REPLACE, hw->window, protocols, XCB_ATOM_ATOM, 32, 1,
                        &hw->deleteWindowAtom);
    // A round trip, so the window and its properties exist on the server before create returns.
    hw->sync();
    return hw;
}

HostWindow::~HostWindow()
{
    if (window)
        xcb_destroy_window(conn, window);
    if (colormap)
        xcb_free_colormap(conn, colormap);
    xcb_disconnect(conn);
}

xcb_atom_t HostWindow::atom(const char* name) const
{
    auto* reply = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    // A missing reply yields atom 0, which matches no interned atom.
    const xcb_atom_t a = reply ? reply->atom : 0;
    std::free(reply);
    return a;
}

int HostWindow::fileDescriptor() const
{
    return xcb_get_file_descriptor(conn);
}

void HostWindow::show()
{
    xcb_map_window(conn, window);
    sync();
}

void HostWindow::resize(int width, int height)
{
    w = extent(width);
    h = extent(height);
    const uint32_t values[] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
    xcb_configure_window(conn, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    sync();
}

void HostWindow::sync()
{
    // GetInputFocus is a cheap request whose reply comes only after the server has handled
    // everything sent before it, so this flushes and waits.
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

bool HostWindow::processEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(conn))
    {
        // The high bit of response_type marks events sent by another client, so it is masked off
        // before comparing; a window manager's close message arrives that way.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
        {
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (m->format == 32 && m->data.data32[0] == deleteWindowAtom)
                closing = true;
        }
        else if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY)
            closing = true;
        std::free(event);
    }
    // A broken connection also counts as closing. The flag never resets, so once it is set every
    // later call returns true.
    if (xcb_connection_has_error(conn))
        closing = true;
    return closing;
}

std::vector<xcb_window_t> HostWindow::children() const
{
    std::vector<xcb_window_t> out;
    // Returns the direct child windows, or an empty list when the query fails.
    auto* reply = xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr);
    if (!reply)
        return out;
    const xcb_window_t* c = xcb_query_tree_children(reply);
    out.assign(c, c + xcb_query_tree_children_length(reply));
    std::free(reply);
    return out;
}

bool HostWindow::pixel(xcb_window_t of, int x, int y, uint32_t& rgb) const
{
    auto* image =
        xcb_get_image_reply(conn,
                            xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, of, static_cast<int16_t>(x),
                                          static_cast<int16_t>(y), 1, 1, ~0u),
                            nullptr);
    if (!image)
        return false;
    uint32_t px = 0;
    // Copies at most four bytes of the one-pixel image and keeps the low 24 colour bits, dropping
    // any alpha byte.
    std::memcpy(&px, xcb_get_image_data(image), std::min<size_t>(4, xcb_get_image_data_length(image)));
    std::free(image);
    rgb = px & 0xffffffu;
    return true;
}

bool HostWindow::capture(std::vector<uint32_t>& pixels, std::string& error) const
{
    // The window's image includes its children of the same depth: the embedded editor.
    auto* image = xcb_get_image_reply(
        conn, xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, extent(w), extent(h), ~0u),
        nullptr);
    if (!image)
    {
        error = "cannot read the window's image (not mapped, or not inside the screen)";
        return false;
    }
    const size_t rowPixels = static_cast<size_t>(w);
    const size_t length = static_cast<size_t>(xcb_get_image_data_length(image));
    // 32-bit windows (ARGB visuals) keep the colour in the same 24 bits.
    if ((image->depth != 24 && image->depth != 32) || length < rowPixels * 4 * static_cast<size_t>(h))
    {
        std::free(image);
        error = "the window is neither of 24 nor of 32 bits";
        return false;
    }
    // Rows may be padded, so the source stride comes from the reply. For a 300 x 200 window,
    // 244000 bytes gives a stride of 1220 bytes, of which each row copies the first 1200.
    const size_t sourceStride = length / static_cast<size_t>(h);
    pixels.resize(rowPixels * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rowPixels,
                    xcb_get_image_data(image) + static_cast<size_t>(y) * sourceStride, rowPixels * 4);
    std::free(image);
    // Clears the top byte, so 24-bit and 32-bit windows give the same 0x00RRGGBB values.
    for (auto& p : pixels)
        p &= 0xffffffu;
    return true;
}

bool HostWindow::saveScreenshot(const std::string& path, std::string& error) const
{
    std::vector<uint32_t> pixels;
    if (!capture(pixels, error))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // The surface is flushed before its memory is written directly and marked dirty afterwards, as
    // cairo requires for direct pixel access.
    cairo_surface_flush(surface);
    unsigned char* dest = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // cairo's RGB24 keeps a pixel as 0x00RRGGBB in native order, as the X server does.
    for (int y = 0; y < h; ++y)
        std::memcpy(dest + static_cast<size_t>(y) * stride, pixels.data() + static_cast<size_t>(y) * w,
                    static_cast<size_t>(w) * 4);
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // A failed write leaves error naming the path and cairo's status text.
    if (status != CAIRO_STATUS_SUCCESS)
    {
        error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}
