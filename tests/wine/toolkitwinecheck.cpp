// toolkit_wine_check LAYOUT.uidesc OUT_DIR: the toolkit's Windows backend end to end. Parses the
// layout (XmlLite, crypt32 base64, WIC PNG), paints the "Editor" template offscreen (Direct2D on
// a WIC bitmap) and in a real child window of a host window, and drives a knob, the wheel, a key
// and a timer through real window messages. Screenshots go to OUT_DIR.
#include "vstgui/lib/platform/offscreen.h"
#include "vstgui/vstgui.h"
#include "wicbitmap.h"
#include "windowsfontfaces.h"

#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

// Freed memory that faults when touched. While armed, every operator new (the toolkit is linked
// into this program, its C++ runtime too, so its objects come from here) gets pages of its own, and
// operator delete decommits them, keeping the addresses reserved so that nothing else is placed
// there: a later read or write of a deleted object is an access violation at a known address,
// which the vectored handler below reports as a failure before any other handler runs.
namespace FreedMemory
{

struct Block
{
    char* base;
    size_t bytes;
    bool freed;
};
constexpr size_t kMaxBlocks = 1 << 16;
Block blocks[kMaxBlocks];
size_t blockCount = 0;
std::atomic<bool> armed{false};
std::atomic_flag busy = ATOMIC_FLAG_INIT;
const char* scenario = "";

struct Lock
{
    Lock()
    {
        while (busy.test_and_set(std::memory_order_acquire))
            ;
    }
    ~Lock() { busy.clear(std::memory_order_release); }
};

void* allocate(size_t size)
{
    Lock lock;
    if (blockCount == kMaxBlocks)
        return nullptr;
    const size_t bytes = (size + 4095) & ~size_t(4095);
    auto* base = static_cast<char*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (base)
        blocks[blockCount++] = {base, bytes, false};
    return base;
}

// False for memory that did not come from allocate().
bool release(void* p)
{
    Lock lock;
    for (size_t i = 0; i < blockCount; ++i)
        if (blocks[i].base == p && !blocks[i].freed)
        {
            blocks[i].freed = true;
            VirtualFree(p, 0, MEM_DECOMMIT);
            return true;
        }
    return false;
}

LONG CALLBACK onException(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const auto* address = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    for (size_t i = 0; i < blockCount; ++i)
        if (blocks[i].freed && address >= blocks[i].base && address < blocks[i].base + blocks[i].bytes)
        {
            std::printf("FAIL %s: %s freed memory (offset %u of a deleted object)\n", scenario,
                        record->ExceptionInformation[0] ? "wrote" : "read",
                        static_cast<unsigned>(address - blocks[i].base));
            std::fflush(stdout);
            ExitProcess(1);
        }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Allocations made while one lives fault when touched after their deletion.
class Scope
{
  public:
    explicit Scope(const char* what)
    {
        scenario = what;
        handler = AddVectoredExceptionHandler(1, onException);
        armed = true;
    }
    ~Scope()
    {
        armed = false;
        RemoveVectoredExceptionHandler(handler);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    void* handler;
};

} // namespace FreedMemory

void* operator new(size_t size)
{
    if (void* p = FreedMemory::armed ? FreedMemory::allocate(size) : std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    if (p && !FreedMemory::release(p))
        std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}

using namespace VSTGUI;

namespace
{

int failures = 0;
int passes = 0;

void expect(bool condition, const std::string& what)
{
    std::printf("%s %s\n", condition ? "PASS" : "FAIL", what.c_str());
    (condition ? passes : failures)++;
}

// Runs the message loop until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    do
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (condition())
            return true;
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
    return condition();
}

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeHostWindow(int width, int height, int x = 0)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = hostProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ToolkitCheckHost";
    RegisterClassW(&windowClass);
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowW(L"ToolkitCheckHost", L"toolkit check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 0,
                         r.right - r.left, r.bottom - r.top, nullptr, nullptr, windowClass.hInstance,
                         nullptr);
}

// The window's pixels as the screen shows them, written as PNG through WIC.
bool saveWindowPng(HWND window, const std::wstring& path)
{
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right, h = client.bottom;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, source, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    ReleaseDC(window, source);
    bool ok = false;
    IWICImagingFactory* factory = nullptr;
    if (bits && SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_PPV_ARGS(&factory))))
    {
        IWICBitmap* image = nullptr;
        IWICStream* stream = nullptr;
        IWICBitmapEncoder* encoder = nullptr;
        IWICBitmapFrameEncode* frame = nullptr;
        WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
        ok = SUCCEEDED(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, &image)) &&
             SUCCEEDED(factory->CreateStream(&stream)) &&
             SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
             SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
             SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
             SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
             SUCCEEDED(frame->SetSize(static_cast<UINT>(w), static_cast<UINT>(h))) &&
             SUCCEEDED(frame->SetPixelFormat(&format)) && SUCCEEDED(frame->WriteSource(image, nullptr)) &&
             SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
        for (IUnknown* object :
             {static_cast<IUnknown*>(frame), static_cast<IUnknown*>(encoder), static_cast<IUnknown*>(stream),
              static_cast<IUnknown*>(image), static_cast<IUnknown*>(factory)})
            if (object)
                object->Release();
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    return ok;
}

