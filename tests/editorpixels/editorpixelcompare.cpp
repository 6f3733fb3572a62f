// editor_pixel_compare WINDOWS_DIR OUT_DIR: draws each compared page of the editor offscreen with
// cairo, and holds it against the Windows drawing of the same page (WINDOWS_DIR/NAME.png, from
// editor_pages_render under Wine) with the rule below. Writes OUT_DIR/linux-NAME.png and
// OUT_DIR/side-by-side-NAME.png (Windows left, Linux right) for every page and
// OUT_DIR/difference-NAME.png for a page that fails; exits non-zero when any page fails.
#include "editorpages.h"
#include "pixelcomparison.h"

#include "vstgui/lib/controls/cparamdisplay.h"
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/controls/ctextbutton.h"
#include "vstgui/lib/platform/offscreen.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace EditorPixels;

namespace
{

// The numbers come from measuring the eight pictures of both platforms, and those of a faulty
// build whose rounded shapes come out as skewed polygons (Direct2D arc segments under Wine).
// Outside text the correct drawings differ only where the rasterisers shade edges differently;
// the range test (pixelcomparison.h) absorbs that but for at most 30 pixels a page (0.006 %),
// while the faulty outlines leave 126 to 707 pixels a page (0.024 % to 0.09 %); the limit sits
// between, at 0.012 %. Others measured on the Windows pictures: the on/off lamp painted out
// leaves 698 pixels, a knob moved 3 pixels 595, the menus' grey turned blue-grey by 32 levels 9810,
// an 11 x 21 block 217.
// Text boxes hold DejaVu Sans Condensed on Linux and Tahoma on Windows: their ink differs by at
// most 0.022; a skewed outline through a menu's text gives 0.037, a missing caption 0.12 or more.
constexpr PixelRule kRule{24, 1, 0.00012, 0.03};
// Text boxes stop short of a control's outline, which belongs to the pixel rule.
constexpr double kTextInset = 2.;

std::vector<Box> textBoxes(VSTGUI::CFrame* frame)
{
    std::vector<VSTGUI::CView*> views;
    frame->getChildViewsOfType<VSTGUI::CView>(views, true);
    std::vector<Box> boxes;
    for (auto* view : views)
    {
        if (!dynamic_cast<VSTGUI::CParamDisplay*>(view) && !dynamic_cast<VSTGUI::CSegmentButton*>(view) &&
            !dynamic_cast<VSTGUI::CTextButton*>(view))
            continue;
        bool shown = true;
        for (VSTGUI::CView* v = view; v && v != frame && shown; v = v->getParentView())
            shown = v->isVisible();
        if (!shown)
            continue;
        VSTGUI::CRect r = view->getViewSize();
        r.inset(kTextInset, kTextInset);
        VSTGUI::CPoint topLeft = r.getTopLeft(), bottomRight = r.getBottomRight();
        view->localToFrame(topLeft);
        view->localToFrame(bottomRight);
        boxes.push_back({static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                         static_cast<int>(std::ceil(bottomRight.x)),
                         static_cast<int>(std::ceil(bottomRight.y))});
    }
    return boxes;
}

// The part of the window the editor covers whole: at a zoom such as 1.25 the last column is only
// partly covered, and the backends fill such a column differently.
Box coveredArea(VSTGUI::CFrame* frame)
{
    double right = 0, bottom = 0;
    std::vector<VSTGUI::CView*> children;
    frame->getChildViewsOfType<VSTGUI::CView>(children, false);
    for (auto* child : children)
    {
        VSTGUI::CPoint corner = child->getViewSize().getBottomRight();
        child->localToFrame(corner);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    return {0, 0, static_cast<int>(std::floor(right)), static_cast<int>(std::floor(bottom))};
}

bool readPNG(const std::string& path, Image& image)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok)
    {
        cairo_surface_flush(surface);
        const cairo_format_t format = cairo_image_surface_get_format(surface);
        image.width = cairo_image_surface_get_width(surface);
        image.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y)
        {
            std::memcpy(&image.pixels[static_cast<size_t>(y) * image.width],
                        data + static_cast<size_t>(y) * stride, static_cast<size_t>(image.width) * 4);
            if (format == CAIRO_FORMAT_RGB24)
                for (int x = 0; x < image.width; ++x)
                    image.pixels[static_cast<size_t>(y) * image.width + x] |= 0xFF000000u;
        }
    }
    cairo_surface_destroy(surface);
    return ok && !image.pixels.empty();
}

