/*
 * Decodes PNG bytes for the tests in two ways. readPngHeader reads the IHDR fields straight from
 * the bytes at fixed offsets. PngImage streams the bytes into cairo through readChunk, repaints
 * the result onto a premultiplied ARGB32 surface and keeps those pixels row by row. at() and
 * mean() then turn them back into straight-alpha colours.
 */
#include "pngimage.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace LayoutTest
{
namespace
{
// Read cursor for cairo's stream callback; the string must outlive the decode.
struct Reader
{
    const std::string* bytes;
    size_t offset;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length)
{
    auto* r = static_cast<Reader*>(closure);
    // Cairo expects every requested byte, so a short tail fails the whole decode instead of
    // returning fewer bytes.
    if (r->offset + length > r->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->offset, length);
    r->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

uint32_t bigEndian32(const std::string& b, size_t at)
{
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
} // namespace

bool readPngHeader(const std::string& bytes, PngHeader& header)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 33 = 8 signature + 4 length + 4 type + 13 IHDR data + 4 CRC, so width sits at 16, height at
    // 20, bit depth at 24, colour type at 25.
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    header.width = bigEndian32(bytes, 16);
    header.height = bigEndian32(bytes, 20);
    header.bitDepth = uint8_t(bytes[24]);
    header.colorType = uint8_t(bytes[25]);
    return true;
}

PngImage::PngImage(const std::string& bytes)
{
    Reader reader{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
    {
        // Painting with SOURCE copies alpha instead of blending, so any decoded format ends up as
        // ARGB32.
        cairo_surface_t* argb = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Flush before reading the surface's memory directly.
        cairo_surface_flush(argb);
        width_ = cairo_image_surface_get_width(argb);
        height_ = cairo_image_surface_get_height(argb);
        const int stride = cairo_image_surface_get_stride(argb);
        const unsigned char* data = cairo_image_surface_get_data(argb);
        // The stride can exceed width * 4, so rows are copied one by one without their padding.
        argb_.resize(size_t(width_) * size_t(height_));
        for (int y = 0; y < height_; ++y)
            std::memcpy(&argb_[size_t(y) * size_t(width_)], data + size_t(y) * size_t(stride),
                        size_t(width_) * 4);
        cairo_surface_destroy(argb);
    }
    cairo_surface_destroy(s);
}

Rgba PngImage::at(int x, int y) const
{
    const uint32_t p = argb_[size_t(y) * size_t(width_) + size_t(x)];
    const double a = (p >> 24) / 255.0;
    // Fully transparent pixels carry no colour, and dividing by zero alpha is avoided.
    if (a == 0)
        return {0, 0, 0, 0};
    // Undoes premultiplication: a stored red of 64 at alpha 128 gives 64/255/0.502 ≈ 0.5.
    return {((p >> 16) & 0xff) / 255.0 / a, ((p >> 8) & 0xff) / 255.0 / a, (p & 0xff) / 255.0 / a, a};
}

Rgba PngImage::mean(int x, int y, int w, int h) const
{
    Rgba sum{0, 0, 0, 0};
    int n = 0;
    // Clipped to the image: x = -2 with w = 5 covers columns 0..2.
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i)
        {
            const Rgba p = at(i, j);
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
            ++n;
        }
    if (n == 0)
        return sum;
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

bool readFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}
} // namespace LayoutTest
