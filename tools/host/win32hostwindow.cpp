/*
 * Provides a top-level Win32 window for embedding a plug-in editor, and the message loop that
 * drives it. create registers the window class, makes the window and stores the object pointer in
 * the window's user data. Through that pointer the static windowProc records close requests and
 * key presses. runUntil pumps the calling thread's messages until a predicate, a close request or
 * a deadline ends it. saveScreenshot copies the client area through GDI and encodes it as PNG with
 * WIC.
 */
#include "win32hostwindow.h"

#include <wincodec.h>

#include <algorithm>

namespace
{
const wchar_t kWindowClass[] = L"BrindlewaveHostWindow";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

// The -1 length makes the count include the terminator, so "abc" gives 4; the final resize drops
// it, and a failed conversion leaves an empty string.
std::wstring widen(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<size_t>(length) : 1u, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// Grows a client rectangle by the frame and caption that kStyle adds, with no menu, giving the
// outer size that CreateWindowExW and SetWindowPos expect.
SIZE outerSize(int width, int height)
{
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, kStyle, FALSE);
    return {r.right - r.left, r.bottom - r.top};
}

// Made per-monitor DPI aware, as current Windows DAWs make their windows, so that an editor inside
// may be too (Windows gives a child window its parent's awareness). Looked up: Windows 10 and later.
HWND createDpiAwareWindow(const std::wstring& title, HINSTANCE instance, const SIZE& outer)
{
    using SetThreadDpiAwarenessContextProc = HANDLE(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Looked up at run time so the program still starts where the function is absent; the window
    // is then created with the thread's current awareness.
    auto setAwareness = user32 ? reinterpret_cast<SetThreadDpiAwarenessContextProc>(reinterpret_cast<void*>(
                                     GetProcAddress(user32, "SetThreadDpiAwarenessContext")))
                               : nullptr;
    HANDLE before =
        setAwareness ? setAwareness(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4))) : nullptr;
    HWND window = CreateWindowExW(0, kWindowClass, title.c_str(), kStyle | WS_CLIPCHILDREN, 0, 0, outer.cx,
                                  outer.cy, nullptr, nullptr, instance, nullptr);
    // Restores the thread's previous awareness so only this window's creation is affected.
    if (before)
        setAwareness(before);
    return window;
}

// Releases a COM pointer on scope exit, so whichever step of a chain fails, everything made before
// it is still released.
template <class T> struct Releaser
{
    T* object = nullptr;
    ~Releaser()
    {
        if (object)
            object->Release();
    }
};
} // namespace

std::unique_ptr<Win32HostWindow> Win32HostWindow::create(int width, int height, const std::string& title,
                                                         std::string& error)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    // An already registered class is accepted, so a second window can be created in the same
    // process.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    {
        error = "cannot register the host window class";
        return nullptr;
    }
    std::unique_ptr<Win32HostWindow> host(new Win32HostWindow());
    const SIZE outer = outerSize(width, height);
    host->window = createDpiAwareWindow(widen(title), windowClass.hInstance, outer);
    if (!host->window)
    {
        error = "cannot create the host window";
        return nullptr;
    }
    // Until this runs, windowProc sees a null self, so messages sent during creation take the
    // default path.
    SetWindowLongPtrW(host->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host.get()));
    return host;
}

Win32HostWindow::~Win32HostWindow()
{
    if (window)
    {
        // Cleared first so messages sent during destruction no longer reach this object.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

LRESULT CALLBACK Win32HostWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Win32HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Closing only marks the request: the editor is removed before the window goes.
    if (message == WM_CLOSE && self)
    {
        self->closing = true;
        return 0;
    }
    if (message == WM_KEYDOWN && self)
        self->keysDown.push_back(static_cast<unsigned>(wParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32HostWindow::show()
{
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
}

void Win32HostWindow::resize(int width, int height)
{
    const SIZE outer = outerSize(width, height);
    SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Win32HostWindow::width() const
{
    RECT r{};
    GetClientRect(window, &r);
    // A client rectangle's left and top are zero, so right is the width and bottom the height.
    return r.right;
}

int Win32HostWindow::height() const
{
    RECT r{};
    GetClientRect(window, &r);
    return r.bottom;
}

HWND Win32HostWindow::editorWindow() const
{
    return GetWindow(window, GW_CHILD);
}

bool Win32HostWindow::runUntil(const std::function<bool()>& done, int milliseconds)
{
    // A negative limit gives a deadline of now, but the checks below test milliseconds < 0 first,
    // so no deadline applies.
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds < 0 ? 0 : milliseconds);
    while (!closing)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // done is tested after each drain, so a message that makes it true ends the run at once.
        if ((done && done()) || closing)
            break;
        const ULONGLONG now = GetTickCount64();
        if (milliseconds >= 0 && now >= end)
            break;
        // Sleeps until a message arrives (timers included), at most until the deadline.
        const DWORD wait =
            milliseconds < 0 ? INFINITE : static_cast<DWORD>(std::min<ULONGLONG>(end - now, 50));
        // The 50 ms cap means done is polled at least that often; with 120 ms left the waits are
        // 50, 50 and 20. Without a limit, done is tested only after a message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
    return closing;
}

bool Win32HostWindow::saveScreenshot(const std::string& path, std::string& error) const
{
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
    {
        error = "the window has no area";
        return false;
    }
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, matching the window's row order.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The child windows' pixels are part of what the window's DC shows.
    const bool copied = bits && BitBlt(memory, 0, 0, w, h, source, 0, 0, SRCCOPY);
    // The bitmap is deselected before DeleteDC so it outlives the memory DC and WIC can read it.
    SelectObject(memory, old);
    ReleaseDC(window, source);
    DeleteDC(memory);

    Releaser<IWICImagingFactory> factory;
    Releaser<IWICBitmap> image;
    Releaser<IWICStream> stream;
    Releaser<IWICBitmapEncoder> encoder;
    Releaser<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    const std::wstring file = widen(path);
    // Each step runs only if all earlier ones succeeded; CoCreateInstance fails unless the calling
    // thread has initialized COM.
    const bool ok =
        copied &&
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory.object))) &&
        SUCCEEDED(
            factory.object->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, &image.object)) &&
        SUCCEEDED(factory.object->CreateStream(&stream.object)) &&
        SUCCEEDED(stream.object->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory.object->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.object)) &&
        SUCCEEDED(encoder.object->Initialize(stream.object, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder.object->CreateNewFrame(&frame.object, nullptr)) &&
        SUCCEEDED(frame.object->Initialize(nullptr)) &&
        SUCCEEDED(frame.object->SetSize(static_cast<UINT>(w), static_cast<UINT>(h))) &&
        SUCCEEDED(frame.object->SetPixelFormat(&format)) &&
        SUCCEEDED(frame.object->WriteSource(image.object, nullptr)) && SUCCEEDED(frame.object->Commit()) &&
        SUCCEEDED(encoder.object->Commit());
    DeleteObject(bitmap);
    if (!ok)
        error = "cannot write " + path;
    return ok;
}
