/*
 * Owns the parameters and presets, keeps an id lookup, and keeps filtered pointer lists for
 * automation, smoothing and meters. It renders each buffer either frame by frame or in
 * configured-size blocks plus a remainder, through hooks that subclasses override and that report
 * success by default. The filtered lists are filled only by buildUpdateLists, so it has to run
 * again after parameters are registered. applyParameterUpdates lets queued automation values
 * pre-empt smoothing for that call.
 */
#include "pluginbase.h"

#include "pluginframeloop.h"
#include "threadcheck.h"

#include <algorithm>
#include <cstring>

PluginBase::PluginBase() = default;

PluginBase::~PluginBase() = default;

bool PluginBase::resetForRate(const ResetRequest& request)
{
    // Every parameter's smoother takes the new sample rate; this always succeeds.
    for (const auto& parameter : parameters)
        parameter->setSmootherRate(request.sampleRate);
    return true;
}

bool PluginBase::startUp(const ModuleLocation&)
{
    return true;
}

bool PluginBase::renderBuffers(const BufferContext& buffer)
{
    ThreadCheck::expectProcessing("PluginBase::renderBuffers");
    return description.processFrames ? renderFrames(buffer) : renderBlocks(buffer);
}

bool PluginBase::renderFrames(const BufferContext& buffer)
{
    return renderFramesOf(*this, buffer);
}

bool PluginBase::renderBlocks(const BufferContext& buffer)
{
    beginBuffer(buffer);

    // Example: 1000 frames with a configured size of 256 give three full blocks starting at 0, 256
    // and 512, and a remainder of 232 starting at 768. A configured size of zero gives no full
    // blocks, and the whole buffer becomes the remainder.
    const uint32_t configured = blockContext.blockSize;
    const uint32_t fullBlocks = configured ? buffer.frameCount / configured : 0u;
    const uint32_t remainder = configured ? buffer.frameCount % configured : buffer.frameCount;

    blockContext.inputs = buffer.inputs;
    blockContext.outputs = buffer.outputs;
    blockContext.auxInputs = buffer.auxInputs;
    blockContext.auxOutputs = buffer.auxOutputs;
    // A null channel array reports zero channels, whatever count the buffer gives.
    blockContext.inputChannelCount = buffer.inputs ? buffer.inputChannelCount : 0u;
    blockContext.outputChannelCount = buffer.outputs ? buffer.outputChannelCount : 0u;
    blockContext.auxInputChannelCount = buffer.auxInputs ? buffer.auxInputChannelCount : 0u;
    blockContext.auxOutputChannelCount = buffer.auxOutputs ? buffer.auxOutputChannelCount : 0u;
    // Without host time, the time and tempo fields keep the values of the last buffer that had
    // them.
    if (const HostTimeInfo* hostTime = buffer.hostTime)
    {
        blockContext.bufferTime = hostTime->timeSeconds;
        blockContext.tempo = hostTime->tempo;
        blockContext.timeSigNumerator = static_cast<double>(hostTime->timeSigNumerator);
        blockContext.timeSigDenominator = hostTime->timeSigDenominator;
    }

    for (uint32_t k = 0; k < fullBlocks; ++k)
    {
        blockContext.blockIndex = k;
        blockContext.blockSize = configured;
        blockContext.blockStart = k * configured;
        // Each block is handed the whole buffer's MIDI queue, not a slice of it.
        beginBlock(buffer.midiQueue);
        renderBlock(blockContext);
    }
    if (remainder != 0)
    {
        blockContext.blockIndex = fullBlocks;
        blockContext.blockSize = remainder;
        blockContext.blockStart = buffer.frameCount - remainder;
        beginBlock(buffer.midiQueue);
        renderBlock(blockContext);
    }
    // The configured size holds for the next buffer, not the remainder's.
    blockContext.blockSize = configured;

    endBuffer(buffer);
    return true;
}

bool PluginBase::beginBlock(IMidiEventQueue*)
{
    return true;
}

