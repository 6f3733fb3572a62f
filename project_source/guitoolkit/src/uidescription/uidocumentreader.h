#pragma once
// Internal: reads a layout document's XML into a tree of UINode, through the platform's XML reader.
#include "uinode.h"
#include <string>
#include <string_view>

namespace VSTGUI
{

class UIDocumentReader
{
  public:
    // Deeper nesting than this is refused rather than risking the stack on hostile input; the view
    // builder keeps the same bound for chains of placed templates.
    static constexpr int kMaxDepth = 200;

    // [main thread] Fills root with the document's root element; false when the text is not
    // well-formed XML or nests too deeply (root is then incomplete and must be dropped).
    static bool read(std::string_view xml, UINode& root);
};

} // namespace VSTGUI
