#pragma once
// The host's top-level X11 window that a plug-in editor embeds itself into, on the host's own
// X connection: it carries _XEMBED_INFO as embedding hosts do, follows resize requests, notices
// the window manager's close button and can save what it shows as a PNG.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

class HostWindow
{
  public:
    // Opens a connection to the display (DISPLAY) and creates the window, not yet mapped; null
    // with a reason in error when there is no display. visual: the window's visual (with a
    // colormap of its own), as GTK 3 and Qt 5 hosts make theirs; 0 for the screen's root visual.
    static std::unique_ptr<HostWindow> create(int width, int height, const std::string& title,
                                              std::string& error, xcb_visualid_t visual = 0);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    xcb_window_t id() const { return window; }
    xcb_connection_t* connection() const { return conn; }
    // The connection's descriptor, to watch in the host's run loop.
    int fileDescriptor() const;

    void show();
    void resize(int width, int height);
    int width() const { return w; }
    int height() const { return h; }
    // Reads the host connection's events; true once the user asked to close the window.
    bool processEvents();
    bool closeRequested() const { return closing; }
    // Waits until the server has handled everything sent so far (on this connection).
    void sync();

    // The windows the plug-in created inside ours.
    std::vector<xcb_window_t> children() const;
    // One pixel of a window (24-bit colour) as 0xRRGGBB; false when it cannot be read.
    bool pixel(xcb_window_t of, int x, int y, uint32_t& rgb) const;
    // What the window shows (the embedded editor included), one 0x00RRGGBB word per pixel, row
    // by row; false with a reason when it cannot be read.
    bool capture(std::vector<uint32_t>& pixels, std::string& error) const;
    // The same as a PNG file.
    bool saveScreenshot(const std::string& path, std::string& error) const;

  private:
    HostWindow() = default;
    xcb_atom_t atom(const char* name) const;

    xcb_connection_t* conn = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t window = 0;
    xcb_colormap_t colormap = 0;
    xcb_atom_t deleteWindowAtom = 0;
    int w = 0, h = 0;
    bool closing = false;
};
