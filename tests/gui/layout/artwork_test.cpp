// The painted bitmaps: formats, frame layouts, the knob's sweep, and that the artwork lines up
// with the views placed on it.

#include "layoutmodel.h"
#include "pngimage.h"

#include "layoutresource.h"

#include "expectedviews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace LayoutTest;

namespace
{
// Generated bitmaps live in one folder, named without the extension.
std::string artworkPath(const std::string& name)
{
    return std::string(BRINDLE_ARTWORK_DIR) + "/" + name + ".png";
}

// readFile's result is not checked here: an unreadable file leaves the bytes empty, and the tests
// catch that through valid().
PngImage loadArtwork(const std::string& name)
{
    std::string bytes;
    readFile(artworkPath(name), bytes);
    return PngImage(bytes);
}

// The angle (degrees, clockwise from 3 o'clock) of the darkest spoke of a knob frame between
// two radii: the pointer line.
double pointerAngle(const PngImage& strip, int frame)
{
    // Frames are 96 x 96 squares stacked downwards, so 48 is a frame's centre and frame n starts
    // at row n * 96.
    const double c = 48.0;
    double best = 0, darkest = 1e9;
    for (int deg = 0; deg < 360; ++deg)
    {
        const double a = deg * M_PI / 180.0;
        double sum = 0;
        // Seven samples along the spoke, at radii 10, 11.5, up to 19. The 0.5 shift addresses
        // pixel centres. Image y grows downwards, so growing degrees turn clockwise on screen.
        for (double r = 10; r <= 19; r += 1.5)
        {
            const int x = static_cast<int>(std::lround(c + r * std::cos(a) - 0.5));
            const int y = static_cast<int>(std::lround(c + r * std::sin(a) - 0.5)) + frame * 96;
            sum += strip.at(x, y).luminance();
        }
        if (sum < darkest)
        {
            darkest = sum;
            best = deg;
        }
    }
    return best;
}

// Shortest way round the circle: 350 and 10 are 20 degrees apart, not 340.
double angleDistance(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}
} // namespace

TEST(Artwork, EveryBitmapIsAnRgbaPngOfItsStatedSize)
{
    for (const auto& c : kExpectedBitmaps)
    {
        std::string bytes;
        ASSERT_TRUE(readFile(artworkPath(c.name), bytes)) << c.name;
        PngHeader h;
        ASSERT_TRUE(readPngHeader(bytes, h)) << c.name;
        EXPECT_EQ(h.width, c.width) << c.name;
        EXPECT_EQ(h.height, c.height) << c.name;
        EXPECT_EQ(h.bitDepth, 8) << c.name;
        // In PNG, colour type 6 with 8 bits is RGBA with one byte per channel.
        EXPECT_EQ(h.colorType, 6) << c.name << " is not RGBA";
        EXPECT_TRUE(PngImage(bytes).valid()) << c.name << " does not decode";
    }
}

// The build must not depend on anything that changes between runs (time, random seeds).
TEST(Artwork, GeneratorWritesTheSameBytesEveryRun)
{
    const std::filesystem::path dir = std::filesystem::path(BRINDLE_TEST_OUTPUT_DIR) / "artwork-rerun";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Both paths are quoted so spaces in them survive the shell.
    const std::string command = std::string("\"") + BRINDLE_ARTWORK_GENERATOR + "\" \"" + dir.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        std::string again, built;
        ASSERT_TRUE(readFile(entry.path().string(), again));
        ASSERT_TRUE(
            readFile(std::string(BRINDLE_ARTWORK_DIR) + "/" + entry.path().filename().string(), built))
            << entry.path().filename();
        EXPECT_TRUE(again == built) << entry.path().filename() << " differs between runs";
        ++compared;
    }
    // The generator must write exactly nine bitmaps, each matching the built one byte for byte.
    EXPECT_EQ(compared, 9);
}

TEST(Artwork, KnobPointerSweeps270DegreesClockwiseFrom135)
{
    const PngImage strip = loadArtwork("Silver_for_Pedals");
    ASSERT_TRUE(strip.valid());
    for (int frame : {0, 1, 15, 31, 47, 61, 62})
    {
        // 63 frames, 0 to 62, spread 270 degrees from 135. Frame 31 gives 270 (straight up); frame
        // 62 gives 405 mod 360 = 45. A 4-degree tolerance allows for pixel rounding.
        const double expected = std::fmod(135.0 + 270.0 * frame / 62.0, 360.0);
        EXPECT_LE(angleDistance(pointerAngle(strip, frame), expected), 4.0)
            << "frame " << frame << " points at " << pointerAngle(strip, frame) << ", not " << expected;
    }
}

