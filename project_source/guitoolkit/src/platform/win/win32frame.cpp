// The Windows platform: a child window of the host's HWND, painted with Direct2D, driven by the
// host's message loop (input, paint and timer messages).
#include "../iplatformframe.h"
#include "d2ddrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "wicbitmap.h"
#include "win32keyboard.h"
#include "win32timerhost.h"
#include "winsystem.h"
#include <windowsx.h>

#include <cmath>

namespace VSTGUI
{
namespace
{

const wchar_t kWindowClass[] = L"BrindleToolkitFrame";

// Window sizes are brought into a sane range (negative, NaN or huge sizes come from bad input).
int windowExtent(CCoord v)
{
    if (!(v >= 1.))
        return 1;
    return v > 32767. ? 32767 : static_cast<int>(std::ceil(v));
}

uint32_t modifierBits()
{
    uint32_t m = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        m |= kShift;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        m |= kControl;
    if (GetKeyState(VK_MENU) & 0x8000)
        m |= kAlt;
    return m;
}

uint32_t heldButtons(WPARAM wParam)
{
    uint32_t b = 0;
    if (wParam & MK_LBUTTON)
        b |= kLButton;
    if (wParam & MK_MBUTTON)
        b |= kMButton;
    if (wParam & MK_RBUTTON)
        b |= kRButton;
    if (wParam & MK_XBUTTON1)
        b |= kButton4;
    if (wParam & MK_XBUTTON2)
        b |= kButton5;
    return b;
}

uint32_t buttonOf(UINT message, WPARAM wParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        return kLButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        return kMButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        return kRButton;
    default: // X buttons
        return GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? kButton4 : kButton5;
    }
}

LPCWSTR cursorName(CCursorType type)
{
    switch (type)
    {
    case kCursorWait:
        return IDC_WAIT;
    case kCursorHSize:
        return IDC_SIZEWE;
    case kCursorVSize:
        return IDC_SIZENS;
    case kCursorSizeAll:
        return IDC_SIZEALL;
    case kCursorNESWSize:
        return IDC_SIZENESW;
    case kCursorNWSESize:
        return IDC_SIZENWSE;
    case kCursorNotAllowed:
        return IDC_NO;
    case kCursorHand:
        return IDC_HAND;
    default:
        return IDC_ARROW;
    }
}

// Messages of Windows 8.1 and 10 that older SDK headers lack.
constexpr UINT kDpiChanged = 0x02E0;            // WM_DPICHANGED (top-level windows)
constexpr UINT kDpiChangedAfterParent = 0x02E3; // WM_DPICHANGED_AFTERPARENT (child windows)

// Per-monitor DPI needs Windows 10's user32 calls; they are looked up so that older systems
// still load the module (and draw at 96 DPI).
using SetThreadDpiAwarenessContextProc = HANDLE(WINAPI*)(HANDLE);
using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4));

template <typename Proc> Proc user32Proc(const char* name)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

// The window's DPI over 96: the monitor's for a per-monitor aware window, the system's otherwise
// (where Windows itself stretches an unaware window).
double windowScaleFactor(HWND window)
{
    UINT dpi = 0;
    if (auto getDpiForWindow = user32Proc<GetDpiForWindowProc>("GetDpiForWindow"))
        dpi = getDpiForWindow(window);
    if (dpi == 0)
    {
        HDC dc = GetDC(window);
        dpi = dc ? static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSX)) : 96;
        if (dc)
            ReleaseDC(window, dc);
    }
    return dpi >= 48 && dpi <= 960 ? dpi / 96.0 : 1.0;
}

// A key the editor has no use for goes to the host's window, so the host's shortcuts keep working.
// Takes the window handle: the frame may be gone after handling the key.
bool forwardKeyToHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND parent = IsWindow(window) ? GetParent(window) : nullptr;
    if (!parent)
        return false;
    SendMessageW(parent, message, wParam, lParam);
    return true;
}

// The class lives while frames exist; it is unregistered with the last one so that a module
// unloaded and loaded again registers its own window procedure afresh.
int gOpenFrames = 0;

class Win32Frame : public IPlatformFrame
{
  public:
    explicit Win32Frame(CFrame* frame) : frame(frame) {}
    ~Win32Frame() override;

    bool open(HWND parent, const CRect& size);
    bool setSize(const CRect& size) override;
    void invalidRect(const CRect& rect) override;
    void setCursor(CCursorType type) override;
    PlatformType getPlatformType() const override { return PlatformType::kHWND; }
    void* getPlatformRepresentation() const override { return window; }
    ITimerHost* getTimerHost() override { return timerHost.get(); }
    double getScaleFactor() const override { return scaleFactor; }
    void takeKeyboardFocus(bool take) override;

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    bool ensureTarget();
    void releaseTarget();
    void mouseDown(UINT message, WPARAM wParam, LPARAM lParam);
    void endCapture(bool cancelGesture);