std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

LPARAM pointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

void checkLayout(UIDescription& layout)
{
    std::list<const std::string*> names;
    layout.collectTemplateViewNames(names);
    for (const char* name : {"Editor", "Main", "MainR", "Options", "About"})
        expect(layout.getViewAttributes(name) != nullptr, std::string("layout has the template ") + name);
    std::list<const std::string*> tags;
    layout.collectControlTagNames(tags);
    expect(tags.size() == 20, "layout has 20 control tags (" + std::to_string(tags.size()) + ")");
    CBitmap* knob = layout.getBitmap("Silver_for_Pedals");
    expect(knob && knob->getWidth() == 96 && knob->getHeight() == 6048,
           "the knob strip decodes from base64 PNG to 96 x 6048");
}

void checkOffscreen(UIDescription& layout, const std::string& outDir)
{
    CView* editor = layout.createView("Editor", nullptr);
    expect(editor != nullptr, "the Editor template builds");
    if (!editor)
        return;
    auto* frame = new CFrame(editor->getViewSize(), nullptr);
    expect(frame->open(nullptr, PlatformType::kOffscreen), "offscreen frame opens");
    frame->addView(editor);
    CColor corner;
    expect(Offscreen::getPixel(frame, 5, 5, corner) && corner.alpha == 255,
           "offscreen painting fills the frame");
    expect(Offscreen::writePNG(frame, (outDir + "\\editor-offscreen.png").c_str()),
           "offscreen screenshot written");
    frame->close();
}

// Filled round rectangle, ellipse and three-quarter pie: each curved edge must bulge as far as
// the true arc. A point 0.85 of the radius out along a corner's diagonal lies inside the arc but
// outside the chord a straight segment between the arc's ends would leave.
class CurvedShapes : public CView
{
  public:
    static constexpr CCoord kRadius = 20;
    static constexpr CRect kRoundRect{10, 10, 130, 90};
    static constexpr CRect kEllipse{150, 10, 270, 90};
    static constexpr CRect kPie{290, 10, 370, 90};
    CurvedShapes() : CView(CRect(0, 0, 380, 100)) {}
    void draw(CDrawContext* context) override
    {
        context->setFillColor(kWhiteCColor);
        context->drawRect(getViewSize(), kDrawFilled);
        context->setDrawMode(kAntiAliasing);
        context->setFillColor(kBlackCColor);
        SharedPointer<CGraphicsPath> round = owned(context->createRoundRectGraphicsPath(kRoundRect, kRadius));
        context->drawGraphicsPath(round, CDrawContext::kPathFilled);
        context->drawEllipse(kEllipse, kDrawFilled);
        SharedPointer<CGraphicsPath> pie = owned(context->createGraphicsPath());
        pie->beginSubpath(kPie.getCenter());
        pie->addArc(kPie, 0., 270., true);
        pie->closeSubpath();
        context->drawGraphicsPath(pie, CDrawContext::kPathFilled);
    }
};

