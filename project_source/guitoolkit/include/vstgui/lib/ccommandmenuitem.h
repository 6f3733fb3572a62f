#pragma once
#include "controls/cmenuitem.h"

namespace VSTGUI
{

// A menu entry that names a command (category and name) for a command target.
class CCommandMenuItem : public CMenuItem
{
  public:
    CCommandMenuItem(UTF8StringPtr title, UTF8StringPtr category = nullptr, UTF8StringPtr name = nullptr)
        : CMenuItem(title), commandCategory(category), commandName(name)
    {
    }
    const UTF8String& getCommandCategory() const { return commandCategory; }
    const UTF8String& getCommandName() const { return commandName; }

  private:
    UTF8String commandCategory;
    UTF8String commandName;
};

// Validates and runs command menu entries.
class ICommandMenuItemTarget
{
  public:
    virtual ~ICommandMenuItemTarget() = default;
    // [main thread] may enable, check or rename the entry before it is shown.
    virtual bool validateCommandMenuItem(CCommandMenuItem* item) = 0;
    // [main thread] the user chose the entry.
    virtual bool onCommandMenuItemSelected(CCommandMenuItem* item) = 0;
};

} // namespace VSTGUI
