// The pixel rule on small made-up pictures: what two rasterisers legitimately do differently passes,
// the faults the Windows comparison is there to catch fail.
#include "pixelcomparison.h"

#include <gtest/gtest.h>

using namespace EditorPixels;

namespace
{
constexpr uint32_t kBeige = 0xFFF0EAD9u, kGrey = 0xFF7F7F7Fu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u;
constexpr PixelRule kRule{24, 1, 0.00012, 0.03};

// A 40 x 30 beige picture with a grey box outlined in black from (10, 10) to (30, 20).
Image boxPicture()
{
    Image image{40, 30, std::vector<uint32_t>(40 * 30, kBeige)};
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 30; ++x)
            image.pixels[y * 40 + x] = (y == 10 || y == 19 || x == 10 || x == 29) ? kBlack : kGrey;
    return image;
}

void set(Image& image, int x, int y, uint32_t colour)
{
    image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
}

const Box kWhole{0, 0, 40, 30};
} // namespace

TEST(PixelRule, AcceptsEdgesShadedOrPlacedAPixelApart)
{
    const Image reference = boxPicture();
    Image softer = reference, heavier = reference;
    for (int x = 10; x < 30; ++x)
    {
        set(softer, x, 9, 0xFF807D74u); // the top edge anti-aliased over two rows
        set(softer, x, 10, 0xFF262625u);
        set(heavier, x, 9, kBlack); // a stroke one pixel heavier
    }
    for (const Image* other : {&softer, &heavier})
    {
        const auto result = comparePixels(reference, *other, kWhole, {}, kRule);
        EXPECT_TRUE(result.passes(kRule)) << result.outsideDiffering << " pixels differ";
    }
}

TEST(PixelRule, FailsWrongOutlinesMissingShapesColoursAndSizes)
{
    const Image reference = boxPicture();
    Image chord = reference, missing(reference), coloured = reference;
    for (int i = 0; i < 8; ++i)
        set(chord, 12 + i, 12 + i / 4, kBlack); // a line across the plain grey inside
    std::fill(missing.pixels.begin(), missing.pixels.end(), kBeige);
    for (auto& p : coloured.pixels)
        if (p == kGrey)
            p = kRed;
    for (const Image* other : {&chord, &missing, &coloured})
        EXPECT_FALSE(comparePixels(reference, *other, kWhole, {}, kRule).passes(kRule));
    const Image smaller{39, 30, std::vector<uint32_t>(39 * 30, kBeige)};
    EXPECT_FALSE(comparePixels(reference, smaller, kWhole, {}, kRule).sameSize);
}

TEST(PixelRule, JudgesTextBoxesByInkAndLeavesOutWhatIsNotCompared)
{
    Image reference = boxPicture();
    const Box text{12, 12, 28, 18};
    Image otherFace = reference, noText = reference;
    // The reference's "text": a solid bar; the other face draws the same ink a pixel lower.
    for (int x = 14; x < 26; ++x)
    {
        set(reference, x, 14, kBlack);
        set(otherFace, x, 15, kBlack);
    }
    auto result = comparePixels(reference, otherFace, kWhole, {text}, kRule);
    EXPECT_TRUE(result.passes(kRule));
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_NEAR(result.boxes[0].referenceInk, result.boxes[0].otherInk, 1e-9);
    EXPECT_FALSE(comparePixels(reference, noText, kWhole, {text}, kRule).passes(kRule));
    // Outside the compared area nothing counts.
    Image lastColumn = boxPicture();
    for (int y = 0; y < 30; ++y)
        set(lastColumn, 39, y, 0u);
    EXPECT_FALSE(comparePixels(boxPicture(), lastColumn, kWhole, {}, kRule).passes(kRule));
    EXPECT_TRUE(comparePixels(boxPicture(), lastColumn, Box{0, 0, 39, 30}, {}, kRule).passes(kRule));
}
