#pragma once
// Internal: X11 key codes to VstKeyCode through xkbcommon (text, special keys, modifiers).
#include "vstgui/lib/vstkeycode.h"
#include <memory>
#include <xcb/xcb.h>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace VSTGUI
{

class X11Keyboard
{
  public:
    // nullptr when the server lacks the XKB extension.
    static std::unique_ptr<X11Keyboard> create(xcb_connection_t* connection);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // Tracks the key in the keyboard state and says what it means.
    VstKeyCode translate(xcb_keycode_t keycode, bool down);
    void handleEvent(xcb_generic_event_t* /*event*/) {}

  private:
    X11Keyboard() = default;
    xkb_context* context{nullptr};
    xkb_keymap* keymap{nullptr};
    xkb_state* state{nullptr};
};

} // namespace VSTGUI
