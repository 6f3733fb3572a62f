#include "customknobview.h"

namespace VSTGUI
{

CustomKnobView::CustomKnobView(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                               CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset)
{
}

void CustomKnobView::receiveMessage(KnobViewMessage* message)
{
    if (!message)
        return;
    if (message->kind == KnobViewMessage::kQuery && message->queryText == "Hello There!")
    {
        message->replyText = "I'm Here!!";
        message->sender = this;
    }
    messageQueue.enqueue(*message);
}

void CustomKnobView::refreshView()
{
    KnobViewMessage message;
    while (messageQueue.tryDequeue(message))
        if (message.kind == KnobViewMessage::kSetAlpha)
            setAlphaValue(static_cast<float>(message.value));
    invalid();
}

} // namespace VSTGUI
