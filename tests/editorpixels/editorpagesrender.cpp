// editor_pages_render OUT_DIR: draws the editor's pages offscreen (comparedPages()) into
// OUT_DIR/NAME.png, all in this one process. Under Wine it gives the Windows side of the
// pixel comparison; editor_pixel_compare draws the Linux side itself.
#include "editorpages.h"

#include "vstgui/lib/platform/offscreen.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: editor_pages_render OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
#if defined(_WIN32)
    const char* separator = "\\";
#else
    const char* separator = "/";
#endif
    int failures = 0;
    for (const auto& shot : EditorPixels::comparedPages())
    {
        const std::string path = dir + separator + shot.name + ".png";
        std::string error;
        const bool drawn = EditorPixels::drawPage(
            shot, [&](VSTGUI::CFrame* frame) { return VSTGUI::Offscreen::writePNG(frame, path.c_str()); },
            error);
        if (drawn)
            std::printf("%s\n", path.c_str());
        else
        {
            std::fprintf(stderr, "editor_pages_render: %s: %s\n", shot.name.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
