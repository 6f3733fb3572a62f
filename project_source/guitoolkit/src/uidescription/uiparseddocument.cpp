/*
 * Keeps one parsed document per distinct byte content. A process-wide table maps a view of each
 * document's own copy of its bytes to a weak_ptr. read() returns a document that is still alive;
 * otherwise it parses a fresh one and registers it. The custom deleter removes the entry only when
 * that entry has expired. embeddedBitmap decodes a bitmap node's PNG once and caches the result
 * per node, failures included.
 */
#include "uiparseddocument.h"
#include "../platform/platformbase64.h"
#include "uidocumentreader.h"
#include <string_view>
#include <vector>

namespace VSTGUI
{
namespace
{

// The documents alive, by their bytes. It holds no document: each one leaves it when its last holder
// lets it go.
struct LiveDocuments
{
    std::mutex lock;
    std::map<std::string_view, std::weak_ptr<const UIParsedDocument>> byBytes;
};

LiveDocuments& documentTable()
{
    static LiveDocuments live;
    return live;
}

} // namespace

std::shared_ptr<const UIParsedDocument> UIParsedDocument::read(std::string_view bytes)
{
    LiveDocuments& live = documentTable();
    {
        std::lock_guard<std::mutex> guard(live.lock);
        // The lock is released before parsing, so two readers of the same bytes may both parse;
        // the later registration replaces the earlier one.
        auto it = live.byBytes.find(bytes);
        if (it != live.byBytes.end())
            if (auto shared = it->second.lock())
                return shared;
    }

    // The document copies the bytes, so the table key never points into the caller's buffer.
    std::unique_ptr<UIParsedDocument> fresh(new UIParsedDocument(bytes));
    // On failure, the unique_ptr frees the document, and nothing has been registered.
    if (!UIDocumentReader::read(fresh->bytes, fresh->document))
        return nullptr;
    const UIParsedDocument* key = fresh.get();
    std::shared_ptr<const UIParsedDocument> shared(
        fresh.release(),
        [](const UIParsedDocument* document)
        {
            LiveDocuments& table = documentTable();
            {
                std::lock_guard<std::mutex> guard(table.lock);
                auto it = table.byBytes.find(std::string_view(document->bytes));
                // A newer document for the same bytes stays.
                if (it != table.byBytes.end() && it->second.expired())
                    table.byBytes.erase(it);
            }
            delete document;
        });
    // The key views the bytes of the document it finds, so an entry is replaced whole.
    std::lock_guard<std::mutex> guard(live.lock);
    // An entry for these bytes may still exist, either expired or from a parse that raced this
    // one, and emplace on its own would leave that entry in place.
    live.byBytes.erase(std::string_view(key->bytes));
    live.byBytes.emplace(std::string_view(key->bytes), shared);
    return shared;
}

size_t UIParsedDocument::liveDocuments()
{
    LiveDocuments& live = documentTable();
    std::lock_guard<std::mutex> guard(live.lock);
    return live.byBytes.size();
}

SharedPointer<CBitmap> UIParsedDocument::embeddedBitmap(const UINode& bitmapNode) const
{
    std::lock_guard<std::mutex> guard(decodedLock);
    auto found = decoded.find(&bitmapNode);
    if (found != decoded.end())
        return found->second.bitmap;
    // The entry is created before decoding, so a node with no usable data is cached as nullptr and
    // is not searched again.
    Decoded& entry = decoded[&bitmapNode];
    for (const auto& child : bitmapNode.children)
    {
        const std::string* encoding = child->attributes->getAttributeValue("encoding");
        // Only the first child that is <data encoding="base64"> is used; the break follows even
        // when decoding fails.
        if (child->name != "data" || !encoding || *encoding != "base64")
            continue;
        std::vector<uint8_t> png;
        if (platformDecodeBase64(child->text, png))
            entry.bitmap = owned(CBitmap::createFromPNG(png.data(), png.size()));
        break;
    }
    return entry.bitmap;
}

} // namespace VSTGUI
