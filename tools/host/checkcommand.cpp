// check: a conformance run in the spirit of the VST 3 validators, for any effect bundle. Every step
// prints PASS or FAIL; the exit code is 1 when any step failed, 0 when all passed.

#include "commands.h"
#include "conformancereport.h"
#ifdef BRINDLE_HOST_EDITOR
#include "editorcheck.h"
#endif
#include "hostilecalls.h"
#include "hostprocessdata.h"
#include "plugininstance.h"
#include "pluginmodule.h"

#include "pluginterfaces/vst/vstspeaker.h"
#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// A deterministic test signal in every input channel.
void fillInputs(HostProcessData& buffers, int32 frames, uint32_t& seed, float level = 0.5f)
{
    // Each channel of each input bus draws its samples from one shared seed. Channels and later
    // calls therefore continue a single sequence instead of repeating it, which is why callers
    // pass the seed by reference and keep it across blocks.
    for (int32 bus = 0; bus < buffers.inputBusCount(); ++bus)
        for (int32 c = 0; c < buffers.inputChannelCount(bus); ++c)
        {
            float* channel = buffers.input(bus, c);
            for (int32 f = 0; f < frames; ++f)
            {
                // Linear congruential step in 32-bit unsigned arithmetic; the wrap on overflow is
                // defined for uint32_t and is part of the sequence.
                seed = seed * 1664525u + 1013904223u;
                // The top 24 bits, 0..16777215, divided by 8388608 give 0 to just under 2, and
                // subtracting 1 centres them on -1..1 before scaling. For example, seed>>8 of
                // 4194304 gives 0.5 - 1 = -0.5, which times the default level 0.5 is -0.25.
                channel[f] = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            }
        }
}

// Zeroes the whole allocated length of maxBlockSize floats, not just the frames of the next call,
// so no earlier test signal survives anywhere in a channel.
void clearBuffers(HostProcessData& buffers)
{
    // Converted to size_t before multiplying, so the byte count is not computed in int32.
    const auto bytes = static_cast<size_t>(buffers.maxBlockSize()) * sizeof(float);
    for (int32 bus = 0; bus < buffers.inputBusCount(); ++bus)
        for (int32 c = 0; c < buffers.inputChannelCount(bus); ++c)
            std::memset(buffers.input(bus, c), 0, bytes);
    for (int32 bus = 0; bus < buffers.outputBusCount(); ++bus)
        for (int32 c = 0; c < buffers.outputChannelCount(bus); ++c)
            std::memset(buffers.output(bus, c), 0, bytes);
}

// Largest magnitude in the outputs, or infinity when any sample is not finite.
float outputPeak(HostProcessData& buffers, int32 frames)
{
    // Starts at zero, so outputs with no buses or zero frames read as silence.
    float peak = 0.0f;
    for (int32 bus = 0; bus < buffers.outputBusCount(); ++bus)
        for (int32 c = 0; c < buffers.outputChannelCount(bus); ++c)
        {
            const float* channel = buffers.output(bus, c);
            for (int32 f = 0; f < frames; ++f)
            {
                // Returning at the first NaN or infinity lets callers judge a whole block with one
                // std::isfinite on the result.
                if (!std::isfinite(channel[f]))
                    return std::numeric_limits<float>::infinity();
                peak = std::max(peak, std::fabs(channel[f]));
            }
        }
    return peak;
}

// Serialises the component into a fresh memory stream and copies out its bytes. ok records whether
// getState returned kResultOk, and the bytes, possibly none, are returned either way.
std::vector<char> saveState(IComponent* component, bool& ok)
{
    MemoryStream stream;
    ok = component->getState(&stream) == kResultOk;
    return std::vector<char>(stream.getData(), stream.getData() + stream.getSize());
}

