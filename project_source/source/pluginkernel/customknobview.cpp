/*
 * Answers presence queries on the producer's thread by writing the reply into the caller's own
 * message. Every message is then handed to the main thread through a lock-free queue, which
 * refreshView drains.
 */
#include "customknobview.h"

#include <algorithm>
#include <cmath>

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
    // The copy is queued whether or not it was a query, so queries also pass through refreshView,
    // which skips them.
    messageQueue.enqueue(*message);
}

void CustomKnobView::refreshView()
{
    KnobViewMessage message;
    while (messageQueue.tryDequeue(message))
        // An opacity that is not a number would reach the drawing code; such a message is dropped.
        if (message.kind == KnobViewMessage::kSetAlpha && std::isfinite(message.value))
            setAlphaValue(static_cast<float>(std::clamp(message.value, 0.0, 1.0)));
    // Redraws even when the queue was empty.
    invalid();
}

} // namespace VSTGUI
