#pragma once
// Audio processor and edit controller in one object: the controller side comes from the SDK's
// EditControllerEx1, the component side (buses, process set-up, the usual default answers) is here.
// Every host-facing call checks its indices and ids before it reaches an SDK container (they use at()
// and would throw) and runs inside guardHostCall, so no exception leaves the object.

#include "componentstateface.h"
#include "hostcallguard.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg::Vst
{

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
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index,
                                         SpeakerArrangement& arr) SMTG_OVERRIDE;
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

    // IEditController, the queries answered from the parameter container.
    // [main thread]
    int32 PLUGIN_API getParameterCount() SMTG_OVERRIDE;
    // [main thread] kInvalidArgument for an index outside 0..count-1.
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) SMTG_OVERRIDE;
    // [main thread] kInvalidArgument without a text; kResultFalse for an unknown id or unreadable text.
    tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string,
                                             ParamValue& valueNormalized) SMTG_OVERRIDE;
    // [main thread]
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) SMTG_OVERRIDE;
    // [main thread]
    ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) SMTG_OVERRIDE;
    // [main thread]
    ParamValue PLUGIN_API getParamNormalized(ParamID tag) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) SMTG_OVERRIDE;
    // [main thread] Only the three knob modes the interface defines.
    tresult PLUGIN_API setKnobMode(KnobMode mode) SMTG_OVERRIDE;

    // IUnitInfo: units and program lists.
    // [main thread]
    int32 PLUGIN_API getUnitCount() SMTG_OVERRIDE;
    // [main thread] kInvalidArgument for an index outside 0..count-1.
    tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) SMTG_OVERRIDE;
    // [main thread]
    int32 PLUGIN_API getProgramListCount() SMTG_OVERRIDE;
    // [main thread] kInvalidArgument for an index outside 0..count-1.
    tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) SMTG_OVERRIDE;
    // [main thread] kResultFalse for an unknown list or program, kInvalidArgument without buffers.
    tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                      String128 attributeValue) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                           String128 name) SMTG_OVERRIDE;
    // [main thread] kResultFalse for a unit id that no unit has; the selection stays.
    tresult PLUGIN_API selectUnit(UnitID unitId) SMTG_OVERRIDE;

    // IConnectionPoint
    // [main thread] A message without attributes is refused rather than read.
    tresult PLUGIN_API notify(IMessage* message) SMTG_OVERRIDE;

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
    // The bus list of a media type and direction, or none for a type or direction that does not exist.
    BusList* getBusList(MediaType type, BusDirection dir);
    // Whether some unit has this id.
    bool hasUnitId(UnitID unitId) const;

    BusList audioInputs;
    BusList audioOutputs;
    BusList eventInputs;
    BusList eventOutputs;
    ProcessSetup processSetup;
    uint32 processContextRequirements = 0;
};

} // namespace Steinberg::Vst
