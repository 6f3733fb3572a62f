#pragma once
// Audio processor and edit controller in one object: the controller side comes from the SDK's
// EditControllerEx1, the component side (buses, process set-up, the usual default answers) is here.

#include "componentstateface.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg {
namespace Vst {

class SingleComponentEffect : public EditControllerEx1,
                              public ComponentStateFace,
                              public IAudioProcessor,
                              public IProcessContextRequirements
{
public:
    SingleComponentEffect();
    ~SingleComponentEffect() override;

    // [main thread] Both faces share one initialisation; the controller base keeps the context.
    tresult PLUGIN_API initialize(FUnknown* context) SMTG_OVERRIDE;
    // [main thread] Drops every bus, then the controller base's parameters, units and lists.
    tresult PLUGIN_API terminate() SMTG_OVERRIDE;

    // IComponent
    // [main thread]
    tresult PLUGIN_API getControllerClassId(TUID classId) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API setIoMode(IoMode mode) SMTG_OVERRIDE;
    // [main thread]
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API setActive(TBool state) SMTG_OVERRIDE;

    // IAudioProcessor
    // [main thread] Default: accepts the arrangements when their counts match the buses.
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) SMTG_OVERRIDE;
    // [main thread] 32-bit samples only by default.
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) SMTG_OVERRIDE;
    // [main thread]
    uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE;
    // [main thread] Stores the set-up when its sample size can be processed.
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) SMTG_OVERRIDE;
    // [audio thread]
    tresult PLUGIN_API setProcessing(TBool state) SMTG_OVERRIDE;
    // [audio thread]
    tresult PLUGIN_API process(ProcessData& data) SMTG_OVERRIDE;
    // [main thread]
    uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE;

    // IProcessContextRequirements
    // [main thread]
    uint32 PLUGIN_API getProcessContextRequirements() SMTG_OVERRIDE;

    OBJ_METHODS(SingleComponentEffect, EditControllerEx1)
    DEFINE_INTERFACES
        DEF_INTERFACE(IComponent)
        DEF_INTERFACE(IAudioProcessor)
        DEF_INTERFACE(IProcessContextRequirements)
    END_DEFINE_INTERFACES(EditControllerEx1)
    REFCOUNT_METHODS(EditControllerEx1)

protected:
    AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    EventBus* addEventOutput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    tresult removeAudioBusses();
    tresult removeEventBusses();
    tresult removeAllBusses();
    BusList* getBusList(MediaType type, BusDirection dir);

    BusList audioInputs;
    BusList audioOutputs;
    BusList eventInputs;
    BusList eventOutputs;
    ProcessSetup processSetup;
    uint32 processContextRequirements = 0;
};

} // namespace Vst
} // namespace Steinberg
