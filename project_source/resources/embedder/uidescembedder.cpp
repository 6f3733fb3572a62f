// Build-time tool: turns the committed layout template into the final layout description with
// the artwork embedded, and into a C++ source that carries the final description's bytes.
// Usage: uidesc_embedder <template.uidesc> <artwork folder> <out.uidesc> <out.cpp>

#include "bitmapembedder.h"
#include "sourcewriter.h"

#include <glib.h>

#include <cstdio>
#include <string>

namespace
{
bool readFile(const std::string& path, std::string& contents)
{
    gchar* bytes = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(path.c_str(), &bytes, &size, nullptr))
        return false;
    contents.assign(bytes, size);
    g_free(bytes);
    return true;
}

bool writeFile(const std::string& path, const std::string& contents)
{
    return g_file_set_contents(path.c_str(), contents.data(), static_cast<gssize>(contents.size()), nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: %s <template.uidesc> <artwork folder> <out.uidesc> <out.cpp>\n",
                     argv[0]);
        return 2;
    }
    std::string templ;
    if (!readFile(argv[1], templ))
    {
        std::fprintf(stderr, "uidesc_embedder: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string finalDescription, error;
    if (!BitmapEmbedder(argv[2]).embed(templ, finalDescription, error))
    {
        std::fprintf(stderr, "uidesc_embedder: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string source = SourceWriter::cppSource(finalDescription, "LayoutData", "pluginGuiUidesc");
    if (!writeFile(argv[3], finalDescription) || !writeFile(argv[4], source))
    {
        std::fprintf(stderr, "uidesc_embedder: cannot write %s or %s\n", argv[3], argv[4]);
        return 1;
    }
    return 0;
}
