#pragma once
// Stable parameter identifiers. The editor layout names them as control tags "controlID::<name>";
// the state record and the presets store them. Never renumber.
#include <cstdint>

namespace controlID
{
enum : uint32_t
{
    m_dVolume = 0,
    m_dRate = 1,
    m_dDepth = 2,
    m_dFeedback = 3,
    m_dWetDelay = 4,
    m_uLFOType = 5,
    m_uInputChannel = 8,
    m_dVolumeR = 10,
    m_dRateR = 11,
    m_dDepthR = 12,
    m_dFeedbackR = 13,
    m_dWetDelayR = 14,
    m_uVIEW = 29,
    m_uOffOn = 39,
    m_uOutputChannel = 49,
    // The editor's size; its control tag is SCALE_GUI_SIZE.
    SCALE_GUI_SIZE = 0x20005
};
} // namespace controlID