// Restores from the first length bytes only, so checkState can feed truncated records from the
// same vector without copying.
tresult loadState(PluginInstance& plugin, const std::vector<char>& bytes, size_t length)
{
    // The stream reads the vector's storage in place; the constructor takes a non-const pointer,
    // hence the const_cast.
    MemoryStream component(const_cast<char*>(bytes.data()), static_cast<TSize>(length));
    // Only the component's answer decides the return value; the controller's setComponentState
    // result is not checked.
    const tresult result = plugin.component()->setState(&component);
    if (plugin.controller())
    {
        // A second stream starting again at byte zero, because the first one's read position has
        // moved past whatever setState consumed.
        MemoryStream controller(const_cast<char*>(bytes.data()), static_cast<TSize>(length));
        plugin.controller()->setComponentState(&controller);
    }
    return result;
}

// Holds the module and report by reference for the length of run(). Each check creates its own
// instances, so an instance left in a bad state by one check does not carry into the next.
class ConformanceRun
{
  public:
    ConformanceRun(PluginModule& module, ConformanceReport& report) : module(module), report(report) {}

    // The checks run in a fixed order and each writes its own steps. A check that cannot create an
    // instance returns early, after newInstance has already recorded the failure.
    void run()
    {
        checkFactory();
        checkLifecycle();
        checkBusArrangements();
        checkSampleSizes();
        checkSampleRates();
        checkBlockSizes();
        checkSilence();
        checkParameters();
        checkState();
        checkHostileCalls();
    }

  private:
    // A failed creation is reported here as "create instance" with the factory's error text, so
    // callers only need to test for null.
    std::unique_ptr<PluginInstance> newInstance()
    {
        std::string error;
        auto plugin = PluginInstance::create(module.factory(), error);
        if (!plugin)
            report.expect("create instance", false, error);
        return plugin;
    }

    // A ready-to-process instance with buffers for all of its buses.
    std::unique_ptr<PluginInstance> preparedInstance(HostProcessData& buffers, int32 maxBlock = 4096,
                                                     double rate = 48000.0)
    {
        // The results of setup and activate are not checked here; buffers are then sized from the
        // component and processor as they stand after activation, for up to maxBlock frames.
        auto plugin = newInstance();
        if (!plugin)
            return nullptr;
        plugin->setup(rate, maxBlock);
        plugin->activate();
        buffers.prepare(plugin->component(), plugin->processor(), maxBlock, rate);
        return plugin;
    }

    void checkFactory()
    {
        // The factory is queried directly, without creating any instance.
        IPluginFactory* factory = module.factory();
        PFactoryInfo info{};
        report.expect("factory info", factory->getFactoryInfo(&info) == kResultOk);
        const int32 classes = factory->countClasses();
        report.expect("factory has classes", classes > 0, std::to_string(classes) + " classes");
        bool allReadable = true;
        for (int32 i = 0; i < classes; ++i)
        {
            PClassInfo classInfo{};
            // Short-circuit: once one class fails, later getClassInfo calls are skipped, and the
            // single report line does not say which index failed.
            allReadable = allReadable && factory->getClassInfo(i, &classInfo) == kResultOk;
        }
        report.expect("every class info readable", allReadable);
        PClassInfo outOfRange{};
        // Index classes is one past the last valid index, so it must be refused; with zero classes
        // this asks for index 0.
        report.expect("class info past the end refused",
                      factory->getClassInfo(classes, &outOfRange) != kResultOk);
    }

