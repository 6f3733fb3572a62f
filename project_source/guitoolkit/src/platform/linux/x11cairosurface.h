#pragma once
// Internal: X11 × cairo. Paints a frame into a back buffer and copies the painted part to
// the xcb window, so partial repaints never flicker.
#include "vstgui/lib/crect.h"
#include <functional>
#include <xcb/xcb.h>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

class CDrawContext;

class X11CairoSurface
{
  public:
    // visual and depth are the window's; a window with alpha bits (32-bit ARGB) is painted opaque.
    X11CairoSurface(xcb_connection_t* connection, xcb_window_t window, xcb_visualtype_t* visual,
                    uint8_t depth, int width, int height);
    ~X11CairoSurface();
    X11CairoSurface(const X11CairoSurface&) = delete;
    X11CairoSurface& operator=(const X11CairoSurface&) = delete;

    bool isValid() const { return windowSurface && backBuffer; }
    void resize(int width, int height);
    // Calls draw with a context clipped to `rect` (cleared first), then shows that part.
    void paint(const CRect& rect, const std::function<void(CDrawContext*, const CRect&)>& draw);

  private:
    void makeBackBuffer();

    cairo_surface_t* windowSurface{nullptr};
    cairo_surface_t* backBuffer{nullptr};
    int width;
    int height;
    bool windowHasAlpha;
};

} // namespace VSTGUI