bool PluginBase::renderBlock(BlockContext&)
{
    return true;
}

bool PluginBase::onEditorParameterChange(uint32_t, double)
{
    return true;
}

bool PluginBase::onEditorMessage(const EditorMessage&)
{
    return true;
}

bool PluginBase::receiveMidiEvent(const MidiEventRecord&)
{
    return true;
}

uint32_t PluginBase::registerParameter(std::unique_ptr<PluginParameter> owned, double smootherSampleRate)
{
    // A null parameter stores nothing and returns 0xFFFFFFFF. Otherwise the result is the
    // parameter's position in the list, not its id.
    if (!owned)
        return 0xFFFFFFFF;
    PluginParameter* parameter = owned.get();
    parameters.push_back(std::move(owned));
    parameterIndex.emplace(parameter->id, parameter); // an id already present keeps its first parameter
    parameter->prepareSmoother(smootherSampleRate);
    return parameterCount() - 1;
}

void PluginBase::buildUpdateLists()
{
    // The lists hold raw pointers into the owned parameters. A continuous parameter can sit in
    // both the automation list and the smoothed list.
    allParameters.clear();
    automationParameters.clear();
    smoothedParameters.clear();
    meterParameters.clear();
    for (const auto& owned : parameters)
    {
        PluginParameter* parameter = owned.get();
        allParameters.push_back(parameter);
        if (parameter->sampleAccurate && parameter->isContinuous())
            automationParameters.push_back(parameter);
        if (parameter->smoothingOn && parameter->isContinuous())
            smoothedParameters.push_back(parameter);
        if (parameter->kind == ValueKind::Meter)
            meterParameters.push_back(parameter);
    }
    hasAutomationParameters = !automationParameters.empty();
    hasSmoothedParameters = !smoothedParameters.empty();
    // Meters do not count toward hasUpdateLists.
    hasUpdateLists = hasAutomationParameters || hasSmoothedParameters;
}

PluginParameter* PluginBase::parameterById(uint32_t id) const
{
    const auto found = parameterIndex.find(id);
    return found == parameterIndex.end() ? nullptr : found->second;
}

PluginParameter* PluginBase::parameterAt(uint32_t index) const
{
    return index < parameters.size() ? parameters[index].get() : nullptr;
}

void PluginBase::setParameterValueById(uint32_t id, double plainValue)
{
    if (PluginParameter* parameter = parameterById(id))
        parameter->setPlainValue(plainValue);
}

uint32_t PluginBase::setParameterAttributeById(uint32_t id, const ParameterAttribute& attribute)
{
    PluginParameter* parameter = parameterById(id);
    return parameter ? parameter->setAttribute(attribute.attributeId, attribute) : 0u;
}

PluginParameter* PluginBase::findNextParameterOfKind(uint32_t& position, ValueKind kind) const
{
    // The position is both input and output. A hit sets it to the index after the found parameter,
    // so the next call continues the scan. No hit sets it to 0xFFFFFFFF, so a later call with that
    // position scans nothing.
    for (std::size_t i = position; i < parameters.size(); ++i)
    {
        if (parameters[i]->kind == kind)
        {
            position = static_cast<uint32_t>(i + 1);
            return parameters[i].get();
        }
    }
    position = 0xFFFFFFFF;
    return nullptr;
}

std::vector<std::unique_ptr<PluginParameter>> PluginBase::copyParameterList(bool clearSmoothing) const
{
    std::vector<std::unique_ptr<PluginParameter>> copies;
    copies.reserve(parameters.size());
    for (const auto& parameter : parameters)
    {
        // Each copy comes from the parameter's copy constructor. With clearSmoothing, smoothing is
        // switched off in the copies only, never in the originals.
        copies.push_back(std::make_unique<PluginParameter>(*parameter));
        if (clearSmoothing)
            copies.back()->smoothingOn = false;
    }
    return copies;
}

