#pragma once
// A label whose text the plug-in side sets at run time.
#include "guiinterfaces.h"
#include "vstgui/lib/controls/ctextlabel.h"

namespace VSTGUI
{

class CustomTextLabel : public CTextLabel, public ICustomView
{
  public:
    explicit CustomTextLabel(const CRect& size);

    // [main thread] kind 1 sets the text; other kinds are ignored.
    void receiveMessage(const ViewMessage* message) override;
    void refreshView() override { invalid(); }
    void pushValue(double /*value*/) override {}
    void draw(CDrawContext* context) override;

    void setAlignment(int32_t value) { alignment = value; }
    int32_t getAlignment() const { return alignment; }

  private:
    int32_t alignment = kCenterText;
};

} // namespace VSTGUI