// The knob overlaps the lower edge of its caption (caption at 15,2 75 x 15, knob at 5,12): the
// top rows of every frame must stay clear so the caption shows through.
TEST(Artwork, KnobFramesLeaveTheCaptionBandAndCornersClear)
{
    const PngImage strip = loadArtwork("Silver_for_Pedals");
    ASSERT_TRUE(strip.valid());
    for (int frame = 0; frame < 63; ++frame)
    {
        const int top = frame * 96;
        double alpha = 0;
        // Rows 0 to 5 and columns 10 to 85 of each frame must be fully transparent.
        for (int y = 0; y < 6; ++y)
            for (int x = 10; x < 86; ++x)
                alpha = std::max(alpha, strip.at(x, top + y).a);
        EXPECT_EQ(alpha, 0.0) << "frame " << frame;
        // The four corner pixels of each 96 x 96 frame.
        for (auto [x, y] : {std::pair{0, 0}, {95, 0}, {0, 95}, {95, 95}})
            EXPECT_EQ(strip.at(x, top + y).a, 0.0) << "frame " << frame;
        // The knob body itself is opaque.
        EXPECT_EQ(strip.at(48, top + 48).a, 1.0) << "frame " << frame;
    }
}

TEST(Artwork, TwoStateBitmapsShowTwoDifferentStates)
{
    const struct
    {
        const char* name;
        int frameHeight;
    } cases[] = {{"Red", 32}, {"Transparent_Pedal_Switch_275x415", 214}, {"medtoggleswitch", 42}};
    for (const auto& c : cases)
    {
        const PngImage img = loadArtwork(c.name);
        ASSERT_TRUE(img.valid());
        ASSERT_EQ(img.height(), 2 * c.frameHeight) << c.name;
        double difference = 0;
        for (int y = 0; y < c.frameHeight; ++y)
            for (int x = 0; x < img.width(); ++x)
            {
                const Rgba a = img.at(x, y), b = img.at(x, y + c.frameHeight);
                // Luminance is weighted by alpha, so a transparent pixel counts as dark whatever
                // its colour.
                difference += std::fabs(a.luminance() * a.a - b.luminance() * b.a);
            }
        // Mean difference per pixel must exceed 0.01, so two nearly identical states fail.
        EXPECT_GT(difference / (img.width() * c.frameHeight), 0.01) << c.name;
    }
    // The lamp is brighter and redder when lit (frame 1) than when off (frame 0).
    const PngImage lamp = loadArtwork("Red");
    // The same 10 x 10 patch in each frame: row 11 in frame 0 and row 43 (11 + 32) in frame 1.
    const Rgba off = lamp.mean(11, 11, 10, 10), lit = lamp.mean(11, 43, 10, 10);
    EXPECT_GT(lit.r, off.r + 0.3);
    EXPECT_GT(lit.r, lit.g);
}

TEST(Artwork, PageBackgroundsCoverTheWholePage)
{
    for (const char* name : {"Brindlewave_V0030_Container", "Brindlewave_V0030_About"})
    {
        const PngImage img = loadArtwork(name);
        ASSERT_TRUE(img.valid()) << name;
        int translucent = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                translucent += img.at(x, y).a < 1.0;
        // Any pixel with alpha below 1 would let the host's window show through the page.
        EXPECT_EQ(translucent, 0) << name;
    }
}

// Captions and value fields draw black text without a background of their own, so wherever a
// page places one, its background bitmap must be light.
TEST(Artwork, BlackTextOfEveryPageSitsOnALightPanel)
{
    LayoutModel model;
    std::string error;
    ASSERT_TRUE(model.parse(Platform::pluginGuiLayoutResource(), error)) << error;
    int checked = 0;
    for (const char* page : {"Main", "MainR", "Options", "About"})
    {
        const Element* t = model.templateNamed(page);
        ASSERT_NE(t, nullptr);
        const PngImage background = loadArtwork(t->attributeOr("bitmap"));
        ASSERT_TRUE(background.valid()) << page;
        // Entry d holds the absolute origin of the latest view met at depth d. A view adds its own
        // offset to the origin one level up.
        int originX[4] = {0}, originY[4] = {0};
        for (const ResolvedView& v : model.resolve(page))
        {
            // Keeps the depth inside the four-entry origin arrays.
            ASSERT_LT(v.depth, 4);
            originX[v.depth] = originX[v.depth - 1] + v.x;
            originY[v.depth] = originY[v.depth - 1] + v.y;
            if ((v.className != "CTextLabel" && v.className != "CTextEdit") ||
                v.element->attributeOr("font-color") != "~ BlackCColor")
                continue;
            // Mean colour of the background under the view's whole rectangle, at its absolute
            // position.
            const Rgba under = background.mean(originX[v.depth], originY[v.depth], v.width, v.height);
            EXPECT_GT(under.luminance(), 0.7)
                << page << ": \"" << v.label << "\" at " << originX[v.depth] << "," << originY[v.depth];
            ++checked;
        }
    }
    // Black-text views per page: 9 on Main, 9 on MainR, 10 on Options and 1 on About, so no page's
    // labels go unchecked.
    EXPECT_EQ(checked, 9 + 9 + 10 + 1);
}
