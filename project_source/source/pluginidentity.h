#pragma once
// The module's identity: what the factory and the component need before any instance exists.

namespace PluginIdentity
{
inline constexpr const char* pluginName = "BrindlewaveV0030";
inline constexpr const char* shortName = "BrindlewaveV003";
inline constexpr const char* vendorName = "Velgrave";
inline constexpr const char* vendorUrl = "https://www.velgrave-audio.com";
inline constexpr const char* vendorEmail = "support@velgrave-audio.com";
// Lower-case hex in braces, 38 characters; the factory turns it into the 16-byte class id.
inline constexpr const char* classIdText = "{4c7a0b95-e2d8-4f31-9a6e-b3052c1d7f84}";
// The binding appends ".vst3" to find its own module file.
inline constexpr const char* moduleName = "BrindlewaveVThree";
// 0: audio effect, 1: instrument.
inline constexpr int pluginTypeCode = 0;
} // namespace PluginIdentity