void checkCurvedShapes(const std::string& outDir)
{
    auto* frame = new CFrame(CRect(0, 0, 380, 100), nullptr);
    expect(frame->open(nullptr, PlatformType::kOffscreen), "offscreen frame for curved shapes opens");
    frame->addView(new CurvedShapes());
    auto inked = [&](double x, double y)
    {
        CColor c;
        return Offscreen::getPixel(frame, static_cast<int32_t>(std::floor(x)),
                                   static_cast<int32_t>(std::floor(y)), c) &&
               c.red < 64;
    };
    const double diagonal = std::sqrt(0.5);
    // Each corner's centre and the direction of its diagonal.
    const CRect& r = CurvedShapes::kRoundRect;
    const double rad = CurvedShapes::kRadius;
    const struct
    {
        double cx, cy, dx, dy;
    } corners[] = {{r.right - rad, r.top + rad, 1, -1},
                   {r.right - rad, r.bottom - rad, 1, 1},
                   {r.left + rad, r.bottom - rad, -1, 1},
                   {r.left + rad, r.top + rad, -1, -1}};
    bool roundOk = true;
    for (const auto& c : corners)
        roundOk = roundOk &&
                  inked(c.cx + c.dx * diagonal * rad * 0.85, c.cy + c.dy * diagonal * rad * 0.85) &&
                  !inked(c.cx + c.dx * diagonal * rad * 1.15, c.cy + c.dy * diagonal * rad * 1.15);
    expect(roundOk, "a round rectangle's corners are quarter circles");
    const CRect& e = CurvedShapes::kEllipse;
    const CPoint ec = e.getCenter();
    bool ellipseOk = true;
    for (const auto& d : {CPoint(1, 1), CPoint(1, -1), CPoint(-1, 1), CPoint(-1, -1)})
    {
        const double x = d.x * diagonal * e.getWidth() / 2., y = d.y * diagonal * e.getHeight() / 2.;
        ellipseOk =
            ellipseOk && inked(ec.x + 0.9 * x, ec.y + 0.9 * y) && !inked(ec.x + 1.1 * x, ec.y + 1.1 * y);
    }
    expect(ellipseOk, "an ellipse bulges to its true outline on every diagonal");
    const CPoint pc = CurvedShapes::kPie.getCenter();
    const double pr = CurvedShapes::kPie.getWidth() / 2.;
    bool pieOk = true;
    // Clockwise from 0 to 270 degrees on screen: every quadrant but the upper right one.
    for (const auto& [degrees, filled] : {std::pair{45., true}, {135., true}, {225., true}, {315., false}})
    {
        const double a = degrees * M_PI / 180.;
        pieOk = pieOk && inked(pc.x + 0.85 * pr * std::cos(a), pc.y + 0.85 * pr * std::sin(a)) == filled &&
                !inked(pc.x + 1.1 * pr * std::cos(a), pc.y + 1.1 * pr * std::sin(a));
    }
    expect(pieOk, "a three-quarter arc follows its circle and leaves the last quadrant empty");
    Offscreen::writePNG(frame, (outDir + "\\curved-shapes.png").c_str());
    frame->close();
}

// The face table: named faces, the table's replacements, the condensed width of a base family and
// the stated fallback, against a made-up set of installed families.
void checkWindowsFaces()
{
    const auto installedOf = [](std::vector<std::wstring> families)
    {
        return [families](const std::wstring& name)
        { return std::find(families.begin(), families.end(), name) != families.end(); };
    };
    const struct
    {
        const char* list;
        std::vector<std::wstring> installed;
        const wchar_t* face;
        bool condensed;
    } cases[] = {
        {"DejaVu Sans Condensed,Sans", {L"Tahoma", L"Arial"}, L"Tahoma", false},
        {"DejaVu Sans", {L"Verdana", L"Tahoma"}, L"Verdana", false},
        {" Sans ", {L"Tahoma"}, L"Tahoma", false},
        {"Courier New", {L"Courier New", L"Tahoma"}, L"Courier New", false},
        {"Missing Face, Courier New", {L"Courier New"}, L"Courier New", false},
        {"Bahnschrift Condensed", {L"Bahnschrift"}, L"Bahnschrift", true},
        {"DejaVu Sans Condensed,Sans", {}, kFallbackWindowsFace, false},
        {"", {L"Tahoma"}, kFallbackWindowsFace, false},
        {",,", {L"Tahoma"}, kFallbackWindowsFace, false},
    };
    for (const auto& c : cases)
    {
        const WindowsFace face = windowsFaceFor(c.list, installedOf(c.installed));
        expect(face.family == c.face && face.condensed == c.condensed,
               std::string("the Windows face for \"") + c.list + "\"");
    }
}

