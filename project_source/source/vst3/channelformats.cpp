#include "channelformats.h"

#include "pluginrecords.h"

namespace Steinberg {
namespace Vst {
namespace Ostra {

uint32_t toChannelFormat(SpeakerArrangement arrangement)
{
    struct Entry
    {
        SpeakerArrangement mask;
        uint32_t format;
    };
    static constexpr Entry table[] = {
        {0x80000, kCFMono},        {3, kCFStereo},       {7, kCFLCR},          {15, kCFLCRLfe},
        {51, kCFQuad},             {55, kCF5p0},         {63, kCF5p1},         {1587, kCF6p0},
        {1595, kCF6p1},            {247, kCF7p0Sdds},    {1591, kCF7p0},       {255, kCF7p1Sdds},
        {1599, kCF7p1},            {6442451007ULL, kCF7p1Proximity},
    };
    for (const Entry& entry : table)
        if (entry.mask == arrangement)
            return entry.format;
    return kCFNone;
}

uint32_t channelFormatForCount(uint32_t channelCount)
{
    switch (channelCount)
    {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    case 5: return 6;
    case 6: return 7;
    case 7: return 9;
    case 8: return 13;
    case 9: return 15;
    case 10: return 17;
    case 11: return 19;
    case 12: return 22;
    case 13: return 24;
    case 14: return 25;
    case 24: return 26;
    default: return 0;
    }
}

} // namespace Ostra
} // namespace Vst
} // namespace Steinberg