    void checkLifecycle()
    {
        bool ok = true;
        // Each instance is a temporary, created and destroyed in the same iteration; the loop
        // stops at the first failure.
        for (int i = 0; i < 5 && ok; ++i)
            ok = newInstance() != nullptr;
        report.expect("repeated initialize/terminate (5x)", ok);

        // Instances and their buffers sit in parallel vectors so all four stay alive at once;
        // entry i of one belongs to entry i of the other.
        std::vector<std::unique_ptr<PluginInstance>> instances;
        std::vector<std::unique_ptr<HostProcessData>> buffers;
        bool allProcessed = true;
        uint32_t seed = 1;
        for (int i = 0; i < 4; ++i)
        {
            buffers.push_back(std::make_unique<HostProcessData>());
            instances.push_back(preparedInstance(*buffers.back(), 512));
            // A failed creation ends the check without a "four instances" line, since newInstance
            // has already reported it.
            if (!instances.back())
                return;
        }
        // Processing starts only after all four exist, so each instance runs while the others are
        // active.
        for (size_t i = 0; i < instances.size(); ++i)
        {
            fillInputs(*buffers[i], 512, seed);
            // Once allProcessed is false, the remaining instances are not processed, though their
            // inputs are still filled.
            allProcessed = allProcessed && buffers[i]->process(instances[i]->processor(), 512) == kResultOk &&
                           std::isfinite(outputPeak(*buffers[i], 512));
        }
        report.expect("four instances alive and processing at once", allProcessed);
    }

    void checkBusArrangements()
    {
        // One arrangement per bus on each side; an empty vector asks for no buses on that side.
        const struct
        {
            const char* name;
            std::vector<SpeakerArrangement> inputs, outputs;
        } cases[] = {
            {"mono -> mono", {SpeakerArr::kMono}, {SpeakerArr::kMono}},
            {"mono -> stereo", {SpeakerArr::kMono}, {SpeakerArr::kStereo}},
            {"stereo -> stereo", {SpeakerArr::kStereo}, {SpeakerArr::kStereo}},
            {"stereo -> mono", {SpeakerArr::kStereo}, {SpeakerArr::kMono}},
            {"stereo -> 5.1", {SpeakerArr::kStereo}, {SpeakerArr::k51}},
            {"stereo + mono side-chain -> stereo",
             {SpeakerArr::kStereo, SpeakerArr::kMono},
             {SpeakerArr::kStereo}},
            {"no inputs -> stereo", {}, {SpeakerArr::kStereo}},
            {"stereo -> no outputs", {SpeakerArr::kStereo}, {}},
        };
        for (const auto& test : cases)
        {
            auto plugin = newInstance();
            if (!plugin)
                return;
            // Copies are needed because setBusArrangements takes non-const pointers and the cases
            // are const.
            auto inputs = test.inputs;
            auto outputs = test.outputs;
            // An empty side is passed as a null pointer with a count of 0.
            const tresult result = plugin->processor()->setBusArrangements(
                inputs.empty() ? nullptr : inputs.data(), static_cast<int32>(inputs.size()),
                outputs.empty() ? nullptr : outputs.data(), static_cast<int32>(outputs.size()));
            // Accepted or refused, the plug-in must then describe buses it can process with.
            bool consistent = result == kResultOk || result == kResultFalse;
            // Only an accepted request with outputs is checked further: output bus 0 must then
            // report exactly the arrangement asked for. For example, an accepted "stereo -> 5.1"
            // requires getBusArrangement to return k51, while a refusal needs only the
            // kResultFalse answer.
            if (result == kResultOk && !outputs.empty())
            {
                SpeakerArrangement actual = 0;
                consistent = plugin->processor()->getBusArrangement(kOutput, 0, actual) == kResultOk &&
                             actual == outputs[0];
            }
            // Processing runs whether the request was accepted or refused, with buffers built from
            // whatever buses the plug-in then reports.
            HostProcessData buffers;
            plugin->setup(48000.0, 256);
            plugin->activate();
            buffers.prepare(plugin->component(), plugin->processor(), 256, 48000.0);
            uint32_t seed = 7;
            fillInputs(buffers, 256, seed);
            const bool processed = buffers.process(plugin->processor(), 256) == kResultOk &&
                                   std::isfinite(outputPeak(buffers, 256));
            // The label records the plug-in's answer, and the step passes only when both the
            // answer and the processing held.
            report.expect(std::string("bus arrangement ") + test.name +
                              (result == kResultOk ? " (accepted)" : " (refused)"),
                          consistent && processed);
        }
    }

