// The offscreen platform on Windows: the frame paints into a WIC bitmap through Direct2D (for
// screenshots and tests), input is injected through CFrame's platform entry points.
#include "../../lib/manualtimerclock.h"
#include "../iplatformframe.h"
#include "../platformaccess.h"
#include "d2ddrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/offscreen.h"
#include "wicbitmap.h"
#include "winsystem.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace VSTGUI
{
namespace
{

// Surface sides are clamped to this; a larger frame is drawn only over the top-left part that
// fits.
constexpr CCoord kMaxSide = 16384;

class WicOffscreenFrame;

// The open offscreen frames, for advancing all their clocks at once (tests, screenshots).
std::vector<WicOffscreenFrame*>& openOffscreenFrames()
{
    // Function-local static, filled by the constructor and emptied by the destructor of each
    // frame.
    static std::vector<WicOffscreenFrame*> frames;
    return frames;
}

class WicOffscreenFrame : public IPlatformFrame
{
  public:
    WicOffscreenFrame(CFrame* frame, const CRect& size) : frame(frame), size(size), dirty(size)
    {
        openOffscreenFrames().push_back(this);
    }
    ~WicOffscreenFrame() override
    {
        auto& frames = openOffscreenFrames();
        frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
        clock->clear();
        // The bitmap cache is released before target, as D2DBitmapCache requires.
        bitmaps.reset();
    }

    bool setSize(const CRect& newSize) override
    {
        // Only records the size; ensureSurface rebuilds the surface at the next redraw when the
        // pixel size differs.
        size = newSize;
        dirty = CRect(0, 0, newSize.getWidth(), newSize.getHeight());
        return true;
    }
    // Invalidations accumulate as one bounding rectangle until the next redraw paints it.
    void invalidRect(const CRect& rect) override { dirty.unite(rect); }
    PlatformType getPlatformType() const override { return PlatformType::kOffscreen; }
    ITimerHost* getTimerHost() override { return clock.get(); }
    // Shared so that a caller advancing it survives a timer callback that closes the frame.
    std::shared_ptr<ManualTimerClock> timerClock() const { return clock; }

    bool redraw();
    bool getPixel(int32_t x, int32_t y, CColor& color);
    bool writePNG(UTF8StringPtr path);
    const CRect& getDirtyRect() const { return dirty; }

  private:
    bool ensureSurface();

    CFrame* frame;
    CRect size;
    CRect dirty;
    UINT width{0}, height{0};
    Win::ComPtr<IWICBitmap> pixels;
    Win::ComPtr<ID2D1RenderTarget> target;
    // The device copies of the bitmaps drawn on target; released with it.
    std::unique_ptr<D2DBitmapCache> bitmaps;
    std::shared_ptr<ManualTimerClock> clock{std::make_shared<ManualTimerClock>()};
};

bool WicOffscreenFrame::ensureSurface()
{
    // The negated comparisons also reject NaN sizes.
    if (!(size.getWidth() > 0) || !(size.getHeight() > 0) || !Win::wicFactory() || !Win::d2dFactory())
        return false;
    // Sides round up: a width of 100.5 gives a 101 pixel surface.
    const auto w = static_cast<UINT>(std::ceil(std::min(size.getWidth(), kMaxSide)));
    const auto h = static_cast<UINT>(std::ceil(std::min(size.getHeight(), kMaxSide)));
    // A new size with the same pixel dimensions, say 200.2 after 200.4, keeps the existing
    // surface.
    if (target && w == width && h == height)
        return true;
    // Cache first, then target, then the pixels the target draws into.
    bitmaps.reset();
    target.Reset();
    pixels.Reset();
    const auto properties = D2D1::RenderTargetProperties(
        D2D1_RENDER_TARGET_TYPE_DEFAULT,
        D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.f, 96.f);
    if (FAILED(Win::wicFactory()->CreateBitmap(w, h, GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad,
                                               pixels.GetAddressOf())) ||
        FAILED(
            Win::d2dFactory()->CreateWicBitmapRenderTarget(pixels.Get(), properties, target.GetAddressOf())))
    {
        // With target null, the next call fails the reuse check and tries again.
        target.Reset();
        pixels.Reset();
        return false;
    }
    bitmaps = std::make_unique<D2DBitmapCache>(target.Get());
    width = w;
    height = h;
    // A new surface is entirely unpainted, so all of it is marked dirty.
    dirty = CRect(0, 0, w, h);
    return true;
}

bool WicOffscreenFrame::redraw()
{
    if (!ensureSurface())
        return false;
    CRect r(dirty);
    r.bound(CRect(0, 0, width, height));
    // Cleared before drawing, so rectangles invalidated while the frame draws are kept for the
    // next redraw.
    dirty = CRect();
    // Nothing pending: success without BeginDraw.
    if (r.isEmpty())
        return true;
    // Rounded outward to whole pixels: 10.2, 5.7 to 20.1, 8.3 becomes 10, 5 to 21, 9.
    r.left = std::floor(r.left);
    r.top = std::floor(r.top);
    r.right = std::ceil(r.right);
    r.bottom = std::ceil(r.bottom);
    target->BeginDraw();
    {
        auto context =
            owned(new D2DDrawContext(target.Get(), *bitmaps, CRect(0, 0, size.getWidth(), size.getHeight())));
        context->setClipRect(r);
        context->clearRect(r);
        frame->platformDrawRect(context, r);
    }
    return SUCCEEDED(target->EndDraw());
}

bool WicOffscreenFrame::getPixel(int32_t x, int32_t y, CColor& color)
{
    // Only pixels of the current surface; false before any surface exists.
    if (!pixels || x < 0 || y < 0 || static_cast<UINT>(x) >= width || static_cast<UINT>(y) >= height)
        return false;
    BYTE bgra[4] = {};
    const WICRect one{x, y, 1, 1};
    if (FAILED(pixels->CopyPixels(&one, 4, sizeof(bgra), bgra)))
        return false;
    const uint8_t a = bgra[3];
    // Stored premultiplied; report straight colour.
    auto unpremultiply = [a](uint32_t c) { return static_cast<uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
    color = CColor(unpremultiply(bgra[2]), unpremultiply(bgra[1]), unpremultiply(bgra[0]), a);
    return true;
}

bool WicOffscreenFrame::writePNG(UTF8StringPtr path)
{
    IWICImagingFactory* factory = Win::wicFactory();
    if (!path || !pixels || !factory)
        return false;
    const std::wstring file = Win::widen(path);
    Win::ComPtr<IWICStream> stream;
    Win::ComPtr<IWICBitmapEncoder> encoder;
    Win::ComPtr<IWICBitmapFrameEncode> image;
    // SetPixelFormat may replace this with the nearest format the encoder supports; WriteSource
    // converts the premultiplied pixels to it.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    return !file.empty() && SUCCEEDED(factory->CreateStream(stream.GetAddressOf())) &&
           SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.GetAddressOf())) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(image.GetAddressOf(), nullptr)) &&
           SUCCEEDED(image->Initialize(nullptr)) && SUCCEEDED(image->SetSize(width, height)) &&
           SUCCEEDED(image->SetPixelFormat(&format)) &&
           SUCCEEDED(image->WriteSource(pixels.Get(), nullptr)) && SUCCEEDED(image->Commit()) &&
           SUCCEEDED(encoder->Commit());
}

