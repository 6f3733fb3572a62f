#pragma once
// Carries a host parameter's changes into the editor's controls while the editor is open: registered
// as a dependent of the host parameter object, it hears every change of it.

#include "base/source/fobject.h"

namespace VSTGUI
{
class ControlBinding;
}

namespace Steinberg::Vst
{
class EditController;
}

namespace Steinberg::Vst::Ostra
{
class VST3UpdateHandler : public FObject
{
  public:
    // Neither is owned; both outlive the handler (it is released when the editor is removed).
    VST3UpdateHandler(VSTGUI::ControlBinding* binding, EditController* plugin)
        : binding(binding), plugin(plugin)
    {
    }

    // [main thread] The host parameter announced a change: show its value in the bound controls.
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;

    OBJ_METHODS(VST3UpdateHandler, FObject)

  private:
    VSTGUI::ControlBinding* binding = nullptr;
    EditController* plugin = nullptr;
};
} // namespace Steinberg::Vst::Ostra
