#include "win32keyboard.h"

namespace VSTGUI::Win32Keyboard
{
namespace
{

unsigned char virtualKeyOf(WPARAM key)
{
    switch (key)
    {
    case VK_BACK:
        return VKEY_BACK;
    case VK_TAB:
        return VKEY_TAB;
    case VK_CLEAR:
        return VKEY_CLEAR;
    case VK_RETURN:
        return VKEY_RETURN;
    case VK_PAUSE:
        return VKEY_PAUSE;
    case VK_ESCAPE:
        return VKEY_ESCAPE;
    case VK_END:
        return VKEY_END;
    case VK_HOME:
        return VKEY_HOME;
    case VK_LEFT:
        return VKEY_LEFT;
    case VK_UP:
        return VKEY_UP;
    case VK_RIGHT:
        return VKEY_RIGHT;
    case VK_DOWN:
        return VKEY_DOWN;
    case VK_PRIOR:
        return VKEY_PAGEUP;
    case VK_NEXT:
        return VKEY_PAGEDOWN;
    case VK_SELECT:
        return VKEY_SELECT;
    case VK_PRINT:
        return VKEY_PRINT;
    case VK_SNAPSHOT:
        return VKEY_SNAPSHOT;
    case VK_INSERT:
        return VKEY_INSERT;
    case VK_DELETE:
        return VKEY_DELETE;
    case VK_HELP:
        return VKEY_HELP;
    default:
        return 0;
    }
}

unsigned char modifiers()
{
    unsigned char m = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        m |= MODIFIER_SHIFT;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        m |= MODIFIER_CONTROL;
    if (GetKeyState(VK_MENU) & 0x8000)
        m |= MODIFIER_ALTERNATE;
    return m;
}

} // namespace

bool translateKey(WPARAM virtualKey, bool down, VstKeyCode& code)
{
    code = VstKeyCode();
    code.modifier = modifiers();
    code.virt = virtualKeyOf(virtualKey);
    if (code.virt != 0)
        return true;
    // A released typing key has no WM_CHAR; report its character so key-up handlers see it.
    if (!down)
    {
        const UINT character = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR) & 0x7FFFFFFF;
        if (character >= 0x20)
        {
            // The key's unshifted character, as the text of the key-up.
            code.character = static_cast<int32_t>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a'
                                                                                       : character);
            if (character == ' ')
                code.virt = VKEY_SPACE;
            return true;
        }
    }
    return false;
}

bool translateCharacter(WPARAM character, VstKeyCode& code)
{
    // Control characters (return, tab, backspace, escape, Ctrl+letter) came as key messages.
    // Surrogate halves of characters beyond 16 bits are not passed on one by one.
    if (character < 0x20 || character == 0x7F || (character >= 0xD800 && character <= 0xDFFF))
        return false;
    code = VstKeyCode();
    code.modifier = modifiers();
    code.character = static_cast<int32_t>(character);
    if (character == ' ')
        code.virt = VKEY_SPACE;
    return true;
}

} // namespace VSTGUI::Win32Keyboard
