/*
 * Menu entry holding a UTF-8 title and a bit set of flags. A null title becomes an empty string,
 * both in the constructor and in setTitle. The setters change one bit each and leave the other
 * bits as they are.
 */
#pragma once
#include "../cstring.h"
#include <string>

namespace VSTGUI
{

// One entry of an option menu. A title of "-" makes a separator.
class CMenuItem : public CBaseObject
{
  public:
    enum Flags
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 1,
        kSeparator = 1 << 3,
        kTitle = 1 << 4
    };

    explicit CMenuItem(UTF8StringPtr title, int32_t flags = kNoFlags)
        : title(title ? title : ""), flags(flags)
    {
        // Only the constructor checks for "-": a later setTitle("-") does not add kSeparator, and
        // a separator keeps the flag after its title changes.
        if (this->title == "-")
            this->flags |= kSeparator;
    }
    const UTF8String& getTitle() const { return title; }
    void setTitle(UTF8StringPtr t) { title = t ? t : ""; }
    bool isEnabled() const { return !(flags & kDisabled); }
    void setEnabled(bool state) { state ? flags &= ~kDisabled : flags |= kDisabled; }
    bool isChecked() const { return (flags & kChecked) != 0; }
    void setChecked(bool state) { state ? flags |= kChecked : flags &= ~kChecked; }
    bool isSeparator() const { return (flags & kSeparator) != 0; }
    bool isTitle() const { return (flags & kTitle) != 0; }

  private:
    UTF8String title;
    int32_t flags;
};

} // namespace VSTGUI