void checkWindow(UIDescription& layout, const std::string& outDir)
{
    CView* editor = layout.createView("Editor", nullptr);
    if (!editor)
        return;
    const CRect size = editor->getViewSize();
    HWND host = makeHostWindow(static_cast<int>(size.getWidth()), static_cast<int>(size.getHeight()));
    auto* frame = new CFrame(size, nullptr);
    expect(frame->open(host, PlatformType::kHWND), "frame opens as a child of the host window");
    frame->addView(editor);
    HWND child = FindWindowExW(host, nullptr, L"BrindleToolkitFrame", nullptr);
    expect(child != nullptr, "the frame's window is a child of the host window");
    pumpUntil([] { return false; }, 300);
    expect(saveWindowPng(host, widen(outDir) + L"\\editor-window.png"), "window screenshot written");

    std::vector<CKnobBase*> knobs;
    frame->getChildViewsOfType<CKnobBase>(knobs, true);
    expect(!knobs.empty(), "the editor has knobs");
    if (!knobs.empty() && child)
    {
        CKnobBase* knob = knobs.front();
        CPoint centre = knob->getViewSize().getCenter();
        knob->getParentView()->localToFrame(centre);
        const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
        const float before = knob->getValue();
        PostMessageW(child, WM_MOUSEMOVE, 0, pointParam(x, y));
        PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, pointParam(x, y));
        for (int step = 1; step <= 8; ++step)
            PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, pointParam(x, y - 10 * step));
        PostMessageW(child, WM_LBUTTONUP, 0, pointParam(x, y - 80));
        pumpUntil([&] { return knob->getValue() != before; }, 1000);
        expect(knob->getValue() > before, "dragging a knob upwards raises its value");

        const float afterDrag = knob->getValue();
        POINT screen{x, y};
        ClientToScreen(child, &screen);
        PostMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                     pointParam(screen.x, screen.y));
        pumpUntil([&] { return knob->getValue() != afterDrag; }, 1000);
        expect(knob->getValue() < afterDrag, "a wheel notch down lowers the knob");
    }

    std::vector<UIViewSwitchContainer*> switches;
    std::vector<CSegmentButton*> tabs;
    frame->getChildViewsOfType<UIViewSwitchContainer>(switches, true);
    frame->getChildViewsOfType<CSegmentButton>(tabs, true);
    expect(switches.size() == 1 && tabs.size() == 1, "the editor has one page switch and one tab bar");
    if (switches.size() == 1 && tabs.size() == 1 && child)
    {
        // The third of four segments is "Options", page 2.
        CRect bar = tabs.front()->getViewSize();
        CPoint where(bar.left + bar.getWidth() * 2.5 / 4., bar.getCenter().y);
        tabs.front()->getParentView()->localToFrame(where);
        const int x = static_cast<int>(where.x), y = static_cast<int>(where.y);
        PostMessageW(child, WM_MOUSEMOVE, 0, pointParam(x, y));
        PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, pointParam(x, y));
        PostMessageW(child, WM_LBUTTONUP, 0, pointParam(x, y));
        UIViewSwitchContainer* pages = switches.front();
        expect(pumpUntil([&] { return pages->getCurrentViewIndex() == 2 && !pages->isAnimating(); }, 2000),
               "a click on the Options tab shows page 2 (index " +
                   std::to_string(pages->getCurrentViewIndex()) + ")");
        pumpUntil([] { return false; }, 200);
        expect(saveWindowPng(host, widen(outDir) + L"\\editor-window-options.png"),
               "window screenshot of the Options page written");
    }

    int fired = 0;
    auto timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++fired; }, 20, false);
    timer->setFrame(frame);
    timer->start();
    expect(pumpUntil([&] { return fired >= 3; }, 2000), "a 20 ms timer fires from the message loop");
    timer->stop();

    frame->close();
    expect(FindWindowExW(host, nullptr, L"BrindleToolkitFrame", nullptr) == nullptr,
           "closing the frame removes its window");
    DestroyWindow(host);
}

