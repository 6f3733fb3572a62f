#pragma once
// Stand-in for a view the editor registered by name. The core keeps this proxy, never the editor's
// view, so closing the editor cannot leave the core with a dangling view.

#include "guiinterfaces.h"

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
    // [inside the core's processing] the producer side of the view's value queue.
    void pushValue(double value) override;

    // [main thread] The view behind the proxy; none while the editor is closed.
    void setTarget(ICustomView* view) { target = view; }
    ICustomView* currentTarget() const { return target; }

  private:
    ICustomView* target = nullptr; // not owned
};
} // namespace Steinberg::Vst::Ostra
