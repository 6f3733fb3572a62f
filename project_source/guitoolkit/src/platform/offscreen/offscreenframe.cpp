/*
 * Implements a window-less platform frame that renders the CFrame into a cairo ARGB32 image only
 * when asked. Invalidations accumulate in `dirty`; redraw creates or resizes the image lazily from
 * `size`, paints just the dirty pixels through a CairoDrawContext, and empties the region. Timers
 * run on a ManualTimerClock that moves only when advanceTime is called, and every live frame
 * registers itself in a static list so all clocks can be advanced together. The Offscreen
 * functions reach a frame's OffscreenFrame through PlatformAccess and redraw before reading pixels
 * or writing PNGs, so they see the latest state.
 */
#include "offscreenframe.h"
#include "../cairo/cairodrawcontext.h"
#include "../platformaccess.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/offscreen.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace VSTGUI
{
namespace
{
// Each image side is capped at this many pixels, whatever the frame's size.
constexpr CCoord kMaxSide = 16384;

// The open offscreen frames, for advancing all their clocks at once (tests, screenshots).
// Offscreen frames only: no host's frame or run loop is ever kept here.
std::vector<OffscreenFrame*>& openOffscreenFrames()
{
    static std::vector<OffscreenFrame*> frames;
    return frames;
}
} // namespace

std::unique_ptr<IPlatformFrame> createOffscreenFrame(CFrame* frame, const CRect& size)
{
    return std::make_unique<OffscreenFrame>(frame, size);
}

OffscreenFrame::OffscreenFrame(CFrame* frame, const CRect& size) : frame(frame), size(size), dirty(size)
{
    // Paired with the removal in the destructor, so the list holds only live frames.
    openOffscreenFrames().push_back(this);
}

OffscreenFrame::~OffscreenFrame()
{
    auto& frames = openOffscreenFrames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    clock->clear();
    if (surface)
        cairo_surface_destroy(surface);
}

bool OffscreenFrame::ensureSurface()
{
    // A zero or negative size gives no surface; the negated comparisons also reject NaN.
    if (!(size.getWidth() > 0) || !(size.getHeight() > 0))
        return false;
    // Fractional sizes round up: a width of 100.5 gives 101 pixels, and a width of 20000 gives
    // 16384.
    const int w = static_cast<int>(std::ceil(std::min(size.getWidth(), kMaxSide)));
    const int h = static_cast<int>(std::ceil(std::min(size.getHeight(), kMaxSide)));
    // The same pixel size keeps the existing image and its contents, so only dirty areas are
    // repainted.
    if (surface && cairo_image_surface_get_width(surface) == w &&
        cairo_image_surface_get_height(surface) == h)
        return true;
    if (surface)
        cairo_surface_destroy(surface);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        surface = nullptr;
        return false;
    }
    // A new image starts blank, so all of it must be painted.
    dirty = CRect(0, 0, w, h);
    return true;
}

bool OffscreenFrame::setSize(const CRect& newSize)
{
    // The image is not touched here; ensureSurface recreates it at the next redraw.
    size = newSize;
    dirty = CRect(0, 0, newSize.getWidth(), newSize.getHeight());
    return true;
}

void OffscreenFrame::invalidRect(const CRect& rect)
{
    dirty.unite(rect);
}

bool OffscreenFrame::redraw()
{
    if (!ensureSurface())
        return false;
    // Only pixels inside the image are painted. Snapping outward to whole pixels turns (10.3, 5.7,
    // 20.2, 8.1) into (10, 5, 21, 9), so partly covered pixels are repainted in full.
    CRect r(dirty);
    r.bound(CRect(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)));
    // Emptied before painting, so invalidations made during platformDrawRect stay for the next
    // redraw.
    dirty = CRect();
    if (r.isEmpty())
        return true;
    r.left = std::floor(r.left);
    r.top = std::floor(r.top);
    r.right = std::ceil(r.right);
    r.bottom = std::ceil(r.bottom);
    cairo_t* cr = cairo_create(surface);
    {
        // The context is released at the end of this block, before the cairo context it draws with
        // is destroyed.
        auto context = owned(new CairoDrawContext(cr, CRect(0, 0, size.getWidth(), size.getHeight())));
        context->setClipRect(r);
        // Clearing first makes areas the frame leaves uncovered transparent instead of keeping the
        // previous pixels.
        context->clearRect(r);
        frame->platformDrawRect(context, r);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return true;
}

bool OffscreenFrame::getPixel(int32_t x, int32_t y, CColor& color)
{
    if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return false;
    // Flushing makes pending cairo drawing reach the memory read below.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t px;
    // An ARGB32 pixel is one native-endian 32-bit word with alpha in the top byte, hence the
    // whole-word copy and the shifts.
    std::memcpy(&px, data + y * stride + x * 4, 4);
    const uint8_t a = px >> 24;
    // Stored premultiplied; report straight colour.
    auto unpremultiply = [a](uint32_t c) { return static_cast<uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
    // With alpha 128, a stored channel of 64 becomes (64 * 255 + 64) / 128 = 128; a fully
    // transparent pixel reports 0 in every channel.
    color = CColor(unpremultiply((px >> 16) & 0xff), unpremultiply((px >> 8) & 0xff),
                   unpremultiply(px & 0xff), a);
    return true;
}

bool OffscreenFrame::writePNG(UTF8StringPtr path)
{
    return path && surface && cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
}

namespace Offscreen
{

static OffscreenFrame* offscreenOf(CFrame* frame)
{
    // Frames of other platform types fail the cast, so every Offscreen function returns false for
    // them.
    return frame ? dynamic_cast<OffscreenFrame*>(PlatformAccess::frame(*frame)) : nullptr;
}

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
    // The rectangle still to be painted, which may be empty; nothing is painted here.
    rect = o->getDirtyRect();
    return true;
}

bool getPixel(CFrame* frame, int32_t x, int32_t y, CColor& color)
{
    auto* o = offscreenOf(frame);
    // Pending invalidations are painted first, so the pixel reflects the latest state.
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
    // The local owning copy keeps the clock alive if a callback fired by advance destroys this
    // frame.
    const std::shared_ptr<ManualTimerClock> clock = o->timerClock();
    clock->advance(milliseconds);
    return true;
}

void advanceTime(uint32_t milliseconds)
{
    // A callback may close any frame: advance the clocks of a snapshot, skipping closed ones.
    std::vector<std::shared_ptr<ManualTimerClock>> clocks;
    // Copying the clocks first also keeps the loop off the list, which closing a frame modifies.
    for (OffscreenFrame* o : openOffscreenFrames())
        clocks.push_back(o->timerClock());
    for (auto& clock : clocks)
        clock->advance(milliseconds);
}

} // namespace Offscreen
} // namespace VSTGUI
