#pragma once
// The settings the editor writes as a preset and the pasted preset must carry again: a value other
// than the default for every parameter of the core, each exact in six significant digits.
#include "controlids.h"

#include <cstdint>

namespace PresetPaste
{

struct Setting
{
    uint32_t id;
    double value;
};

constexpr Setting kSettings[] = {
    {controlID::m_dVolume, 0.5},     {controlID::m_dRate, 1.75},     {controlID::m_dDepth, 37.5},
    {controlID::m_dFeedback, -25.0}, {controlID::m_dWetDelay, 1.25}, {controlID::m_uInputChannel, 3},
    {controlID::m_uOffOn, 1},        {controlID::m_uLFOType, 1},     {controlID::m_uVIEW, 2},
    {controlID::m_dVolumeR, 0.125},  {controlID::m_dRateR, 0.5},     {controlID::m_dDepthR, 80.0},
    {controlID::m_dFeedbackR, 12.5}, {controlID::m_dWetDelayR, 3.5}, {controlID::m_uOutputChannel, 1},
    {controlID::SCALE_GUI_SIZE, 4},
};

} // namespace PresetPaste
