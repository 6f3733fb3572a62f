#pragma once
// What LV2 hosts know the plug-in by: the URIs of its plug-ins, its UI and its state, and the files of
// its bundle. The Turtle generator and the binding read them from here, so they cannot disagree.

namespace Lv2Identity
{
inline constexpr const char* bundleName = "BrindlewaveVThree.lv2";
inline constexpr const char* binaryName = "BrindlewaveVThree.so";
inline constexpr const char* uiBinaryName = "BrindlewaveVThree_ui.so";
inline constexpr const char* pluginTurtleName = "BrindlewaveVThree.ttl";
inline constexpr const char* presetsTurtleName = "presets.ttl";
// The stereo plug-in; the other channel layouts append their suffix.
inline constexpr const char* pluginUri = "https://www.velgrave-audio.com/plugins/BrindlewaveVThree";
inline constexpr const char* uiUri = "https://www.velgrave-audio.com/plugins/BrindlewaveVThree#ui";
// The state extension's one property: the same record the VST 3 component saves.
inline constexpr const char* stateRecordUri =
    "https://www.velgrave-audio.com/plugins/BrindlewaveVThree#state";
inline constexpr const char* projectUri = "https://www.velgrave-audio.com/plugins/BrindlewaveVThree#project";
inline constexpr const char* licenceUri = "https://www.velgrave-audio.com/licence";
} // namespace Lv2Identity
