/*
 * Turns X key events into VstKeyCode values using xkbcommon. create builds a context, the core
 * keyboard's keymap and a state from the X server, and returns nullptr if any step fails.
 * translate reads the keysym, text and modifiers from the state before feeding it the press or
 * release. Each key is therefore read with the modifiers that were held before it.
 */
#include "x11keyboard.h"
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace VSTGUI
{
namespace
{

// Keypad variants share the main key's code. Any other keysym gives 0, and the key then travels as
// text only.
unsigned char virtualKey(xkb_keysym_t sym)
{
    switch (sym)
    {
    case XKB_KEY_BackSpace:
        return VKEY_BACK;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
        return VKEY_TAB;
    case XKB_KEY_Return:
        return VKEY_RETURN;
    case XKB_KEY_KP_Enter:
        return VKEY_ENTER;
    case XKB_KEY_Escape:
        return VKEY_ESCAPE;
    case XKB_KEY_space:
        return VKEY_SPACE;
    case XKB_KEY_End:
    case XKB_KEY_KP_End:
        return VKEY_END;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
        return VKEY_HOME;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
        return VKEY_LEFT;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
        return VKEY_UP;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
        return VKEY_RIGHT;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
        return VKEY_DOWN;
    case XKB_KEY_Page_Up:
        return VKEY_PAGEUP;
    case XKB_KEY_Page_Down:
        return VKEY_PAGEDOWN;
    case XKB_KEY_Insert:
        return VKEY_INSERT;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete:
        return VKEY_DELETE;
    case XKB_KEY_Help:
        return VKEY_HELP;
    default:
        return 0;
    }
}

} // namespace

std::unique_ptr<X11Keyboard> X11Keyboard::create(xcb_connection_t* connection)
{
    // Without the XKB extension on this connection there is no keyboard object.
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                     nullptr))
        return nullptr;
    // On any early return below, unique_ptr destroys the partly built object, and its destructor
    // releases only what was created.
    std::unique_ptr<X11Keyboard> kb(new X11Keyboard);
    kb->context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!kb->context)
        return nullptr;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return nullptr;
    kb->keymap = xkb_x11_keymap_new_from_device(kb->context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!kb->keymap)
        return nullptr;
    kb->state = xkb_x11_state_new_from_device(kb->keymap, connection, device);
    if (!kb->state)
        return nullptr;
    return kb;
}

X11Keyboard::~X11Keyboard()
{
    if (state)
        xkb_state_unref(state);
    if (keymap)
        xkb_keymap_unref(keymap);
    if (context)
        xkb_context_unref(context);
}

VstKeyCode X11Keyboard::translate(xcb_keycode_t keycode, bool down)
{
    VstKeyCode code;
    // The state is queried before the update below. With Shift already held, 'a' reads as 'A', but
    // pressing Shift itself reads without Shift.
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state, keycode);
    const uint32_t utf32 = xkb_state_key_get_utf32(state, keycode);
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0)
        code.modifier |= MODIFIER_SHIFT;
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0)
        code.modifier |= MODIFIER_CONTROL;
    if (xkb_state_mod_name_is_active(state, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0)
        code.modifier |= MODIFIER_ALTERNATE;
    code.virt = virtualKey(sym);
    // Only keys without a virtual code, plus space, carry a character. Control values below 32 and
    // 127 become 0: a utf32 of 8 gives 0, while 'a' (97) is kept.
    if (code.virt == 0 || code.virt == VKEY_SPACE)
        code.character = utf32 >= 32 && utf32 != 127 ? static_cast<int32_t>(utf32) : 0;
    // The state is updated after reading so that it follows the held modifiers for the next key.
    xkb_state_update_key(state, keycode + 0u, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    return code;
}

} // namespace VSTGUI
