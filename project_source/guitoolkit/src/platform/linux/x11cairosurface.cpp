#include "x11cairosurface.h"
#include "../cairo/cairodrawcontext.h"
#include <cairo-xcb.h>
#include <cmath>

namespace VSTGUI
{

X11CairoSurface::X11CairoSurface(xcb_connection_t* connection, xcb_window_t window, xcb_visualtype_t* visual,
                                 uint8_t depth, int width, int height)
    : width(std::max(width, 1)), height(std::max(height, 1)), windowHasAlpha(depth > 24)
{
    if (!visual)
        return;
    windowSurface = cairo_xcb_surface_create(connection, window, visual, this->width, this->height);
    if (cairo_surface_status(windowSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(windowSurface);
        windowSurface = nullptr;
        return;
    }
    makeBackBuffer();
}

X11CairoSurface::~X11CairoSurface()
{
    if (backBuffer)
        cairo_surface_destroy(backBuffer);
    if (windowSurface)
    {
        // cairo keeps per-connection data keyed by the connection's address; finishing the
        // device drops it before the connection closes, so a later connection that happens to
        // get the same address does not inherit stale screens (and nothing piles up).
        cairo_device_t* device = cairo_device_reference(cairo_surface_get_device(windowSurface));
        cairo_surface_destroy(windowSurface);
        if (device)
        {
            cairo_device_finish(device);
            cairo_device_destroy(device);
        }
    }
}

void X11CairoSurface::makeBackBuffer()
{
    if (backBuffer)
        cairo_surface_destroy(backBuffer);
    // A window with alpha (32-bit ARGB) gets a back buffer without: copied over, every pixel is
    // opaque, so the editor never lets the host's window or the desktop through; what the
    // drawing leaves transparent shows black, as on a window without alpha.
    backBuffer =
        cairo_image_surface_create(windowHasAlpha ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(backBuffer) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(backBuffer);
        backBuffer = nullptr;
    }
}

void X11CairoSurface::resize(int w, int h)
{
    width = std::max(w, 1);
    height = std::max(h, 1);
    if (windowSurface)
        cairo_xcb_surface_set_size(windowSurface, width, height);
    makeBackBuffer();
}

void X11CairoSurface::paint(const CRect& rect, const std::function<void(CDrawContext*, const CRect&)>& draw)
{
    if (!isValid())
        return;
    CRect r(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right), std::ceil(rect.bottom));
    r.bound(CRect(0, 0, width, height));
    if (r.isEmpty())
        return;
    cairo_t* cr = cairo_create(backBuffer);
    {
        auto context = owned(new CairoDrawContext(cr, CRect(0, 0, width, height)));
        context->setClipRect(r);
        context->clearRect(r);
        draw(context, r);
    }
    cairo_destroy(cr);
    cairo_surface_flush(backBuffer);

    cairo_t* wcr = cairo_create(windowSurface);
    cairo_set_operator(wcr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(wcr, backBuffer, 0, 0);
    cairo_rectangle(wcr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_fill(wcr);
    cairo_destroy(wcr);
    cairo_surface_flush(windowSurface);
}

} // namespace VSTGUI