bool writePNG(const std::string& path, const Image& image)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride,
                    &image.pixels[static_cast<size_t>(y) * image.width],
                    static_cast<size_t>(image.width) * 4);
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: editor_pixel_compare WINDOWS_DIR OUT_DIR\n");
        return 2;
    }
    const std::string windowsDir = argv[1], outDir = argv[2];
    std::printf("rule: %s\n", describeRule(kRule).c_str());
    int failures = 0;
    for (const auto& shot : comparedPages())
    {
        const std::string linuxPath = outDir + "/linux-" + shot.name + ".png";
        std::vector<Box> boxes;
        Box covered{};
        std::string error;
        const bool drawn = drawPage(
            shot,
            [&](VSTGUI::CFrame* frame)
            {
                boxes = textBoxes(frame);
                covered = coveredArea(frame);
                return VSTGUI::Offscreen::writePNG(frame, linuxPath.c_str());
            },
            error);
        Image linuxImage, windowsImage;
        if (!drawn || !readPNG(linuxPath, linuxImage))
        {
            std::printf("FAIL %s: the Linux drawing: %s\n", shot.name.c_str(),
                        drawn ? "unreadable" : error.c_str());
            ++failures;
            continue;
        }
        const std::string windowsPath = windowsDir + "/" + shot.name + ".png";
        if (!readPNG(windowsPath, windowsImage))
        {
            std::printf("FAIL %s: no readable Windows drawing %s\n", shot.name.c_str(), windowsPath.c_str());
            ++failures;
            continue;
        }
        const PixelComparison result = comparePixels(linuxImage, windowsImage, covered, boxes, kRule);
        const bool passed = result.passes(kRule);
        failures += passed ? 0 : 1;
        if (!result.sameSize)
            std::printf("FAIL %s: Linux %d x %d, Windows %d x %d pixels\n", shot.name.c_str(),
                        linuxImage.width, linuxImage.height, windowsImage.width, windowsImage.height);
        else
        {
            const BoxResult* worst = result.worstBox();
            std::printf("%s %s (%d x %d): outside text %ld of %ld pixels differ (%.3f %%); %zu text boxes, "
                        "largest ink difference %.3f (Linux %.3f, Windows %.3f at %d,%d %dx%d)\n",
                        passed ? "PASS" : "FAIL", shot.name.c_str(), linuxImage.width, linuxImage.height,
                        result.outsideDiffering, result.outsidePixels, result.outsideShare() * 100.,
                        result.boxes.size(), worst ? std::abs(worst->referenceInk - worst->otherInk) : 0.,
                        worst ? worst->referenceInk : 0., worst ? worst->otherInk : 0.,
                        worst ? worst->box.left : 0, worst ? worst->box.top : 0,
                        worst ? worst->box.right - worst->box.left : 0,
                        worst ? worst->box.bottom - worst->box.top : 0);
        }
        writePNG(outDir + "/side-by-side-" + shot.name + ".png", sideBySide(windowsImage, linuxImage));
        if (!passed)
        {
            const std::string diffPath = outDir + "/difference-" + shot.name + ".png";
            writePNG(diffPath, differenceImage(linuxImage, windowsImage, covered, result, kRule));
            std::printf("     difference image: %s\n", diffPath.c_str());
        }
    }
    std::printf("%s: %d of %zu pages break the rule\n", failures ? "FAIL" : "PASS", failures,
                comparedPages().size());
    return failures ? 1 : 0;
}