    void checkSampleSizes()
    {
        auto plugin = newInstance();
        if (!plugin)
            return;
        // 32-bit support is required, while 64-bit may go either way but must be one of the two
        // defined answers.
        report.expect("canProcessSampleSize 32-bit",
                      plugin->processor()->canProcessSampleSize(kSample32) == kResultOk);
        const tresult wide = plugin->processor()->canProcessSampleSize(kSample64);
        report.expect("canProcessSampleSize 64-bit answers", wide == kResultOk || wide == kResultFalse);
        // Any answer other than kResultOk is noted as refused, including one that failed the step
        // above.
        report.note("64-bit samples", wide == kResultOk ? "supported" : "refused");
        // A plug-in that refuses the sample size must not accept a set-up that asks for it.
        if (wide != kResultOk)
            report.expect("setupProcessing for 64-bit samples refused",
                          plugin->setup(48000.0, 512, kSample64) != kResultOk);
    }

    void checkSampleRates()
    {
        auto plugin = newInstance();
        if (!plugin)
            return;
        // Each rate is tried in turn on the same instance, so a failure at one rate does not stop
        // the rest.
        for (double rate : {8000.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0})
            report.expect("setupProcessing at " + std::to_string(static_cast<int>(rate)) + " Hz",
                          plugin->setup(rate, 512) == kResultOk);
        const struct
        {
            const char* name;
            double rate;
        } bad[] = {{"0", 0.0},
                   {"-44100", -44100.0},
                   {"NaN", std::numeric_limits<double>::quiet_NaN()},
                   {"infinity", std::numeric_limits<double>::infinity()}};
        // Refusal must be exactly kResultFalse; any other error code fails the step.
        for (const auto& test : bad)
            report.expect(std::string("setupProcessing at ") + test.name + " Hz refused",
                          plugin->setup(test.rate, 512) == kResultFalse);
        // The refused rates must not have spoiled the instance.
        HostProcessData buffers;
        // The setup result at the valid rate is not checked; only successful, finite processing
        // afterwards is judged.
        plugin->setup(48000.0, 512);
        plugin->activate();
        buffers.prepare(plugin->component(), plugin->processor(), 512, 48000.0);
        uint32_t seed = 3;
        fillInputs(buffers, 512, seed);
        report.expect("processing after refused rates",
                      buffers.process(plugin->processor(), 512) == kResultOk &&
                          std::isfinite(outputPeak(buffers, 512)));
    }

    void checkBlockSizes()
    {
        HostProcessData buffers;
        // Sized for 8192 frames, so every block in the list, up to 8192, fits.
        auto plugin = preparedInstance(buffers, 8192);
        if (!plugin)
            return;
        uint32_t seed = 11;
        // Covers zero, one, odd sizes, sizes around 64 and the maximum; the seed carries over so
        // each block gets new signal.
        for (int32 frames : {0, 1, 17, 63, 64, 511, 4096, 8192})
        {
            fillInputs(buffers, frames, seed);
            const bool ok = buffers.process(plugin->processor(), frames) == kResultOk &&
                            std::isfinite(outputPeak(buffers, frames));
            report.expect("process block of " + std::to_string(frames) + " samples", ok);
        }

        // Hosts may pass null channel pointers when there is nothing to process.
        ProcessData empty = buffers.data;
        // Value-initialised bus buffers leave the channel pointers null, and only each bus's
        // channel count is copied from the prepared data.
        std::vector<AudioBusBuffers> inputs(static_cast<size_t>(empty.numInputs));
        std::vector<AudioBusBuffers> outputs(static_cast<size_t>(empty.numOutputs));
        for (size_t i = 0; i < inputs.size(); ++i)
            inputs[i].numChannels = empty.inputs[i].numChannels;
        for (size_t i = 0; i < outputs.size(); ++i)
            outputs[i].numChannels = empty.outputs[i].numChannels;
        // These pointers reference local vectors and are used only for the single process call
        // below.
        empty.inputs = inputs.empty() ? nullptr : inputs.data();
        empty.outputs = outputs.empty() ? nullptr : outputs.data();
        empty.numSamples = 0;
        report.expect("process 0 samples with null channel buffers",
                      plugin->processor()->process(empty) == kResultOk);

        // A value-initialised ProcessData has zero bus counts and null bus arrays. Only the sample
        // size and 64 frames are set, so the plug-in must handle frames with nowhere to read or
        // write them.
        ProcessData noBuses{};
        noBuses.symbolicSampleSize = kSample32;
        noBuses.numSamples = 64;
        report.expect("process with no buses at all", plugin->processor()->process(noBuses) == kResultOk);
    }

