/*
 * Compares two same-size ARGB pictures of the editor and turns the verdict into pictures.
 * comparePixels clips each text box and measures the ink of both pictures there against the
 * reference's commonest colour. It then masks those boxes out and counts, over the clipped
 * compared area, the pixels where either picture falls outside the other's neighbourhood range.
 * PixelComparison::passes applies the rule's share and ink limits to these results.
 * differenceImage reruns the same pixel test to mark failures, while sideBySide and describeRule
 * feed the report.
 */
#include "pixelcomparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace EditorPixels
{
namespace
{
int channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Largest difference over the four 8-bit channels, alpha included: 0xFF102030 against 0xFF102050
// gives 0x30, which is 48.
int channelDistance(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int shift : {0, 8, 16, 24})
        largest = std::max(largest, std::abs(channel(a, shift) - channel(b, shift)));
    return largest;
}

// Whether `pixel` (at x, y) lies outside the span, widened by the level tolerance, of the colours
// within the shift tolerance of it in `other`, channel by channel. An anti-aliased edge is a blend of
// the colours beside it, so an edge shaded or placed a pixel apart stays inside the span; a line
// where the other picture has a plain area, or a wrong colour, does not.
bool unmatched(uint32_t pixel, const Image& other, int x, int y, const PixelRule& rule)
{
    for (int shift : {0, 8, 16, 24})
    {
        // The bounds start inverted so the first sample sets both ends. The window is cut at the
        // picture's edges, so a corner pixel with a tolerance of 1 sees only 2 x 2 neighbours.
        int low = 255, high = 0;
        for (int ny = std::max(0, y - rule.shiftTolerance);
             ny <= std::min(other.height - 1, y + rule.shiftTolerance); ++ny)
            for (int nx = std::max(0, x - rule.shiftTolerance);
                 nx <= std::min(other.width - 1, x + rule.shiftTolerance); ++nx)
            {
                const int c = channel(other.at(nx, ny), shift);
                low = std::min(low, c);
                high = std::max(high, c);
            }
        // Strokes come out lighter or heavier from one rasteriser than the other: across an edge
        // the span widens by half the edge's contrast.
        const int widening = std::max(rule.levelTolerance, (high - low) / 2);
        const int c = channel(pixel, shift);
        // With a level tolerance of 24, a plain area of 100 gives low = high = 100 and accepts 76
        // to 124. A window spanning 40 to 200 widens by 80 and so accepts any value from 0 to 255.
        if (c < low - widening || c > high + widening)
            return true;
    }
    return false;
}

// The test runs in both directions, so it is symmetric: a line present in only one picture is
// caught whichever picture is passed as reference.
bool differs(const Image& reference, const Image& other, int x, int y, const PixelRule& rule)
{
    return unmatched(reference.at(x, y), other, x, y, rule) ||
           unmatched(other.at(x, y), reference, x, y, rule);
}

// Expects boxes already clipped to the picture, as comparePixels stores them; the mask holds one
// byte per pixel, row by row like Image::pixels.
std::vector<char> textMask(const Image& image, const std::vector<BoxResult>& boxes)
{
    std::vector<char> inText(image.pixels.size(), 0);
    for (const auto& b : boxes)
        for (int y = b.box.top; y < b.box.bottom; ++y)
            std::fill_n(inText.begin() + static_cast<long>(y) * image.width + b.box.left,
                        b.box.right - b.box.left, 1);
    return inText;
}

Box clipped(const Box& box, int width, int height)
{
    return {std::clamp(box.left, 0, width), std::clamp(box.top, 0, height), std::clamp(box.right, 0, width),
            std::clamp(box.bottom, 0, height)};
}

// Ties go to the numerically lower colour, so the choice does not depend on the hash map's
// iteration order.
uint32_t commonestColour(const Image& image, const Box& box)
{
    std::unordered_map<uint32_t, int> counts;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            ++counts[image.at(x, y)];
    uint32_t best = 0;
    int bestCount = -1;
    for (const auto& [colour, count] : counts)
        if (count > bestCount || (count == bestCount && colour < best))
            best = colour, bestCount = count;
    return best;
}

// Mean largest-channel distance from the background, scaled to 0..1. In a 10 x 2 box where one
// pixel is 255 away and the rest match the background, ink is 255 / 255 / 20 = 0.05. An empty box
// counts as no ink.
double ink(const Image& image, const Box& box, uint32_t background)
{
    const long area = static_cast<long>(box.right - box.left) * (box.bottom - box.top);
    if (area <= 0)
        return 0.;
    double sum = 0.;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            sum += channelDistance(image.at(x, y), background);
    return sum / 255. / static_cast<double>(area);
}

bool breaks(const BoxResult& box, const PixelRule& rule)
{
    return std::abs(box.referenceInk - box.otherInk) > rule.inkTolerance;
}
} // namespace

// The strict comparison keeps the earliest box among equals; the result is null when there are no
// text boxes.
const BoxResult* PixelComparison::worstBox() const
{
    const BoxResult* worst = nullptr;
    for (const auto& b : boxes)
        if (!worst || std::abs(b.referenceInk - b.otherInk) > std::abs(worst->referenceInk - worst->otherInk))
            worst = &b;
    return worst;
}

