#pragma once
// PNG facts for the tests: the header fields as stored, and straight (not premultiplied) pixels
// decoded with cairo.

#include <cstdint>
#include <string>
#include <vector>

namespace LayoutTest
{
struct PngHeader
{
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colorType = -1; // 6 = RGBA
};

// False when the bytes do not start with a PNG signature and IHDR chunk.
bool readPngHeader(const std::string& bytes, PngHeader& header);

struct Rgba
{
    double r, g, b, a; // 0..1, straight alpha
    double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

class PngImage
{
  public:
    // Decodes PNG bytes; valid() is false when they cannot be decoded.
    explicit PngImage(const std::string& bytes);

    bool valid() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    // Mean colour over a rectangle, clipped to the image.
    Rgba mean(int x, int y, int w, int h) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> argb_; // premultiplied, as cairo stores it
};

bool readFile(const std::string& path, std::string& bytes);
} // namespace LayoutTest
