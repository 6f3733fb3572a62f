#pragma once
// An option menu whose entries the plug-in side sets at run time; a separator entry ("-----")
// cannot be chosen: picking one selects the last real entry instead.
#include "guiinterfaces.h"
#include "vstgui/lib/controls/coptionmenu.h"

namespace VSTGUI
{

class CustomOptionMenu : public COptionMenu, public ICustomView
{
  public:
    // Padding entries a message may ask for beyond its texts: a corrupt count must not fill memory.
    static constexpr uint32_t kMaxEntries = 4096;

    CustomOptionMenu(const CRect& size, IControlListener* listener, int32_t tag);

    // [main thread] kind 0 replaces the entries; other kinds are ignored.
    void receiveMessage(const ViewMessage* message) override;
    void refreshView() override { invalid(); }
    void pushValue(double /*value*/) override {}
    // [main thread] a user pick of a separator becomes the fallback entry before the listener hears it.
    void valueChanged() override;

    int32_t getFallbackIndex() const { return fallbackIndex; }

  private:
    int32_t fallbackIndex = 0;
};

} // namespace VSTGUI
