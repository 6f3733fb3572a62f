/*
 * Saves an ARGB32 cairo image surface as a PNG file. straightRgba first converts cairo's
 * premultiplied pixels into a straight RGBA byte buffer. write then opens the file and streams
 * that buffer through libpng, one row pointer per image row. Each failure path returns false, and
 * FileCloser closes the file when write returns.
 */
#include "pngwriter.h"

#include <cstddef>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace Artwork
{
namespace
{
struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// cairo stores premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
std::vector<png_byte> straightRgba(cairo_surface_t* surface, int width, int height)
{
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<png_byte> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            const uint32_t p = row[x];
            // Reading each pixel as a native-endian uint32_t puts alpha in the top byte whatever
            // the byte order, which a byte-by-byte read would not.
            const unsigned a = p >> 24;
            unsigned rgb[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            png_byte* out =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<png_byte>(a == 0 ? 0 : (rgb[c] * 255 + a / 2) / a);
            out[3] = static_cast<png_byte>(a);
        }
    }
    return rgba;
}
} // namespace

bool PngWriter::write(cairo_surface_t* surface, const std::string& path)
{
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    // The flush makes pending drawing reach the data before it is read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    std::vector<png_byte> rgba = straightRgba(surface, width, height);

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];

    // libpng reports errors by longjmp; nothing with a destructor is created past this point.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The result depends on the stdio buffer reaching the file; FileCloser closes it afterwards.
    return std::fflush(file.get()) == 0;
}
} // namespace Artwork
