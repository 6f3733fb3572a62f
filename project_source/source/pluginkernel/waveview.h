#pragma once
// A scrolling level history: the plug-in side pushes values from any one thread, each refresh
// that brought values adds the largest of them as the newest column at the left edge.
#include "guiinterfaces.h"
#include "latestvaluering.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <vector>

namespace VSTGUI
{

class WaveView : public CControl, public ICustomView
{
  public:
    // Columns kept at most: a layout's absurd width must not claim gigabytes.
    static constexpr CCoord kMaxHistory = 65536;
    // Values held between two refreshes: at 20 refreshes a second, room for a push per 32-sample
    // block at 192 kHz. Made with the view, so pushing never allocates.
    static constexpr size_t kQueueCapacity = 512;

    WaveView(const CRect& size, IControlListener* listener, int32_t tag);

    // [producer thread: the plug-in side] queues a value without locking or allocating; while the
    // editor does not drain the queue, the newest values replace the oldest.
    void pushValue(double value) override;
    // [main thread] takes every queued value and records the largest as the newest column.
    void refreshView() override;
    // [main thread] takes no messages.
    void receiveMessage(const ViewMessage* /*message*/) override {}
    // [main thread] allocates nothing.
    void draw(CDrawContext* context) override;

    void setCentreMarks(bool state) { centreMarks = state; }
    // Column i back from the newest (0 = newest); 0 beyond the history.
    double historyAt(size_t age) const;
    size_t getHistorySize() const { return history.size(); }
    // Values replaced before the editor took them (counted as the editor drains the queue).
    uint64_t droppedValues() const { return valueQueue.droppedCount(); }

  private:
    bool centreMarks = true;
    std::vector<double> history; // one entry per pixel of the width this view was built with
    size_t writeIndex = 0;
    LatestValueRing valueQueue{kQueueCapacity};
};

} // namespace VSTGUI
