/*
 * Rebuilds the menu from kind-0 messages, filling texts the message lacks with separators. It
 * tracks the last real entry so that valueChanged can turn a separator pick into that entry before
 * the listener is told.
 */
#include "customoptionmenu.h"

#include <algorithm>

namespace VSTGUI
{
namespace
{
const char* const kSeparatorText = "-----";
}

CustomOptionMenu::CustomOptionMenu(const CRect& size, IControlListener* listener, int32_t tag)
    : COptionMenu(size, listener, tag, nullptr, nullptr, 0)
{
    setNbItemsPerColumn(8);
}

void CustomOptionMenu::receiveMessage(const ViewMessage* message)
{
    if (!message || message->messageKind != 0)
        return;
    removeAllEntry();
    // Example: three texts with a count of 5 give entries 0 to 2 from the texts and entries 3 and
    // 4 as separators. The count is capped at the larger of the text count and kMaxEntries.
    const auto count = std::min<uint64_t>(message->menuEntryCount,
                                          std::max<uint64_t>(message->menuEntries.size(), kMaxEntries));
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::string& text = i < message->menuEntries.size() ? message->menuEntries[i] : kSeparatorText;
        addEntry(text.c_str(), static_cast<int32_t>(i));
        if (text != kSeparatorText)
            fallbackIndex = static_cast<int32_t>(i);
    }
}

void CustomOptionMenu::valueChanged()
{
    CMenuItem* item = getEntry(static_cast<int32_t>(getValue()));
    if (item && item->getTitle() == kSeparatorText)
    {
        setValue(static_cast<float>(fallbackIndex));
        setDirty();
    }
    COptionMenu::valueChanged();
}

} // namespace VSTGUI