    void checkSilence()
    {
        HostProcessData buffers;
        auto plugin = preparedInstance(buffers, 512);
        if (!plugin)
            return;
        float peak = 0.0f;
        // 32 blocks of 512 frames, 16384 samples in all, give internal state time to drift; the
        // process results are ignored and only the outputs are judged.
        for (int block = 0; block < 32; ++block)
        {
            // Cleared before each block, so outputs left from the previous block cannot raise the
            // peak.
            clearBuffers(buffers);
            buffers.process(plugin->processor(), 512);
            peak = std::max(peak, outputPeak(buffers, 512));
        }
        // Tolerates residue below 1e-6 in magnitude; any NaN or infinity makes the peak infinite
        // and fails the step.
        report.expect("silence in gives silence out", peak < 1e-6f, "peak " + std::to_string(peak));
    }

    void checkParameters()
    {
        HostProcessData buffers;
        auto plugin = preparedInstance(buffers, 512);
        // Without a controller there are no parameters to test, so this check writes no lines.
        if (!plugin || !plugin->controller())
            return;
        IEditController* controller = plugin->controller();
        const auto parameters = plugin->parameters();
        // The instance's list must have exactly as many entries as the controller itself reports.
        report.expect("parameter list readable",
                      static_cast<int32>(parameters.size()) == controller->getParameterCount());

        bool textsOk = true, idsUnique = true;
        std::string badText;
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            // Each pair is compared once, since k starts past i, so the cost grows with the square
            // of the parameter count.
            for (size_t k = i + 1; k < parameters.size(); ++k)
                idsUnique = idsUnique && parameters[i].id != parameters[k].id;
            // A position the plug-in cannot turn into text is skipped rather than failed.
            for (double x : {0.0, 0.25, 0.5, 1.0})
            {
                String128 text = {};
                if (controller->getParamStringByValue(parameters[i].id, x, text) != kResultOk)
                    continue;
                ParamValue back = -1.0;
                // A text the plug-in made must not come back as a position outside 0..1.
                if (controller->getParamValueByString(parameters[i].id, text, back) == kResultOk &&
                    !(back >= 0.0 && back <= 1.0))
                {
                    // Only the last failing parameter's id is kept for the report.
                    textsOk = false;
                    badText = "parameter " + std::to_string(parameters[i].id);
                }
            }
            // The default position converted to a plain value must not be NaN; this result is
            // folded into textsOk and so fails the round-trip line.
            const double plain =
                controller->normalizedParamToPlain(parameters[i].id, parameters[i].defaultNormalizedValue);
            textsOk = textsOk && !std::isnan(plain);
        }
        report.expect("parameter ids unique", idsUnique);
        report.expect("parameter texts round trip inside 0..1", textsOk, badText);

