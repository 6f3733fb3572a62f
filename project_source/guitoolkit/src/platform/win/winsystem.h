#pragma once
// Internal: the Windows system objects the toolkit draws and decodes with. The factories are
// process-wide (they hold no per-editor state), made on first use on the GUI thread and released
// when the toolkit's last user leaves.
#include <d2d1.h>
#include <dwrite.h>
#include <string>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

namespace VSTGUI::Win
{

using Microsoft::WRL::ComPtr;

// [main thread] Counted: COM is initialised with the first user (unless the host chose another
// threading model) and, with the factories, released with the last one.
void acquireSystemObjects();
void releaseSystemObjects();
bool systemObjectsAlive();

// nullptr when the system lacks the component.
ID2D1Factory* d2dFactory();
IDWriteFactory* writeFactory();
IWICImagingFactory* wicFactory();

// The module (DLL or program) the toolkit is linked into.
HINSTANCE toolkitModule();

std::wstring widen(const std::string& utf8);
std::string narrow(const wchar_t* text, size_t length);

} // namespace VSTGUI::Win
