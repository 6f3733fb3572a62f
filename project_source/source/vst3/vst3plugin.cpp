// VST3Plugin: construction, start-up and shut-down, buses, processing set-up and the small queries.
#include "vst3plugin.h"

#include "channelformats.h"
#include "guipluginconnector.h"
#include "hosttext.h"
#include "platform.h"
#include "plugincore.h"
#include "pluginhostconnector.h"
#include "pluginidentity.h"
#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"
#if BRINDLE_HAS_EDITOR
#include "plugineditor.h"
#endif

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace Steinberg::Vst::Ostra
{

namespace
{

// Rates the core can run at; anything else (0, negative, NaN, absurdly large) is refused at set-up.
bool isUsableSampleRate(double rate)
{
    return std::isfinite(rate) && rate >= PluginCore::kMinSampleRate && rate <= PluginCore::kMaxSampleRate;
}

void setBusName(String128 target, const std::string& text)
{
    toHostText(text.c_str(), target);
}

} // namespace

VST3Plugin::VST3Plugin()
{
    processContextRequirements = IProcessContextRequirements::kNeedTempo;
}

VST3Plugin::~VST3Plugin()
{
    // A host that releases without terminate must not leak the core.
    destroyOwnedObjects();
}

FUnknown* VST3Plugin::createInstance(void*)
{
    try
    {
        return static_cast<IAudioProcessor*>(new VST3Plugin());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

bool VST3Plugin::isInstrument() const
{
    return PluginIdentity::pluginTypeCode == 1;
}

tresult PLUGIN_API VST3Plugin::initialize(FUnknown* context)
{
    return guardHostCall([&]() -> tresult { return initializeInstance(context); });
}

tresult VST3Plugin::initializeInstance(FUnknown* context)
{
    // A second initialize without terminate would orphan the first core and duplicate every host
    // parameter: refuse it and keep the running set.
    if (pluginCore)
        return kResultFalse;

    sampleAccurateMode = false;
    automationGranularity = 1;
    bypassed.store(false);
    sidechainEnabled = false;

    // A core that cannot be built is a failed initialisation, not an error of the host's call.
    try
    {
        pluginCore = std::make_unique<PluginCore>();
    }
    catch (const std::bad_alloc&)
    {
        return kResultFalse;
    }

    ModuleLocation location;
    location.path = Platform::moduleFolderPath(PluginIdentity::moduleName);
    pluginCore->startUp(location);

    hostConnector = std::make_unique<PluginHostConnector>(this);
    guiConnector = std::make_unique<GUIPluginConnector>(pluginCore.get(), this);
    midiEventQueue = std::make_unique<VSTMIDIEventQueue>(pluginCore.get());
    pluginCore->attachHostConnector(hostConnector.get());

    const PluginDescription& description = pluginCore->description;
    latencySamples = description.latencySamples;
    sidechainEnabled = description.hasSidechain;
    sampleAccurateMode = description.sampleAccurateAutomation;
    automationGranularity = static_cast<int32>(description.automationGranularity);

    const tresult baseResult = SingleComponentEffect::initialize(context);
    if (baseResult != kResultOk)
        return baseResult;

    removeAudioBusses();
    if (!isInstrument())
        addAudioInput(STR16("Stereo Input"), SpeakerArr::kStereo);
    addAudioOutput(STR16("Stereo Output"), SpeakerArr::kStereo);
    if (sidechainEnabled)
        addAudioInput(STR16("AuxInput"), SpeakerArr::kStereo, kAux);
    addEventInput(STR16("Event Input"), kMidiChannelCount);

    createHostParameters();
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::terminate()
{
    return guardHostCall(
        [&]() -> tresult
        {
#if BRINDLE_HAS_EDITOR
            // An open window may still send a gesture before the host removes it; it must find no
            // connector that is about to go.
            for (PluginEditor* editor : editors)
                editor->pluginTerminating();
#endif
            destroyOwnedObjects();
            return SingleComponentEffect::terminate();
        });
}

void VST3Plugin::addEditor(PluginEditor* editor)
{
    editors.push_back(editor);
}

void VST3Plugin::removeEditor(PluginEditor* editor)
{
    editors.erase(std::remove(editors.begin(), editors.end(), editor), editors.end());
}

void VST3Plugin::destroyOwnedObjects()
{
    // Reverse order of declaration, as the destructor would: the core first, so it never holds a
    // controller of a destroyed connector or a queue that is gone.
    pluginCore.reset();
    updateQueues.clear();
    midiEventQueue.reset();
    guiConnector.reset();
    hostConnector.reset();
}

tresult PLUGIN_API VST3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    return guardHostCall([&]() -> tresult { return arrangeBuses(inputs, numIns, outputs, numOuts); });
}

tresult VST3Plugin::arrangeBuses(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                 int32 numOuts)
{
    // A count without its array is host misuse: treat it as no arrangement at all.
    if (!inputs)
        numIns = 0;
    if (!outputs)
        numOuts = 0;
    const bool haveCore = pluginCore != nullptr;

    auto supported = [this, haveCore](SpeakerArrangement in, SpeakerArrangement out)
    {
        return haveCore && pluginCore->supportsInputFormat(toChannelFormat(in)) &&
               pluginCore->supportsOutputFormat(toChannelFormat(out));
    };
    auto busName = [](SpeakerArrangement arr, const char* suffix)
    {
        std::string name = SpeakerArr::getSpeakerArrangementString(arr, false);
        return name + suffix;
    };
    auto addMainBuses = [this, &busName](SpeakerArrangement in, SpeakerArrangement out)
    {
        String128 name;
        setBusName(name, busName(in, " Input"));
        addAudioInput(name, in);
        setBusName(name, busName(out, " Output"));
        addAudioOutput(name, out);
    };

    if (!isInstrument() && numIns == 1 && numOuts == 1)
    {
        if (!supported(inputs[0], outputs[0]))
            return kResultFalse;
        removeAudioBusses();
        addMainBuses(inputs[0], outputs[0]);
        return kResultOk;
    }
    if (!isInstrument() && numIns == 2 && numOuts == 1)
    {
        if (!supported(inputs[0], outputs[0]))
            return kResultFalse;
        removeAudioBusses();
        addMainBuses(inputs[0], outputs[0]);
        if (sidechainEnabled)
            addAudioInput(STR16("AuxInput"), SpeakerArr::kStereo, kAux);
        return kResultOk;
    }
    if (isInstrument() && numOuts >= 1)
    {
        if (!haveCore || !pluginCore->supportsOutputFormat(toChannelFormat(outputs[0])))
            return kResultFalse;
        removeAudioBusses();
        String128 name;
        setBusName(name, busName(outputs[0], " Output"));
        addAudioOutput(name, outputs[0]);
        if (numIns == 1 && numOuts == 1 && sidechainEnabled)
            addAudioInput(STR16("AuxInput"), SpeakerArr::kStereo, kAux);
        return kResultOk;
    }

    removeAudioBusses();
    addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
    addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo);
    return kResultFalse;
}

tresult PLUGIN_API VST3Plugin::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 PLUGIN_API VST3Plugin::getLatencySamples()
{
    return latencySamples;
}

uint32 PLUGIN_API VST3Plugin::getTailSamples()
{
    return guardHostCall<uint32>(0, [&] { return tailSamples(); });
}

uint32 VST3Plugin::tailSamples() const
{
    if (!pluginCore)
        return 0;
    const PluginDescription& description = pluginCore->description;
    if (description.infiniteTail)
        return kInfiniteTail;
    const double samples = description.tailMs * 0.001 * processSetup.sampleRate;
    // A tail that does not fit the answer (or is not a number) must not become a wrapped value.
    if (!(samples > 0.0))
        return 0;
    if (samples >= 4294967295.0)
        return kInfiniteTail;
    return static_cast<uint32>(samples);
}

tresult PLUGIN_API VST3Plugin::setupProcessing(ProcessSetup& setup)
{
    return guardHostCall([&]() -> tresult { return setUpProcessing(setup); });
}

tresult VST3Plugin::setUpProcessing(ProcessSetup& setup)
{
    // The base stores only a sample size we can process; a refused set-up must not reset the core
    // for a configuration that never takes effect.
    if (!isUsableSampleRate(setup.sampleRate) || canProcessSampleSize(setup.symbolicSampleSize) != kResultOk)
        return kResultFalse;
    if (pluginCore)
    {
        ResetRequest request;
        request.sampleRate = setup.sampleRate;
        request.sampleFormatCode = static_cast<uint32_t>(setup.symbolicSampleSize);
        pluginCore->resetForRate(request);
    }
    return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API VST3Plugin::setActive(TBool state)
{
    return guardHostCall(
        [&]() -> tresult
        {
            if (state && pluginCore && isUsableSampleRate(processSetup.sampleRate))
            {
                ResetRequest request;
                request.sampleRate = processSetup.sampleRate;
                request.sampleFormatCode = static_cast<uint32_t>(processSetup.symbolicSampleSize);
                pluginCore->resetForRate(request);
            }
            return kResultOk;
        });
}

tresult PLUGIN_API VST3Plugin::setProcessing(TBool)
{
    return kNotImplemented;
}

tresult PLUGIN_API VST3Plugin::getControllerClassId(TUID)
{
    return kNotImplemented;
}

tresult PLUGIN_API VST3Plugin::setIoMode(IoMode)
{
    return kNotImplemented;
}

tresult PLUGIN_API VST3Plugin::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
    return kNotImplemented;
}

IPlugView* PLUGIN_API VST3Plugin::createView([[maybe_unused]] FIDString name)
{
#if BRINDLE_HAS_EDITOR
    if (!pluginCore || !name || std::strcmp(name, ViewType::kEditor) != 0)
        return nullptr;
    // The view parses its layout when it is made; a failure gives the host no view, not an exception.
    return guardHostCall<IPlugView*>(
        nullptr,
        [&] { return new PluginEditor(pluginCore.get(), guiConnector.get(), hostConnector.get(), this); });
#else
    // Built without the editor: the host shows its generic parameter view.
    return nullptr;
#endif
}

} // namespace Steinberg::Vst::Ostra