        // Sweep every writable parameter through its range while audio runs.
        uint32_t seed = 5;
        bool finite = true;
        // For each of the four positions, every writable parameter that is not a program change is
        // queued to that position, then eight 512-frame blocks run before the next position.
        for (double x : {0.0, 1.0, 0.5, 0.123})
        {
            for (const ParameterInfo& info : parameters)
                if (!(info.flags & ParameterInfo::kIsReadOnly) &&
                    !(info.flags & ParameterInfo::kIsProgramChange))
                    buffers.inputChanges.addChange(info.id, x);
            for (int block = 0; block < 8; ++block)
            {
                fillInputs(buffers, 512, seed);
                // Once finite is false, the remaining process calls are skipped.
                finite = finite && buffers.process(plugin->processor(), 512) == kResultOk &&
                         std::isfinite(outputPeak(buffers, 512));
            }
        }
        report.expect("parameter changes while processing keep the output finite", finite);

        // Each writable parameter is pushed to 1.0, read back, then returned to its default, so
        // the instance ends at its defaults.
        bool controllerOk = true;
        for (const ParameterInfo& info : parameters)
        {
            if (info.flags & ParameterInfo::kIsReadOnly)
                continue;
            controller->setParamNormalized(info.id, 1.0);
            const double value = controller->getParamNormalized(info.id);
            // The read-back value only has to lie within 0..1; it need not equal the 1.0 that was
            // set.
            controllerOk = controllerOk && value >= 0.0 && value <= 1.0;
            controller->setParamNormalized(info.id, info.defaultNormalizedValue);
        }
        report.expect("setParamNormalized keeps values in 0..1", controllerOk);
    }

    void checkState()
    {
        HostProcessData buffers;
        auto plugin = preparedInstance(buffers, 512);
        if (!plugin)
            return;
        // Move every parameter off its default so the round trip carries something.
        for (const ParameterInfo& info : plugin->parameters())
            if (!(info.flags & (ParameterInfo::kIsReadOnly | ParameterInfo::kIsProgramChange)) &&
                plugin->controller())
                buffers.inputChanges.addChange(info.id, 0.7);
        // Eight blocks are processed after queueing the changes and before saving; their results
        // are not checked.
        uint32_t seed = 9;
        for (int block = 0; block < 8; ++block)
        {
            fillInputs(buffers, 512, seed);
            buffers.process(plugin->processor(), 512);
        }
        bool saved = false;
        const std::vector<char> state = saveState(plugin->component(), saved);
        // Passes only when getState succeeded and wrote at least one byte; the size is shown
        // either way.
        report.expect("getState", saved && !state.empty(), std::to_string(state.size()) + " bytes");

        // The record is loaded into a separate new instance that has never been set up or
        // processed.
        auto restored = newInstance();
        if (!restored)
            return;
        report.expect("setState of a saved record", loadState(*restored, state, state.size()) == kResultOk);
        bool savedAgain = false;
        const std::vector<char> again = saveState(restored->component(), savedAgain);
        // Byte-for-byte comparison: the restored instance must save exactly what it loaded.
        report.expect("state round trip gives the same bytes", savedAgain && again == state);

        bool truncatedRefused = true, truncatedSafe = true;
        // Every proper prefix, from 0 to size-1 bytes, gets its own new instance, so a 100-byte
        // state makes 100 instances. With an empty state the loop never runs and both steps below
        // pass.
        for (size_t length = 0; length < state.size(); ++length)
        {
            auto target = newInstance();
            if (!target)
                return;
            // Each prefix must be refused, and the instance must still process with finite output
            // whether or not it was.
            truncatedRefused = truncatedRefused && loadState(*target, state, length) != kResultOk;
            HostProcessData targetBuffers;
            target->setup(48000.0, 256);
            target->activate();
            targetBuffers.prepare(target->component(), target->processor(), 256, 48000.0);
            fillInputs(targetBuffers, 256, seed);
            truncatedSafe = truncatedSafe && targetBuffers.process(target->processor(), 256) == kResultOk &&
                            std::isfinite(outputPeak(targetBuffers, 256));
        }
        report.expect("every truncated state refused", truncatedRefused);
        report.expect("processing after a truncated state", truncatedSafe);

        // Values no saved record holds: NaN, infinities, huge numbers in every 8-byte slot.
        std::vector<char> hostile = state;
        const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), -1e300, 1e300};
        bool hostileSafe = true;
        for (double value : values)
        {
            // Slots start at offset 8 and step by 8, so the first eight bytes and any trailing
            // part shorter than 8 stay as saved. For example, a 30-byte state gets slots 8..15 and
            // 16..23, leaving 24..29 untouched; hostile is not reset, so each value overwrites the
            // previous one.
            for (size_t offset = 8; offset + 8 <= hostile.size(); offset += 8)
                std::memcpy(hostile.data() + offset, &value, sizeof(value));
            auto target = newInstance();
            if (!target)
                return;
            // The setState answer is ignored here; only the processing that follows is judged.
            loadState(*target, hostile, hostile.size());
            HostProcessData targetBuffers;
            target->setup(48000.0, 512);
            target->activate();
            targetBuffers.prepare(target->component(), target->processor(), 512, 48000.0);
            // The seed continues from the truncation loop, so each block gets new signal.
            for (int block = 0; block < 8; ++block)
            {
                fillInputs(targetBuffers, 512, seed);
                hostileSafe = hostileSafe && targetBuffers.process(target->processor(), 512) == kResultOk &&
                              std::isfinite(outputPeak(targetBuffers, 512));
            }
        }
        report.expect("state with NaN, infinite and huge values keeps the output finite", hostileSafe);
    }

    // Indices and ids that do not exist must be refused; one failure line per call that was not.
    void checkHostileCalls()
    {
        auto plugin = newInstance();
        if (!plugin)
            return;
        // Each returned entry carries a call's name, result and whether it was refused; every
        // unrefused call gets its own failure line.
        const std::vector<HostileCall> calls = runHostileCalls(*plugin);
        int refused = 0;
        for (const HostileCall& call : calls)
        {
            if (call.refused)
                ++refused;
            else
                report.expect("hostile call " + call.name + " refused", false,
                              "answered " + std::to_string(call.result));
        }
        // The summary passes only when every call was refused, which includes the case of no calls
        // at all.
        report.expect("hostile calls refused", refused == static_cast<int>(calls.size()),
                      std::to_string(refused) + " of " + std::to_string(calls.size()));
    }

    PluginModule& module;
    ConformanceReport& report;
};
} // namespace