bool PixelComparison::passes(const PixelRule& rule) const
{
    if (!sameSize || outsideShare() > rule.outsideShare)
        return false;
    return std::none_of(boxes.begin(), boxes.end(), [&](const BoxResult& b) { return breaks(b, rule); });
}

PixelComparison comparePixels(const Image& reference, const Image& other, const Box& compared,
                              const std::vector<Box>& textBoxes, const PixelRule& rule)
{
    PixelComparison result;
    // Empty pictures count as different sizes, so nothing below runs on zero width or height, and
    // the result fails.
    result.sameSize = reference.width == other.width && reference.height == other.height &&
                      reference.width > 0 && reference.height > 0;
    if (!result.sameSize)
        return result;
    for (const auto& textBox : textBoxes)
    {
        const Box box = clipped(textBox, reference.width, reference.height);
        if (box.right <= box.left || box.bottom <= box.top)
            continue;
        // Both inks are measured against the reference's background, so a colour shift across a
        // whole box shows up as an ink difference.
        const uint32_t background = commonestColour(reference, box);
        result.boxes.push_back({box, ink(reference, box, background), ink(other, box, background)});
    }
    const std::vector<char> inText = textMask(reference, result.boxes);
    const Box area = clipped(compared, reference.width, reference.height);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
        {
            // Text-box pixels are judged only by ink and are left out of outsidePixels as well, so
            // they do not dilute the share.
            if (inText[static_cast<size_t>(y) * reference.width + x])
                continue;
            ++result.outsidePixels;
            if (differs(reference, other, x, y, rule))
                ++result.outsideDiffering;
        }
    return result;
}

Image differenceImage(const Image& reference, const Image& other, const Box& compared,
                      const PixelComparison& result, const PixelRule& rule)
{
    Image out = reference;
    for (auto& p : out.pixels)
    {
        // A quarter of the contrast, lifted towards white, so marks stand out.
        const auto dim = [&](int shift)
        { return static_cast<uint32_t>(191 + channel(p, shift) / 4) << shift; };
        // Each channel becomes 191 plus a quarter of its value, so 0 maps to 191 and 255 to 254;
        // the whole picture turns pale and opaque.
        p = 0xFF000000u | dim(16) | dim(8) | dim(0);
    }
    if (!result.sameSize)
        return out;
    // Outlines a box one pixel wide. It needs a non-empty box, which comparePixels ensures by
    // skipping empty ones after clipping.
    auto frame = [&](const Box& b, uint32_t colour)
    {
        for (int x = b.left; x < b.right; ++x)
            out.pixels[static_cast<size_t>(b.top) * out.width + x] =
                out.pixels[static_cast<size_t>(b.bottom - 1) * out.width + x] = colour;
        for (int y = b.top; y < b.bottom; ++y)
            out.pixels[static_cast<size_t>(y) * out.width + b.left] =
                out.pixels[static_cast<size_t>(y) * out.width + b.right - 1] = colour;
    };
    const std::vector<char> inText = textMask(reference, result.boxes);
    const Box area = clipped(compared, reference.width, reference.height);
    // The red marks fall on the same pixels comparePixels counted as differing, since this loop
    // reruns the same mask and test.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (!inText[static_cast<size_t>(y) * out.width + x] && differs(reference, other, x, y, rule))
                out.pixels[static_cast<size_t>(y) * out.width + x] = 0xFFFF0000u;
    // Boxes are outlined after the red marks: magenta when their ink breaks the rule, blue
    // otherwise.
    for (const auto& b : result.boxes)
        frame(b.box, breaks(b, rule) ? 0xFFFF00FFu : 0xFF0000FFu);
    return out;
}

Image sideBySide(const Image& left, const Image& right)
{
    constexpr int kGap = 16;
    Image out;
    out.width = left.width + kGap + right.width;
    out.height = std::max(left.height, right.height);
    // The white prefill fills the 16-pixel gap and the space below the shorter picture.
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0xFFFFFFFFu);
    for (int y = 0; y < left.height; ++y)
        std::copy_n(left.pixels.begin() + static_cast<long>(y) * left.width, left.width,
                    out.pixels.begin() + static_cast<long>(y) * out.width);
    for (int y = 0; y < right.height; ++y)
        std::copy_n(right.pixels.begin() + static_cast<long>(y) * right.width, right.width,
                    out.pixels.begin() + static_cast<long>(y) * out.width + left.width + kGap);
    return out;
}

std::string describeRule(const PixelRule& rule)
{
    char text[400];
    std::snprintf(
        text, sizeof text,
        "outside the text boxes at most %.3f %% of the pixels may differ by more than %d levels "
        "in a channel beyond the range of that channel within %d pixel(s) in the other picture; in each "
        "text box the ink (mean distance to the box's background, as a share of full scale) may "
        "differ by at most %.3f",
        rule.outsideShare * 100., rule.levelTolerance, rule.shiftTolerance, rule.inkTolerance);
    return text;
}

} // namespace EditorPixels
