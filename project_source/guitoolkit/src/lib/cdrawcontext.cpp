/*
 * Keeps the drawing state (clip rectangle, font and transform) and a stack of saved copies. The
 * clip is stored in device coordinates, bounded by the surface, and mapped back through the
 * inverse transform when read. A Transform object adds a transform for its lifetime and puts the
 * previous one back when destroyed.
 */
#include "vstgui/lib/cdrawcontext.h"

namespace VSTGUI
{

CDrawContext::CDrawContext(const CRect& surfaceRect) : surfaceRect(surfaceRect)
{
    state.clipRect = surfaceRect;
}

void CDrawContext::setFont(const CFontDesc* font, CCoord size, int32_t style)
{
    // A null font leaves the current font unchanged; a size of 0 or less, or a negative style,
    // keeps the font's own value.
    if (!font)
        return;
    state.font = *font;
    if (size > 0)
        state.font.setSize(size);
    if (style >= 0)
        state.font.setStyle(style);
}

void CDrawContext::setClipRect(const CRect& clip)
{
    CRect device(clip);
    state.transform.transform(device);
    // Example: under a 2x scale, a clip of 0,0,10,10 becomes 0,0,20,20 before being cut to the
    // surface.
    state.clipRect = device.bound(surfaceRect);
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    clip = state.clipRect;
    state.transform.inverse().transform(clip);
    return clip;
}

void CDrawContext::saveGlobalState()
{
    stateStack.push_back(state);
}

void CDrawContext::restoreGlobalState()
{
    // A restore without a matching save is ignored.
    if (stateStack.empty())
        return;
    state = stateStack.back();
    stateStack.pop_back();
}

CDrawContext::Transform::Transform(CDrawContext& context, const CGraphicsTransform& t)
    : context(context), saved(context.state.transform)
{
    context.state.transform = context.state.transform * t;
}

CDrawContext::Transform::~Transform()
{
    context.state.transform = saved;
}

} // namespace VSTGUI