// Counts the paints of its frame: it sits in the top left corner, which every full paint covers.
class PaintCounter : public CView
{
  public:
    PaintCounter() : CView(CRect(0, 0, 2, 2)) {}
    void draw(CDrawContext*) override { ++paints; }
    int paints = 0;
};

// Two editors of one process draw the same bitmaps (one layout, as the plug-in's per-process
// layout cache hands it to every instance's editor). Each window's render target keeps one device
// copy of each bitmap: after the first paint of each editor no paint of either converts a bitmap
// again, and closing one editor releases its target's copies while the other keeps its own. An
// offscreen frame's target, recreated at a new size, takes its copies with it.
void checkTwoEditorsShareBitmaps(UIDescription& layout)
{
    struct Editor
    {
        HWND host{nullptr};
        HWND child{nullptr};
        CFrame* frame{nullptr};
        PaintCounter* counter{nullptr};
    };
    // Side by side as far as the screen allows; the second overlaps the first's right edge.
    const auto openEditor = [&](int x)
    {
        Editor e;
        CView* view = layout.createView("Editor", nullptr);
        if (!view)
            return e;
        const CRect size = view->getViewSize();
        e.host = makeHostWindow(static_cast<int>(size.getWidth()), static_cast<int>(size.getHeight()), x);
        e.frame = new CFrame(size, nullptr);
        if (!e.frame->open(e.host, PlatformType::kHWND))
        {
            e.frame->forget();
            e.frame = nullptr;
            view->forget();
            return e;
        }
        e.frame->addView(view);
        e.counter = new PaintCounter();
        e.frame->addView(e.counter);
        e.child = FindWindowExW(e.host, nullptr, L"BrindleToolkitFrame", nullptr);
        return e;
    };
    const auto paint = [](const Editor& e)
    { RedrawWindow(e.child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    const auto closeEditor = [](Editor& e)
    {
        if (e.frame)
            e.frame->close();
        DestroyWindow(e.host);
        e = Editor();
    };
    const uint64_t uploadsBefore = D2DBitmapCache::uploadCount();
    const size_t copiesBefore = D2DBitmapCache::liveCopyCount();

    Editor a = openEditor(0);
    expect(a.frame && a.child, "a first editor window opens");
    if (!a.frame || !a.child)
        return;
    paint(a);
    const size_t copiesOfA = D2DBitmapCache::liveCopyCount() - copiesBefore;
    expect(copiesOfA > 0 && D2DBitmapCache::uploadCount() - uploadsBefore == copiesOfA,
           "the first paint makes one device copy of each bitmap drawn (" + std::to_string(copiesOfA) + ")");

    RECT screen{};
    GetClientRect(GetDesktopWindow(), &screen);
    const int width = static_cast<int>(a.frame->getWidth());
    Editor b = openEditor(std::max(0, std::min<int>(width, screen.right - width)));
    expect(b.frame && b.child, "a second editor window opens beside it");
    if (b.frame && b.child)
    {
        paint(b);
        const size_t copiesOfB = D2DBitmapCache::liveCopyCount() - copiesBefore - copiesOfA;
        expect(copiesOfB > 0, "the second editor's first paint makes copies for its own target (" +
                                  std::to_string(copiesOfB) + ")");

        const uint64_t uploadsAfterFirst = D2DBitmapCache::uploadCount();
        const int paintsA = a.counter->paints, paintsB = b.counter->paints;
        constexpr int kRounds = 5;
        for (int round = 0; round < kRounds; ++round)
        {
            paint(a);
            paint(b);
        }
        pumpUntil([] { return false; }, 100);
        const uint64_t uploads = D2DBitmapCache::uploadCount() - uploadsAfterFirst;
        expect(a.counter->paints - paintsA >= kRounds && b.counter->paints - paintsB >= kRounds,
               "both editors painted in turn");
        expect(uploads == 0, "paints of two editors in turn after their first upload no bitmap (" +
                                 std::to_string(uploads) + " uploads in " + std::to_string(2 * kRounds) +
                                 " paints)");

        closeEditor(a);
        expect(D2DBitmapCache::liveCopyCount() == copiesBefore + copiesOfB,
               "closing one editor releases its target's copies, the other keeps its own (" +
                   std::to_string(D2DBitmapCache::liveCopyCount() - copiesBefore) + " alive)");
        paint(b);
        expect(D2DBitmapCache::uploadCount() == uploadsAfterFirst,
               "the editor left open still draws from its own copies");
        closeEditor(b);
    }
    if (a.frame)
        closeEditor(a);
    expect(D2DBitmapCache::liveCopyCount() == copiesBefore,
           "with both editors closed no device copy is left");

    CView* view = layout.createView("Editor", nullptr);
    if (!view)
        return;
    auto* offscreen = new CFrame(view->getViewSize(), nullptr);
    if (offscreen->open(nullptr, PlatformType::kOffscreen))
    {
        offscreen->addView(view);
        const uint64_t uploadsFirst = D2DBitmapCache::uploadCount();
        Offscreen::redraw(offscreen);
        const size_t copies = D2DBitmapCache::liveCopyCount() - copiesBefore;
        CRect larger = offscreen->getViewSize();
        larger.right += 10;
        offscreen->setSize(larger.getWidth(), larger.getHeight());
        Offscreen::redraw(offscreen);
        expect(copies > 0 && D2DBitmapCache::liveCopyCount() - copiesBefore == copies &&
                   D2DBitmapCache::uploadCount() - uploadsFirst == 2 * copies,
               "an offscreen target made anew at another size releases the old target's copies");
    }
    else
        view->forget();
    offscreen->close();
    expect(D2DBitmapCache::liveCopyCount() == copiesBefore, "a closed offscreen frame leaves no device copy");
}

// A host closes the view in answer to an edit (a size pick, a preset): here a button whose release
// closes its frame. The window procedure that delivered the release goes on after the frame and
// its platform object are gone; it must not touch them. Everything made here lives in memory that
// faults when touched after its deletion (FreedMemory), so such a touch fails the check at once.
class CloseOnRelease : public IControlListener
{
  public:
    void valueChanged(CControl* control) override
    {
        if (control->getValue() != control->getMin())
            return;
        if (CFrame* frame = control->getFrame())
        {
            ++closes;
            frame->close();
        }
    }
    int closes = 0;
};

void checkFrameClosedByMouseUp()
{
    HWND host = makeHostWindow(200, 120);
    CloseOnRelease listener;
    bool windowGone = false;
    {
        FreedMemory::Scope freed("a frame closed by its mouse-up");
        auto* frame = new CFrame(CRect(0, 0, 200, 120), nullptr);
        expect(frame->open(host, PlatformType::kHWND), "a frame for the closing button opens");
        frame->addView(new CKickButton(CRect(20, 20, 180, 100), &listener, 1, nullptr));
        HWND child = FindWindowExW(host, nullptr, L"BrindleToolkitFrame", nullptr);
        // Delivered at once, as a real click is: the window procedure returns only after the
        // frame heard the release.
        SendMessageW(child, WM_MOUSEMOVE, 0, pointParam(60, 60));
        SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, pointParam(60, 60));
        SendMessageW(child, WM_LBUTTONUP, 0, pointParam(60, 60));
        windowGone = child && !IsWindow(child);
        pumpUntil([] { return false; }, 100);
    }
    expect(listener.closes == 1 && windowGone, "the button's release closed the frame and its window");
    expect(GetCapture() == nullptr, "no window keeps the mouse captured");
    expect(true, "the mouse-up's window procedure returned without touching the closed frame");
    DestroyWindow(host);
}

// A file selector made for a frame shows the system's dialog owned by the frame's window (Windows
// gives the ownership to its top-level window, the host's), so the dialog stays above the editor and
// the editor takes no input while it is open. A timer of this thread cancels it as a user would.
HWND fileDialogHost = nullptr;
HWND fileDialogOwner = nullptr;
bool fileDialogSeen = false;

BOOL CALLBACK findFileDialog(HWND window, LPARAM found)
{
    if (window == fileDialogHost || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK cancelFileDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findFileDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    fileDialogSeen = true;
    fileDialogOwner = GetWindow(dialog, GW_OWNER);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

void checkFileDialogOwner()
{
    fileDialogHost = makeHostWindow(300, 200);
    auto* frame = new CFrame(CRect(0, 0, 300, 200), nullptr);
    expect(frame->open(fileDialogHost, PlatformType::kHWND), "a frame for the file dialog opens");
    HWND child = FindWindowExW(fileDialogHost, nullptr, L"BrindleToolkitFrame", nullptr);
    auto selector = owned(CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile));
    selector->setTitle("Save Preset File");
    selector->setDefaultSaveName("Preset_X.txt");
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, cancelFileDialog);
    const bool chosen = selector->runModal();
    KillTimer(nullptr, timer);
    expect(fileDialogSeen && !chosen, "the save dialog opened, and cancelled it chose nothing");
    expect(child && fileDialogOwner == GetAncestor(child, GA_ROOT),
           "the save dialog belongs to the frame's (top-level) window");
    selector = nullptr;
    frame->close();
    DestroyWindow(fileDialogHost);
}

// The toolkit's first user (VSTGUI::init) initialises COM on the GUI thread and its last one
// (VSTGUI::exit) releases the system factories and uninitialises it again; a host that chose
// another threading model keeps it. Runs first, before anything made the factories.
void checkComPairing()
{
    auto onThread = [](const std::function<void()>& body) { std::thread(body).join(); };
    HRESULT afterLastUser = E_FAIL;
    onThread(
        [&]
        {
            VSTGUI::init(GetModuleHandleW(nullptr));
            VSTGUI::init(GetModuleHandleW(nullptr)); // a second editor
            VSTGUI::exit();
            VSTGUI::exit();
            // Only possible when the apartment the toolkit entered was left again.
            afterLastUser = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            if (SUCCEEDED(afterLastUser))
                CoUninitialize();
        });
    expect(afterLastUser == S_OK, "COM is uninitialised when the toolkit's last user leaves");

    HRESULT hostModel = E_FAIL, afterToolkit = E_FAIL;
    onThread(
        [&]
        {
            hostModel = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            VSTGUI::init(GetModuleHandleW(nullptr));
            VSTGUI::exit();
            // S_FALSE: the host's own initialisation is still in force.
            afterToolkit = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            CoUninitialize();
            CoUninitialize();
        });
    expect(hostModel == S_OK && afterToolkit == S_FALSE,
           "a host's multithreaded COM (RPC_E_CHANGED_MODE for the toolkit) is kept and not uninitialised");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: toolkit_wine_check LAYOUT.uidesc OUT_DIR\n");
        return 2;
    }
    checkComPairing();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto layout = makeOwned<UIDescription>(bytes.data(), bytes.size());
    expect(layout->parse(), "the layout parses");
    if (layout->isParsed())
    {
        checkLayout(*layout);
        checkOffscreen(*layout, argv[2]);
        checkWindow(*layout, argv[2]);
        checkTwoEditorsShareBitmaps(*layout);
    }
    checkFileDialogOwner();
    checkCurvedShapes(argv[2]);
    checkWindowsFaces();
    checkFrameClosedByMouseUp();
    std::printf("toolkit under Wine: %d checks passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
