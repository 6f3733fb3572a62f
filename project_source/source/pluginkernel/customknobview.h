#pragma once
// A film-strip knob the plug-in side can address: it answers a presence query at once and applies
// queued opacity changes on the editor's thread.
#include "guiinterfaces.h"
#include "lockfreequeue.h"
#include "vstgui/lib/controls/cknob.h"

#include <string>

namespace VSTGUI
{

class CustomKnobView;

// A message for a CustomKnobView.
struct KnobViewMessage
{
    enum Kind : int32_t
    {
        kSetAlpha = 2, // set the opacity to `value`
        kQuery = 3     // presence query: "Hello There!" is answered with "I'm Here!!"
    };

    int32_t kind = 0;
    // Carried for the sender; no view interprets them.
    bool flagA = false;
    bool flagB = false;
    double value = 0.0;
    std::string queryText;
    std::string replyText;
    CustomKnobView* sender = nullptr; // the view that answered a query
};

class CustomKnobView : public CAnimKnob, public ICustomView
{
  public:
    CustomKnobView(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                   CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));

    // [producer thread: the plug-in side] answers a presence query in `message` itself, then
    // queues a copy for refreshView.
    void receiveMessage(KnobViewMessage* message);
    using ICustomView::receiveMessage;
    // [main thread] applies the queued messages in order.
    void refreshView() override;
    void pushValue(double /*value*/) override {}

  private:
    LockFreeQueue<KnobViewMessage> messageQueue;
};

} // namespace VSTGUI
