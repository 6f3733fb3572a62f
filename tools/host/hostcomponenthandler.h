#pragma once
// The host's side of the controller: records the edits and notifications the plug-in sends, so
// the tool can report them and the tests can check them.

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <utility>
#include <vector>

class HostComponentHandler final : public Steinberg::Vst::IComponentHandler,
                                   public Steinberg::Vst::IUnitHandler
{
  public:
    struct ProgramListChange
    {
        Steinberg::Vst::ProgramListID listId;
        Steinberg::int32 programIndex;
    };

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;
    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID unitId) override;
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                                          Steinberg::int32 programIndex) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // The host keeps the handler alive longer than any plug-in instance it serves.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>> edits;
    std::vector<ProgramListChange> programListChanges;
    Steinberg::int32 beginEditCount = 0;
    Steinberg::int32 endEditCount = 0;
    Steinberg::int32 restartFlags = 0;
};