WicOffscreenFrame* offscreenOf(CFrame* frame)
{
    // A frame on another platform yields null, so every Offscreen call returns false for it.
    return frame ? dynamic_cast<WicOffscreenFrame*>(PlatformAccess::frame(*frame)) : nullptr;
}

} // namespace

std::unique_ptr<IPlatformFrame> createOffscreenFrame(CFrame* frame, const CRect& size)
{
    // No surface is made yet; the first redraw creates it.
    return std::make_unique<WicOffscreenFrame>(frame, size);
}

namespace Offscreen
{

bool redraw(CFrame* frame)
{
    auto* o = offscreenOf(frame);
    return o && o->redraw();
}

bool pendingRepaint(CFrame* frame, CRect& rect)
{
    auto* o = offscreenOf(frame);
    if (!o)
        return false;
    // Reports what would be painted without drawing anything.
    rect = o->getDirtyRect();
    return true;
}

bool getPixel(CFrame* frame, int32_t x, int32_t y, CColor& color)
{
    auto* o = offscreenOf(frame);
    // Redraws first so pending invalidations show in the pixel read.
    return o && o->redraw() && o->getPixel(x, y, color);
}

bool writePNG(CFrame* frame, UTF8StringPtr path)
{
    auto* o = offscreenOf(frame);
    return o && o->redraw() && o->writePNG(path);
}

bool advanceTime(CFrame* frame, uint32_t milliseconds)
{
    auto* o = offscreenOf(frame);
    if (!o)
        return false;
    // The local copy keeps the clock alive if a timer callback destroys the frame.
    const std::shared_ptr<ManualTimerClock> clock = o->timerClock();
    clock->advance(milliseconds);
    return true;
}

void advanceTime(uint32_t milliseconds)
{
    // A callback may close any frame: advance the clocks of a snapshot.
    std::vector<std::shared_ptr<ManualTimerClock>> clocks;
    // Frames opened by a callback during this call are not in the snapshot and are not advanced
    // this time.
    for (WicOffscreenFrame* o : openOffscreenFrames())
        clocks.push_back(o->timerClock());
    for (auto& clock : clocks)
        clock->advance(milliseconds);
}

} // namespace Offscreen
} // namespace VSTGUI
