#include "customtextlabel.h"

namespace VSTGUI
{

CustomTextLabel::CustomTextLabel(const CRect& size) : CTextLabel(size, nullptr, nullptr, 0) {}

void CustomTextLabel::receiveMessage(const ViewMessage* message)
{
    if (message && message->messageKind == 1)
        setText(message->labelText);
}

void CustomTextLabel::draw(CDrawContext* context)
{
    // Codes outside the three alignments would reach the drawing code unchecked.
    if (alignment >= kLeftText && alignment <= kRightText)
        setHoriAlign(static_cast<CHoriTxtAlign>(alignment));
    CTextLabel::draw(context);
}

} // namespace VSTGUI
