#pragma once
// The host's automation points of one parameter for one block.

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <utility>
#include <vector>

class HostParamValueQueue final : public Steinberg::Vst::IParamValueQueue
{
  public:
    explicit HostParamValueQueue(Steinberg::Vst::ParamID id = Steinberg::Vst::kNoParamId);

    void reset(Steinberg::Vst::ParamID id);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return parameterId; }
    Steinberg::int32 PLUGIN_API getPointCount() override;
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) override;
    // Keeps the points ordered by offset; a point at an existing offset replaces its value.
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // The host owns the queue for the whole run; the plug-in may not end its life.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

  private:
    Steinberg::Vst::ParamID parameterId;
    std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> points;
};
