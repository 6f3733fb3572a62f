/*
 * Checks what the toolkit paints into an offscreen frame by reading back single pixels: container
 * background styles and transparency, film-strip controls choosing the frame that matches their
 * value, zoom scaling both drawing and mouse input, and text, segment highlights and a PNG
 * screenshot. twoFrameStrip loads a small two-frame bitmap from a fixture description for the
 * film-strip test. The last test shows that changing a colour only marks a view as dirty, and that
 * the frame's idle is what repaints it.
 */
#include "toolkittesthelpers.h"

using namespace VSTGUI;
using namespace ToolkitTest;

namespace
{

// Uses EXPECT rather than ASSERT because googletest's fatal assertions can only appear in
// functions returning void; if parsing fails, the missing bitmap is caught by the caller's
// ASSERT_TRUE.
SharedPointer<CBitmap> twoFrameStrip()
{
    // 4 × 8: the top 4 × 4 frame red, the bottom one green (the fixture's "Strip").
    const std::string xml = readFile(fixturePath("small.uidesc"));
    auto desc = owned(new UIDescription(xml.data(), xml.size()));
    EXPECT_TRUE(desc->parse());
    return desc->getBitmap("Strip");
}

} // namespace

TEST(Drawing, ContainerBackgroundStylesFillAndStroke)
{
    OffscreenFrame frame(60, 20);
    // With a transparent frame, pixels no view paints keep alpha 0, which is what the stroked
    // style's "none" inside is compared with.
    frame->setTransparency(true);
    struct Case
    {
        CDrawStyle style;
        CColor inside;
        CColor edge;
    };
    const CColor none(0, 0, 0, 0);
    const std::vector<Case> cases = {
        {kDrawFilledAndStroked, kRedCColor, kRedCColor},
        {kDrawFilled, kRedCColor, kRedCColor},
        {kDrawStroked, none, kRedCColor},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Three 20-pixel containers side by side, one per style; pixel x + 10 is the middle of
        // each and pixel x its left edge.
        auto* c = new CViewContainer(CRect(i * 20, 0, i * 20 + 20, 20));
        c->setBackgroundColor(kRedCColor);
        c->setBackgroundColorDrawStyle(cases[i].style);
        frame->addView(c);
    }
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const int x = static_cast<int>(i * 20);
        EXPECT_TRUE(colorNear(frame.pixel(x + 10, 10), cases[i].inside)) << "style " << i;
        EXPECT_TRUE(colorNear(frame.pixel(x, 10), cases[i].edge)) << "style " << i;
    }
    // Covers all three containers, yet the pixel still reads red, so its blue background was not
    // painted.
    auto* transparent = new CViewContainer(CRect(0, 0, 60, 20));
    transparent->setBackgroundColor(kBlueCColor);
    transparent->setTransparency(true);
    frame->addView(transparent);
    EXPECT_TRUE(colorNear(frame.pixel(10, 10), kRedCColor)) << "a transparent container shows what is below";
}

TEST(Drawing, FilmStripControlsDrawTheFrameOfTheirValue)
{
    auto strip = twoFrameStrip();
    ASSERT_TRUE(strip);
    OffscreenFrame frame(40, 10);
    // Each 4 × 4 control shows one of the strip's two 4-pixel frames; the knob maps 0 to the red
    // frame and 1 to the green one.
    auto* knob = new CAnimKnob(CRect(0, 0, 4, 4), nullptr, 0, 2, 4, strip);
    auto* button = new COnOffButton(CRect(10, 0, 14, 4), nullptr, 1, strip);
    auto* inverse = new CAnimKnob(CRect(20, 0, 24, 4), nullptr, 2, 2, 4, strip);
    // The inverse knob shows the opposite frame, green at 0 and red at 1.
    inverse->setInverseBitmap(true);
    frame->addView(knob);
    frame->addView(button);
    frame->addView(inverse);
    struct Case
    {
        float value;
        CColor knob;
        CColor button;
        CColor inverse;
    };
    const std::vector<Case> cases = {
        {0.f, kRedCColor, kRedCColor, kGreenCColor},
        {0.4f, kRedCColor, kRedCColor, kRedCColor}, // 1.6 and 2.4 pixels round down to frame 0
        {1.f, kGreenCColor, kGreenCColor, kRedCColor},
    };
    for (const auto& c : cases)
    {
        for (CControl* ctl : std::vector<CControl*>{knob, button, inverse})
        {
            ctl->setValue(c.value);
            // Marks the control for repainting so that the pixel read below sees the new frame.
            ctl->invalid();
        }
        EXPECT_TRUE(colorNear(frame.pixel(2, 2), c.knob)) << c.value;
        EXPECT_TRUE(colorNear(frame.pixel(12, 2), c.button)) << c.value;
        EXPECT_TRUE(colorNear(frame.pixel(22, 2), c.inverse)) << c.value;
    }
}

