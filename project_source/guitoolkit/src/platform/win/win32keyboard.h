#pragma once
// Internal: Windows key messages as the toolkit's key codes.
#include "vstgui/lib/vstkeycode.h"
#include <windows.h>

namespace VSTGUI::Win32Keyboard
{

// A WM_KEYDOWN/WM_KEYUP of a key that types no text (arrows, return, escape, …); false for a
// typing key, whose text comes with WM_CHAR.
bool translateKey(WPARAM virtualKey, bool down, VstKeyCode& code);
// A WM_CHAR with typed text; false for the control characters the key messages already gave.
bool translateCharacter(WPARAM character, VstKeyCode& code);

} // namespace VSTGUI::Win32Keyboard