    CFrame* frame;
    HWND window{nullptr};
    bool registeredClass{false};
    std::unique_ptr<Win32TimerHost> timerHost;
    Win::ComPtr<ID2D1DCRenderTarget> target;
    // The device copies of the bitmaps drawn on target; released with it.
    std::unique_ptr<D2DBitmapCache> bitmaps;
    HCURSOR cursor{LoadCursor(nullptr, IDC_ARROW)};
    bool trackingLeave{false};
    bool capturing{false};
    HWND focusBefore{nullptr}; // who had the keyboard before a text edit or menu took it
    double scaleFactor{1.0};
};

Win32Frame::~Win32Frame()
{
    // No timer of ours may fire once the window is gone.
    timerHost.reset();
    releaseTarget();
    if (window)
    {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (registeredClass && --gOpenFrames == 0)
        UnregisterClassW(kWindowClass, Win::toolkitModule());
}

bool Win32Frame::open(HWND parent, const CRect& size)
{
    if (!IsWindow(parent) || !Win::d2dFactory())
        return false;
    HINSTANCE module = Win::toolkitModule();
    if (gOpenFrames == 0)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = module;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
    }
    ++gOpenFrames;
    registeredClass = true;
    // The window is per-monitor DPI aware when the host's window allows it (Windows gives a child
    // its parent's awareness unless the host hosts mixed modes), so it draws sharp at any scale.
    auto setThreadAwareness = user32Proc<SetThreadDpiAwarenessContextProc>("SetThreadDpiAwarenessContext");
    HANDLE awarenessBefore = setThreadAwareness ? setThreadAwareness(kPerMonitorAwareV2) : nullptr;
    window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             0, 0, windowExtent(size.getWidth()), windowExtent(size.getHeight()), parent,
                             nullptr, module, nullptr);
    if (awarenessBefore)
        setThreadAwareness(awarenessBefore);
    if (!window)
        return false;
    scaleFactor = windowScaleFactor(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    timerHost = std::make_unique<Win32TimerHost>(window);
    InvalidateRect(window, nullptr, FALSE);
    return true;
}

bool Win32Frame::setSize(const CRect& size)
{
    const int w = windowExtent(size.getWidth()), h = windowExtent(size.getHeight());
    SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
    return true;
}

void Win32Frame::invalidRect(const CRect& rect)
{
    RECT r{static_cast<LONG>(std::floor(rect.left)), static_cast<LONG>(std::floor(rect.top)),
           static_cast<LONG>(std::ceil(rect.right)), static_cast<LONG>(std::ceil(rect.bottom))};
    InvalidateRect(window, &r, FALSE);
}

void Win32Frame::setCursor(CCursorType type)
{
    cursor = LoadCursor(nullptr, cursorName(type));
    SetCursor(cursor);
}

// Painting goes through a DC render target bound to the paint DC: the result lands in the
// window through GDI, so it also shows in captures of the window (PrintWindow, screen copies).
bool Win32Frame::ensureTarget()
{
    if (target)
        return true;
    const auto properties = D2D1::RenderTargetProperties(
        D2D1_RENDER_TARGET_TYPE_DEFAULT,
        D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE), 96.f, 96.f);
    if (FAILED(Win::d2dFactory()->CreateDCRenderTarget(&properties, target.GetAddressOf())))
        return false;
    bitmaps = std::make_unique<D2DBitmapCache>(target.Get());
    return true;
}

void Win32Frame::releaseTarget()
{
    bitmaps.reset();
    target.Reset();
}

void Win32Frame::paint()
{
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    const CRect r(ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    if (!r.isEmpty() && ensureTarget())
    {
        SharedPointer<CFrame> keep(frame);
        RECT client{};
        GetClientRect(window, &client);
        const HRESULT bound = target->BindDC(ps.hdc, &client);
        if (FAILED(bound))
        {
            // A lost device can show here already: a new target paints again.
            if (bound == static_cast<HRESULT>(D2DERR_RECREATE_TARGET))
            {
                releaseTarget();
                InvalidateRect(window, nullptr, FALSE);
            }
            EndPaint(window, &ps);
            return;
        }
        target->BeginDraw();
        {
            auto context =
                owned(new D2DDrawContext(target.Get(), *bitmaps, CRect(0, 0, client.right, client.bottom)));
            context->setClipRect(r);
            context->clearRect(r);
            frame->platformDrawRect(context, r);
        }
        // A lost device (display change) is recreated at the next paint.
        if (target->EndDraw() == static_cast<HRESULT>(D2DERR_RECREATE_TARGET))
        {
            releaseTarget();
            InvalidateRect(window, nullptr, FALSE);
        }
    }
    EndPaint(window, &ps);
}

void Win32Frame::takeKeyboardFocus(bool take)
{
    if (take)
    {
        HWND current = GetFocus();
        if (current != window)
            focusBefore = current;
        SetFocus(window);
        return;
    }
    if (GetFocus() == window)
        SetFocus(focusBefore && IsWindow(focusBefore) ? focusBefore : GetParent(window));
    focusBefore = nullptr;
}

// Ends a drag's mouse capture. When the capture was taken from us (another window, a task
// switch, a modal loop), the gesture ends as a release would end it.
void Win32Frame::endCapture(bool cancelGesture)
{
    if (!capturing)
        return;
    capturing = false;
    if (GetCapture() == window)
        ReleaseCapture();
    if (cancelGesture)
        frame->platformOnMouseCancel();
}

// A click does not take the keyboard: keys stay with the host.
void Win32Frame::mouseDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    SetCapture(window);
    capturing = true;
    CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    uint32_t buttons = buttonOf(message, wParam) | modifierBits();
    if (message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
        message == WM_XBUTTONDBLCLK)
        buttons |= kDoubleClick;
    frame->platformOnMouseDown(where, CButtonState(buttons));
}

