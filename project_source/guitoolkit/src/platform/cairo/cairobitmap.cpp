/*
 * Makes cairo-backed bitmaps, either by decoding PNG bytes held in memory or by allocating an
 * empty ARGB32 surface, and returns nullptr whenever cairo reports an error. PNG bytes are
 * streamed to cairo through readPng, which cairo calls repeatedly; PngReader holds the buffer and
 * the read position between those calls.
 */
#include "cairobitmap.h"
#include <cstring>

namespace VSTGUI
{
namespace
{

struct PngReader
{
    const unsigned char* data;
    size_t size;
    size_t pos;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<PngReader*>(closure);
    // pos only grows after this check, so size - pos cannot underflow; a request past the end
    // fails the decode.
    if (length > r->size - r->pos)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// Larger images are refused rather than risking a huge allocation from corrupt data.
constexpr CCoord kMaxDimension = 32768;

} // namespace

CPoint CairoBitmap::getSize() const
{
    return {static_cast<CCoord>(cairo_image_surface_get_width(surface)),
            static_cast<CCoord>(cairo_image_surface_get_height(surface))};
}

IPlatformBitmap* IPlatformBitmap::createFromPNG(const void* data, size_t size)
{
    // Fewer than 8 bytes cannot hold the PNG signature.
    if (!data || size < 8)
        return nullptr;
    PngReader reader{static_cast<const unsigned char*>(data), size, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    // Cairo reports failure through an error surface rather than null, and that surface must still
    // be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return new CairoBitmap(surface);
}

IPlatformBitmap* IPlatformBitmap::create(const CPoint& size)
{
    // Written as a negation so that NaN sizes, which fail every comparison, are refused too.
    if (!(size.x >= 1 && size.y >= 1 && size.x <= kMaxDimension && size.y <= kMaxDimension))
        return nullptr;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.x), static_cast<int>(size.y));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return new CairoBitmap(surface);
}

} // namespace VSTGUI
