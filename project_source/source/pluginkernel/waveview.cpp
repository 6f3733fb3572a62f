/*
 * Keeps one level per pixel column in a ring. pushValue queues values on the producer thread,
 * refreshView drains them into the ring on the main thread, and draw walks the ring newest first
 * as bars about the middle line. writeIndex names the slot the next column goes into.
 */
#include "waveview.h"
#include "vstgui/lib/cdrawcontext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

// A width of 300.7 gives 300 columns, and a negative width gives none.
WaveView::WaveView(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag),
      history(static_cast<size_t>(std::clamp<CCoord>(size.getWidth(), 0., kMaxHistory)), 0.0)
{
}

void WaveView::pushValue(double value)
{
    valueQueue.push(value);
}

void WaveView::refreshView()
{
    double value = 0.0;
    if (valueQueue.pop(value))
    {
        // A value that is not a number would make the column's lines unusable for the drawing code.
        auto usable = [](double v) { return std::isfinite(v) ? v : 0.0; };
        double largest = usable(value);
        while (valueQueue.pop(value))
            largest = std::max(largest, usable(value));
        // A view built without width has nowhere to keep a column.
        if (!history.empty())
        {
            // The absolute value of the signed largest is kept, so the values -0.9 and 0.2 give a
            // column of 0.2.
            history[writeIndex] = static_cast<float>(std::fabs(largest));
            // With 300 columns, writeIndex 299 wraps to 0.
            if (++writeIndex > history.size() - 1)
                writeIndex = 0;
        }
    }
    // Asks for a redraw on every refresh, even when no value arrived.
    invalid();
}

double WaveView::historyAt(size_t age) const
{
    if (age >= history.size())
        return 0.0;
    const size_t n = history.size();
    // The newest column sits just before writeIndex: with 300 columns and writeIndex 0, age 0
    // reads slot 299.
    return history[(writeIndex + n - 1 - age) % n];
}

void WaveView::draw(CDrawContext* context)
{
    const CRect& r = getViewSize();
    context->setLineWidth(1);
    context->setFillColor(CColor(200, 200, 200, 255));
    context->setFrameColor(CColor(0, 0, 0, 255));
    context->drawRect(r, kDrawFilledAndStroked);
    context->setFrameColor(CColor(32, 0, 255, 200));
    context->setLineWidth(1);
    const size_t n = history.size();
    if (n < 2)
    {
        setDirty(false);
        return;
    }
    const CCoord span = r.bottom - r.top;
    const CCoord mid = r.bottom - span / 2.;
    size_t index = writeIndex == 0 ? n - 1 : writeIndex - 1;
    // Drawing starts at x = left + 1, so n - 1 columns are drawn and the oldest slot is left out.
    for (size_t i = 1; i < n; ++i)
    {
        CCoord g = span * history[index];
        // With a span of 100, a value of 0.99 gives 99, which is raised to 100 so the bar reaches
        // both edges.
        if (g > span - 2)
            g = span;
        const CCoord x = r.left + static_cast<CCoord>(i);
        if (centreMarks)
        {
            context->drawLine(CPoint(x, mid), CPoint(x, mid - 1));
            context->drawLine(CPoint(x, mid), CPoint(x, mid + 1));
        }
        const CCoord a = g == 0. ? 0.05 : g / 2.;
        context->drawLine(CPoint(x, mid), CPoint(x, mid - a));
        context->drawLine(CPoint(x, mid), CPoint(x, mid + a));
        index = index == 0 ? n - 1 : index - 1;
    }
    setDirty(false);
}

} // namespace VSTGUI