// Returns 2 on a usage error, 1 when loading fails or any step failed, and 0 otherwise.
int runCheck(const Arguments& args, std::ostream& out, std::ostream& err)
{
    // Exactly one argument, the bundle path, is accepted.
    if (args.size() != 1)
    {
        err << "usage: brindlewave-host check BUNDLE\n";
        return 2;
    }
    ConformanceReport report(out);
    std::string error;
    {
        // The inner block ends the module's lifetime, along with every instance made from it,
        // before the reload below.
        auto module = PluginModule::load(args[0], error);
        // Without a module no check can run, so a load failure ends at once with exit code 1 and
        // no summary line.
        if (!report.expect("load module", module != nullptr, error))
            return 1;
        ConformanceRun(*module, report).run();
#ifdef BRINDLE_HOST_EDITOR
        // Editor checks run only in builds with BRINDLE_HOST_EDITOR, after the processing checks
        // and on the same module.
        checkEditor(*module, report);
#endif
    }
    // Loading the module a second time catches exit hooks that leave it unusable.
    auto reloaded = PluginModule::load(args[0], error);
    report.expect("module loads again after unloading", reloaded != nullptr, error);

    // The totals count every expect line, including each per-call hostile failure and both load
    // steps.
    out << report.passes() << " passed, " << report.failures() << " failed\n";
    return report.failures() == 0 ? 0 : 1;
}