bool PluginBase::applyParameterUpdates(bool queuesDue)
{
    if (queuesDue)
    {
        bool fromQueue = false;
        for (PluginParameter* parameter : automationParameters)
        {
            IParameterUpdateQueue* queue = parameter->updateQueue();
            double normalized = 0.0;
            // A parameter without a queue, or with nothing queued, is skipped.
            if (!queue || !queue->nextValue(normalized))
                continue;
            // The queue's value is final: it goes straight to the value, past the smoother.
            parameter->setFromNormalized(normalized, true, true);
            ParameterChangeFlags flags;
            flags.fromAutomationQueue = true;
            flags.variableUpdated = parameter->pushToVariable();
            onParameterChanged(parameter->id, parameter->plainValue(), flags);
            fromQueue = true;
        }
        // When any queued value was applied, this call reports a change and skips smoothing
        // entirely.
        if (fromQueue)
            return true;
    }

    bool changed = false;
    for (PluginParameter* parameter : smoothedParameters)
    {
        // smoothingOn is checked again because it can be switched off after the list was built. A
        // smoother that reports no step raises no change.
        if (!parameter->smoothingOn || !parameter->smoothStep())
            continue;
        ParameterChangeFlags flags;
        flags.fromSmoother = true;
        flags.variableUpdated = parameter->hasBoundVariable();
        onParameterChanged(parameter->id, parameter->plainValue(), flags);
        changed = true;
    }
    // True when at least one smoother moved its parameter.
    return changed;
}

void PluginBase::pullEveryMeter()
{
    // Every meter parameter reads its bound variable on each call.
    for (PluginParameter* parameter : meterParameters)
        parameter->pullFromVariable();
}

uint32_t PluginBase::addIoCombination(const IoCombination& combination)
{
    ioCombinations.push_back(combination);
    // Returns the number of combinations after adding, which is the new entry's index plus one.
    return static_cast<uint32_t>(ioCombinations.size());
}

uint32_t PluginBase::addAuxIoCombination(const IoCombination& combination)
{
    auxIoCombinations.push_back(combination);
    return static_cast<uint32_t>(auxIoCombinations.size());
}

bool PluginBase::supportsInputFormat(uint32_t channelFormat) const
{
    return std::any_of(ioCombinations.begin(), ioCombinations.end(),
                       [channelFormat](const IoCombination& c) { return c.input == channelFormat; });
}

bool PluginBase::supportsOutputFormat(uint32_t channelFormat) const
{
    return std::any_of(ioCombinations.begin(), ioCombinations.end(),
                       [channelFormat](const IoCombination& c) { return c.output == channelFormat; });
}

bool PluginBase::initPresetParameters(std::vector<PresetParameter>& presetParameters) const
{
    // With no parameters it returns false. Otherwise it appends to the given vector without
    // clearing it first.
    if (parameters.empty())
        return false;
    for (const auto& parameter : parameters)
        presetParameters.push_back(
            PresetParameter{parameter->id, static_cast<double>(parameter->plainValue())});
    return true;
}

bool PluginBase::setPresetParameter(std::vector<PresetParameter>& presetParameters, uint32_t id, double value)
{
    bool found = false;
    // Every entry with the id is updated, not only the first one; false when there is none.
    for (PresetParameter& entry : presetParameters)
    {
        if (entry.controlID == id)
        {
            entry.value = value;
            found = true;
        }
    }
    return found;
}

uint32_t PluginBase::addPreset(std::unique_ptr<PresetInfo> preset)
{
    // A null preset is ignored, and the count is returned either way.
    if (preset)
        presets.push_back(std::move(preset));
    return presetCount();
}

PresetInfo* PluginBase::presetAt(uint32_t index) const
{
    return index < presets.size() ? presets[index].get() : nullptr;
}

std::string PluginBase::presetName(uint32_t index) const
{
    const PresetInfo* preset = presetAt(index);
    // An index out of range gives an empty name.
    return preset ? preset->name : std::string();
}
