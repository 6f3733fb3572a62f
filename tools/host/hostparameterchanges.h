#pragma once
// The parameter changes of one block (input or output side), with one queue per parameter id.

#include "hostparamvaluequeue.h"

#include <memory>
#include <vector>

class HostParameterChanges final : public Steinberg::Vst::IParameterChanges
{
  public:
    HostParameterChanges();

    // Forgets every queue, keeping the storage for the next block.
    void clear() { usedCount = 0; }
    // Convenience for the host's own side: one point for a parameter.
    void addChange(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
                   Steinberg::int32 sampleOffset = 0);

    Steinberg::int32 PLUGIN_API getParameterCount() override { return usedCount; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // Owned by the host for the whole run.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

  private:
    std::vector<std::unique_ptr<HostParamValueQueue>> queues;
    Steinberg::int32 usedCount = 0;
};
