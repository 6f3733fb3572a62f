#pragma once
// The rule that says whether two drawings of the same editor page agree: the Linux one (cairo and
// pango) and the Windows one (Direct2D and DirectWrite). Text is drawn in different faces by
// different rasterisers, so it is judged by how much ink each text box holds; everything else
// must match pixel for pixel within a small tolerance.

#include <cstdint>
#include <string>
#include <vector>

namespace EditorPixels
{

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, row after row

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Box
{
    int left, top, right, bottom; // pixels, right and bottom exclusive
};

struct PixelRule
{
    // A pixel outside the text boxes differs when a channel of it lies more than this outside the
    // range of that channel over the pixels within `shiftTolerance` pixels of it in the other
    // drawing (or the same the other way round): an edge the two rasterisers shade differently or
    // place a pixel apart does not count.
    int levelTolerance;
    int shiftTolerance;
    // At most this share of the pixels outside the text boxes may differ.
    double outsideShare;
    // A text box's ink: the mean over its pixels of the largest channel distance to the box's
    // background (its commonest colour in the reference), as a share of full scale. The two
    // drawings' ink may differ by at most this much.
    double inkTolerance;
};

struct BoxResult
{
    Box box;
    double referenceInk;
    double otherInk;
};

struct PixelComparison
{
    bool sameSize = false;
    long outsidePixels = 0;
    long outsideDiffering = 0;
    std::vector<BoxResult> boxes;
    double outsideShare() const { return outsidePixels ? double(outsideDiffering) / outsidePixels : 0.; }
    // The box whose ink differs most; null when there are none.
    const BoxResult* worstBox() const;
    bool passes(const PixelRule& rule) const;
};

// Pixels outside `compared` (the part of the window the editor covers whole) are left out.
PixelComparison comparePixels(const Image& reference, const Image& other, const Box& compared,
                              const std::vector<Box>& textBoxes, const PixelRule& rule);

// The reference dimmed, differing pixels outside text boxes red, text boxes blue, the boxes
// that break the rule magenta.
Image differenceImage(const Image& reference, const Image& other, const Box& compared,
                      const PixelComparison& result, const PixelRule& rule);

// The two pictures next to each other with a gap.
Image sideBySide(const Image& left, const Image& right);

std::string describeRule(const PixelRule& rule);

} // namespace EditorPixels