TEST(Drawing, ZoomScalesTheWholeFrameAndMouseInput)
{
    OffscreenFrame frame(40, 40);
    auto* box = new CViewContainer(CRect(5, 5, 10, 10));
    box->setBackgroundColor(kGreenCColor);
    auto* button = new COnOffButton(CRect(10, 10, 20, 20));
    frame->addView(box);
    frame->addView(button);
    // At zoom 2 the box at 5..10 covers window pixels 10..20, which the next three checks probe
    // inside and just outside.
    frame->setZoom(2.0);
    EXPECT_DOUBLE_EQ(frame->getZoom(), 2.0);
    EXPECT_TRUE(colorNear(frame.pixel(11, 11), kGreenCColor));
    EXPECT_TRUE(colorNear(frame.pixel(19, 19), kGreenCColor));
    EXPECT_FALSE(colorNear(frame.pixel(21, 21), kGreenCColor));
    frame.click(30, 30); // window pixel 30 is local 15: inside the button
    EXPECT_FLOAT_EQ(button->getValue(), 1.f);
    // 45 / 2 = 22.5 is past the button's right edge at 20; a hit would have toggled the value back
    // to 0.
    frame.click(45, 45); // local 22.5: outside
    EXPECT_FLOAT_EQ(button->getValue(), 1.f);
}

TEST(Drawing, LabelsAndSegmentButtonsPaintTextAndWriteAScreenshot)
{
    OffscreenFrame frame(200, 60);
    auto* label = new CTextLabel(CRect(0, 0, 200, 30), "Brindlewave");
    label->setFont(kNormalFontVeryBig);
    label->setFontColor(kBlackCColor);
    label->setBackColor(kWhiteCColor);
    label->setStyle(kNoFrame);
    frame->addView(label);
    auto* seg = new CSegmentButton(CRect(0, 30, 200, 60));
    for (const char* n : {"Left", "Right"})
    {
        CSegmentButton::Segment s;
        s.name = n;
        seg->addSegment(s);
    }
    seg->setGradientHighlighted(owned(CGradient::create(0, 1, kBlueCColor, kBlueCColor)));
    seg->setSelectedSegment(1);
    frame->addView(seg);
    // The screenshot is written before any pixel is read and is checked again at the end of the
    // test.
    ASSERT_TRUE(Offscreen::writePNG(frame.get(), artifactPath("toolkit_drawing.png").c_str()));
    // Some dark text pixels in the middle of the label, none at its edge.
    int dark = 0;
    // Counts pixels whose red channel is below 100 in the label's middle, where the black text
    // should be.
    for (int x = 40; x < 160; ++x)
        for (int y = 5; y < 25; ++y)
            if (frame.pixel(x, y).red < 100)
                ++dark;
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(colorNear(frame.pixel(2, 2), kWhiteCColor));
    EXPECT_TRUE(colorNear(frame.pixel(190, 50), kBlueCColor)) << "the selected segment is highlighted";
    EXPECT_FALSE(colorNear(frame.pixel(10, 50), kBlueCColor));
    auto png = readFile(artifactPath("toolkit_drawing.png"));
    ASSERT_GT(png.size(), 8u);
    // Bytes 1 to 3 of every PNG signature spell "PNG".
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Drawing, OnlyInvalidatedAreasAreRepainted)
{
    OffscreenFrame frame(20, 10);
    auto* left = new CViewContainer(CRect(0, 0, 10, 10));
    left->setBackgroundColor(kRedCColor);
    auto* right = new CViewContainer(CRect(10, 0, 20, 10));
    right->setBackgroundColor(kRedCColor);
    frame->addView(left);
    frame->addView(right);
    // Paints everything once, so both halves start out red.
    ASSERT_TRUE(Offscreen::redraw(frame.get()));
    // Colour changes mark views dirty; only the frame's idle turns that into repaints.
    right->setBackgroundColor(kBlueCColor);
    // Straight after the colour change the pixel is still red, because nothing has been repainted
    // yet.
    EXPECT_TRUE(colorNear(frame.pixel(15, 5), kRedCColor));
    frame->idle();
    EXPECT_TRUE(colorNear(frame.pixel(15, 5), kBlueCColor));
    EXPECT_TRUE(colorNear(frame.pixel(5, 5), kRedCColor));
}
