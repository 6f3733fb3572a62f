#pragma once
// Internal: a layout document read once per process. Every UIDescription made from the same bytes
// shares it while one of them lives (a session's open editors all show the same layout): the node
// tree and the bitmaps decoded from it, which the descriptions and their views only read. The last
// holder frees it, bytes and bitmaps included. Like the views, it is used on the GUI thread.
#include "uinode.h"
#include "vstgui/lib/cbitmap.h"
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace VSTGUI
{

class UIParsedDocument
{
  public:
    // [main thread] the document read from these bytes: the one a living description already holds,
    // or a fresh one; nullptr when the bytes are not well-formed XML (nothing is kept then).
    static std::shared_ptr<const UIParsedDocument> read(std::string_view bytes);
    // [main thread] how many documents are alive in the process
    static size_t liveDocuments();

    const UINode& root() const { return document; }
    // [main thread] the PNG embedded in a <bitmap> node of this document (its first
    // <data encoding="base64"> child), decoded on first use; nullptr when there is none or it is not
    // a readable PNG.
    SharedPointer<CBitmap> embeddedBitmap(const UINode& bitmapNode) const;

    UIParsedDocument(const UIParsedDocument&) = delete;
    UIParsedDocument& operator=(const UIParsedDocument&) = delete;

  private:
    explicit UIParsedDocument(std::string_view bytes) : bytes(bytes) {}

    struct Decoded
    {
        SharedPointer<CBitmap> bitmap;
    };

    const std::string bytes; // the key the process-wide table finds this document by
    UINode document;
    mutable std::mutex decodedLock;
    mutable std::map<const UINode*, Decoded> decoded;
};

} // namespace VSTGUI
