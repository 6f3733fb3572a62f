#pragma once
// Stand-in for a view the editor registered by name. The core keeps this proxy, never the editor's
// view, so closing the editor cannot leave the core with a dangling view.

#include "guiinterfaces.h"

#include <atomic>

namespace Steinberg::Vst::Ostra
{
class CustomViewController final : public ICustomView
{
  public:
    explicit CustomViewController(ICustomView* target) : target(target) {}

    // Each call goes on to the view while one is attached and is dropped otherwise.
    // [main thread, never inside processing]
    void refreshView() override;
    void receiveMessage(const ViewMessage* message) override;
    // [inside the core's processing] the producer side of the view's value queue. Never waits.
    void pushValue(double value) override;

    // [main thread] The view behind the proxy; none while the editor is closed. Returns once no
    // push can reach the previous view any more, so the editor may destroy it right after.
    void setTarget(ICustomView* view);
    ICustomView* currentTarget() const { return target.load(std::memory_order_relaxed); }

  private:
    // Written on the main thread, read by pushes inside processing.
    std::atomic<ICustomView*> target{nullptr}; // not owned
    // Pushes under way; a push announces itself before it reads the target (both sequentially
    // consistent), so the main thread either sees it here or the push sees the new target.
    std::atomic<int> pushing{0};
};
} // namespace Steinberg::Vst::Ostra
