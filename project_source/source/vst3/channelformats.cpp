/*
 * Maps speaker arrangements and plain channel counts to the core's channel-format codes, giving 0
 * for anything without one.
 */
#include "channelformats.h"

#include "pluginrecords.h"

#include "pluginterfaces/vst/vstspeaker.h"

namespace Steinberg::Vst::Ostra
{
uint32_t toChannelFormat(SpeakerArrangement arrangement)
{
    struct Entry
    {
        SpeakerArrangement arrangement;
        uint32_t format;
    };
    using namespace SpeakerArr;
    // The table is static constexpr, so it is built at compile time and each call only reads it.
    static constexpr Entry table[] = {
        {kMono, kCFMono},    {kStereo, kCFStereo},
        {k30Cine, kCFLCR},   {k31Cine, kCFLCRLfe},
        {k40Music, kCFQuad}, {k50, kCF5p0},
        {k51, kCF5p1},       {k60Music, kCF6p0},
        {k61Music, kCF6p1},  {k70Cine, kCF7p0Sdds},
        {k70Music, kCF7p0},  {k71Cine, kCF7p1Sdds},
        {k71Music, kCF7p1},  {k71Proximity, kCF7p1Proximity},
    };
    // A linear search for an exact match: any arrangement not listed exactly gets kCFNone.
    for (const Entry& entry : table)
        if (entry.arrangement == arrangement)
            return entry.format;
    return kCFNone;
}

uint32_t channelFormatForCount(uint32_t channelCount)
{
    // Only the counts 1 to 14 and 24 have codes. For example, 4 gives 5, while 0 or 15 fall to the
    // default and give 0.
    switch (channelCount)
    {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 5;
    case 5:
        return 6;
    case 6:
        return 7;
    case 7:
        return 9;
    case 8:
        return 13;
    case 9:
        return 15;
    case 10:
        return 17;
    case 11:
        return 19;
    case 12:
        return 22;
    case 13:
        return 24;
    case 14:
        return 25;
    case 24:
        return 26;
    default:
        return 0;
    }
}
} // namespace Steinberg::Vst::Ostra
