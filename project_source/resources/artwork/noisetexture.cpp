/*
 * Generates seeded grain textures. Each public method fills a width x height array of signed
 * brightness values from a Prng seeded by the caller. fill turns that array into the pixels of a
 * new ARGB32 surface through tintPixel. Positive values become translucent white and negative ones
 * translucent black, so painting the surface lightens or darkens what lies under it. The same seed
 * and size give the same pixels.
 */
#include "noisetexture.h"

#include "prng.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Artwork
{
namespace
{
// Signed brightness d (-1..1) as a premultiplied white (d > 0) or black (d < 0) pixel.
uint32_t tintPixel(double d)
{
    // Magnitudes above 1 are clamped, so 1.4 gives alpha 255; 0.5 gives lround(127.5) = 128. In
    // premultiplied form white has every channel equal to alpha, and black has them at zero.
    const double a = std::min(1.0, std::fabs(d));
    const auto alpha = static_cast<uint32_t>(std::lround(a * 255));
    const uint32_t grey = d > 0 ? alpha : 0;
    return (alpha << 24) | (grey << 16) | (grey << 8) | grey;
}

void fill(cairo_surface_t* surface, const std::vector<double>& values, int width, int height)
{
    // cairo needs a flush before raw pixel writes and mark_dirty after them. The row stride can
    // exceed width * 4, so each row is addressed through stride.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            row[x] = tintPixel(
                values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
    }
    cairo_surface_mark_dirty(surface);
}
} // namespace

cairo_surface_t* NoiseTexture::enamel(int width, int height, uint64_t seed, double strength)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    Prng prng(seed);
    std::vector<double> v(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (double& d : v)
    {
        d = prng.signedUniform() * strength;
        // About 0.4% of pixels become a fleck of 3.5 times strength; tintPixel clamps it to full
        // white once strength exceeds about 0.29.
        if (prng.uniform() < 0.004)
            d = strength * 3.5; // metallic fleck
    }
    fill(surface, v, width, height);
    return surface;
}

cairo_surface_t* NoiseTexture::brushed(int width, int height, uint64_t seed, double strength)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    Prng prng(seed);
    std::vector<double> v(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The window needs width + span samples per row; span is 24, so the 64 spare entries are
    // enough.
    std::vector<double> raw(static_cast<size_t>(width) + 64);
    for (int y = 0; y < height; ++y)
    {
        // Long box blur along x turns white noise into streaks; a per-row offset varies them.
        for (double& r : raw)
            r = prng.signedUniform();
        const double rowTone = prng.signedUniform() * 0.35;
        const int span = 24;
        double sum = 0;
        for (int i = 0; i < span; ++i)
            sum += raw[static_cast<size_t>(i)];
        for (int x = 0; x < width; ++x)
        {
            // Sliding window: adds the sample entering at x + span and drops raw[x], so sum always
            // covers raw[x+1 .. x+span]. Dividing by sqrt(span) keeps its spread near that of a
            // single sample.
            sum += raw[static_cast<size_t>(x + span)] - raw[static_cast<size_t>(x)];
            const double streak = sum / std::sqrt(static_cast<double>(span));
            v[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                (streak * 0.5 + rowTone + prng.signedUniform() * 0.25) * strength;
        }
    }
    fill(surface, v, width, height);
    return surface;
}
} // namespace Artwork