LRESULT Win32Frame::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An event may close the frame, which deletes this object: after calling into the frame only
    // locals are used.
    const HWND hwnd = window;
    SharedPointer<CFrame> keep(frame);
    switch (message)
    {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // everything is painted in WM_PAINT
    case WM_TIMER:
        if (timerHost && timerHost->onTimerMessage(wParam))
            return 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
        mouseDown(message, wParam, lParam);
        return message == WM_XBUTTONDOWN || message == WM_XBUTTONDBLCLK ? TRUE : 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
    case WM_XBUTTONUP:
    {
        // The last button up ends the capture. The flag is cleared before the frame hears the
        // release, which may close it; the capture is released after, through the window handle
        // (a closed frame's destroyed window has lost it already).
        const bool release = heldButtons(wParam) == 0 && capturing;
        if (release)
            capturing = false;
        CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        frame->platformOnMouseUp(where, CButtonState(buttonOf(message, wParam) | modifierBits()));
        if (release && GetCapture() == hwnd)
            ReleaseCapture();
        return message == WM_XBUTTONUP ? TRUE : 0;
    }
    case WM_MOUSEMOVE:
    {
        if (!trackingLeave)
        {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
            trackingLeave = TrackMouseEvent(&track);
        }
        CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        frame->platformOnMouseMoved(where, CButtonState(heldButtons(wParam) | modifierBits()));
        return 0;
    }
    case WM_MOUSELEAVE:
    {
        trackingLeave = false;
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(window, &p);
        CPoint where(p.x, p.y);
        frame->platformOnMouseExited(where, CButtonState(modifierBits()));
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    {
        // Wheel positions come in screen coordinates; one notch is WHEEL_DELTA. A horizontal
        // wheel reports right as positive, the toolkit's distance grows to the left.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(window, &p);
        const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
        const bool vertical = message == WM_MOUSEWHEEL;
        frame->platformOnMouseWheel(CPoint(p.x, p.y), vertical ? kMouseWheelAxisY : kMouseWheelAxisX,
                                    vertical ? notches : -notches,
                                    CButtonState(heldButtons(GET_KEYSTATE_WPARAM(wParam)) | modifierBits()));
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT)
        {
            SetCursor(cursor);
            return TRUE;
        }
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            endCapture(true);
        return 0;
    case WM_CANCELMODE:
        endCapture(true);
        break;
    case kDpiChanged:
    case kDpiChangedAfterParent:
        scaleFactor = windowScaleFactor(hwnd);
        frame->platformScaleFactorChanged(scaleFactor);
        return 0;
    case WM_GETDLGCODE:
        // Arrows, tab and return belong to an open text edit or menu; otherwise to the dialog.
        if (frame->getModalView())
            return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        VstKeyCode code;
        if (!Win32Keyboard::translateKey(wParam, down, code))
        {
            // A typing key: its WM_CHAR follows while a text edit or menu is open.
            if (frame->getModalView())
                break;
        }
        else if (down ? frame->platformOnKeyDown(code) : frame->platformOnKeyUp(code))
            return 0;
        if (forwardKeyToHost(hwnd, message, wParam, lParam))
            return 0;
        break;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
    {
        VstKeyCode code;
        if (message == WM_CHAR && Win32Keyboard::translateCharacter(wParam, code) &&
            frame->platformOnKeyDown(code))
            return 0;
        if (forwardKeyToHost(hwnd, message, wParam, lParam))
            return 0;
        break;
    }
    case WM_SETFOCUS:
        frame->platformOnActivate(true);
        return 0;
    case WM_KILLFOCUS:
        frame->platformOnActivate(false);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Frame::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Win32Frame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

} // namespace

std::unique_ptr<IPlatformFrame> createWin32Frame(CFrame* frame, const CRect& size, void* parent)
{
    auto win = std::make_unique<Win32Frame>(frame);
    if (!win->open(static_cast<HWND>(parent), size))
        return nullptr;
    return win;
}

} // namespace VSTGUI
