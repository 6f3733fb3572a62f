#pragma once
// Sample-accurate automation for one parameter: turns the host's points of one block into values
// at chosen sample offsets, along straight segments between the points.

#include "pluginqueues.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cstdint>

namespace Steinberg::Vst::Ostra
{
class VSTParamUpdateQueue final : public IParameterUpdateQueue
{
  public:
    // [audio thread] Takes the host's queue for a new block and the component's current automation
    // spacing (values between segment ends only every granularity samples); the current segment
    // carries over.
    void armForBlock(IParamValueQueue* hostQueue, int32_t blockSize, int32_t granularity);

    // [audio thread] The host queue's parameter id (kNoParamId without a queue).
    uint32_t parameterIdOfQueue() override;
    // [audio thread] The value at a chosen offset; later nextValue calls continue from there.
    bool valueAtOffset(int32_t sampleOffset, double previousValue, double& normalizedValue) override;
    // [audio thread] The value at the offset after the last one asked for.
    bool nextValue(double& normalizedValue) override;

  private:
    bool valueStep(int32_t offset, double& normalizedValue);
    void advanceSegment();
    bool readPoint(int32_t index, int32_t& offset, double& value) const;

    int32_t bufferSize = 0;
    double lastValue = 0.0;
    double slope = 1.0;
    double intercept = 0.0;
    int32_t granularity = 1;
    int32_t pointIndex = 0;
    int32_t pointCount = 0;
    IParamValueQueue* hostQueue = nullptr; // not owned; valid for the current block only
    int32_t segmentStart = 0;
    int32_t segmentEnd = 0;
    double startValue = 0.0;
    double endValue = 0.0;
    bool atLastSegment = false;
    int32_t nextOffset = 0;
};
} // namespace Steinberg::Vst::Ostra
