// The preset text the running editor wrote (PastedPreset.txt, made at build time by
// writepresetfromeditor) pasted into a core's preset set-up, as a developer would: it must compile
// there and add a preset carrying exactly the settings the plug-in held.
#include "pastedpresetsettings.h"
#include "plugincore.h"

#include <gtest/gtest.h>

namespace
{

class PastingCore : public PluginCore
{
  public:
    void addPastedPreset()
    {
#include "PastedPreset.txt"
    }
};

TEST(PresetPaste, TheWrittenTextCompilesIntoThePresetList)
{
    PastingCore core;
    const uint32_t before = core.presetCount();
    core.addPastedPreset();
    ASSERT_EQ(core.presetCount(), before + 1);
    const PresetInfo* preset = core.presetAt(before);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->name, "PastedPreset");
    EXPECT_EQ(preset->index, 0u);
    EXPECT_EQ(preset->presetParameters.size(), core.parameterCount()) << "one entry per parameter";
    for (const auto& setting : PresetPaste::kSettings)
    {
        bool found = false;
        for (const PresetParameter& entry : preset->presetParameters)
            if (entry.controlID == setting.id)
            {
                found = true;
                EXPECT_EQ(entry.value, setting.value) << "id " << setting.id;
            }
        EXPECT_TRUE(found) << "id " << setting.id;
    }
}

} // namespace
