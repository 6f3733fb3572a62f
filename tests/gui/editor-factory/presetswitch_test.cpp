// The "Preset" switch of a layout (tag WRITE_PRESET_FILE) writes the plug-in side's current values as
// preset source text to the file the user picks; the switch falls back to 0 either way.
#include "factoryfixture.h"
#include "fakefiledialog.h"

#include "textbuttonex.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
using namespace VSTGUI;
using FactoryTest::FakeFileDialog;
using FactoryTest::FixtureEditor;

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class PresetSwitch : public FixtureEditor
{
  protected:
    void SetUp() override
    {
        FixtureEditor::SetUp();
        // Plain values of the plug-in side (the recording connector gives them for plainValueOf).
        connector.values = {{0, -6.0}, {1, 2.0}, {2, 0.5}, {3, 0.25}, {5, 1234567.0}, {6, 0.00001}};
        presetSwitch = dynamic_cast<TextButtonEx*>(viewAt(270, 100));
        ASSERT_NE(presetSwitch, nullptr);
        ASSERT_EQ(presetSwitch->getTag(), PluginGUI::kTagWritePresetFile);
    }
    // A click on the switch, then editor ticks until the dialog has been answered.
    void press()
    {
        pressOnly();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gui->isPresetDialogOpen() && std::chrono::steady_clock::now() < end)
        {
            gui->idleUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(gui->isPresetDialogOpen());
    }
    void pressOnly()
    {
        const CPoint centre = EditorTest::centreOf(presetSwitch);
        EditorTest::click(gui->getFrame(), centre);
    }

    FakeFileDialog dialog;
    TextButtonEx* presetSwitch = nullptr;
};

TEST_F(PresetSwitch, WritesTheCurrentValuesUnderTheChosenName)
{
    const std::string path = dialog.directory() + "/Warm.txt";
    dialog.answer(path);
    press();
    EXPECT_EQ(readAll(path), "\tint index = 0;\t/*** declare this once at the top of the presets function, "
                             "comment out otherwise */\n"
                             "\t// --- Plugin Preset: Warm\n"
                             "\tPresetInfo* Warm = new PresetInfo(index++, \"Warm\");\n"
                             "\tinitPresetParameters(Warm->presetParameters);\n"
                             "\tsetPresetParameter(Warm->presetParameters, 0, -6);\t// --- Volume\n"
                             "\tsetPresetParameter(Warm->presetParameters, 1, 2);\t// --- Mode\n"
                             "\tsetPresetParameter(Warm->presetParameters, 2, 0.5);\t// --- Level\n"
                             "\tsetPresetParameter(Warm->presetParameters, 3, 0.25);\t// --- Peak\n"
                             "\tsetPresetParameter(Warm->presetParameters, 5, 1.23457e+06);\t// --- Depth\n"
                             "\tsetPresetParameter(Warm->presetParameters, 6, 1e-05);\t// --- Feedback\n"
                             "\taddPreset(Warm);\n\n");
    EXPECT_EQ(presetSwitch->getValue(), 0.f);
    for (const auto& e : connector.changes())
        EXPECT_NE(e.tag, static_cast<uint32_t>(PluginGUI::kTagWritePresetFile))
            << "the switch is not reported";
    // The dialog was asked as a save dialog with the title and default name.
    const std::string arguments = dialog.arguments();
    EXPECT_NE(arguments.find("--save"), std::string::npos) << arguments;
    EXPECT_NE(arguments.find("--title=Save Preset File"), std::string::npos) << arguments;
    EXPECT_NE(arguments.find("Preset_X.txt"), std::string::npos) << arguments;
    std::remove(path.c_str());
}

TEST_F(PresetSwitch, CancellingWritesNothing)
{
    dialog.cancel();
    press();
    EXPECT_EQ(presetSwitch->getValue(), 0.f);
    EXPECT_NE(dialog.arguments(), "") << "the dialog ran";
    // Nothing but the dialog's own files in its folder.
    EXPECT_EQ(readAll(dialog.directory() + "/Preset_X.txt"), "");
}

TEST_F(PresetSwitch, AnExistingFileIsReplaced)
{
    const std::string path = dialog.directory() + "/Bright";
    {
        std::ofstream old(path);
        old << std::string(10000, '#');
    }
    dialog.answer(path);
    press();
    const std::string text = readAll(path);
    EXPECT_EQ(text.find('#'), std::string::npos);
    EXPECT_NE(text.find("PresetInfo* Bright = new PresetInfo(index++, \"Bright\");"), std::string::npos);
    std::remove(path.c_str());
}

// The user takes a while: the editor goes on ticking meanwhile (the host's GUI thread is not
// blocked), and the file is written on the tick after the answer.
TEST_F(PresetSwitch, TheDialogDoesNotBlockTheEditor)
{
    const std::string path = dialog.directory() + "/Slow.txt";
    dialog.answerAfter(0.3, path);
    const auto before = std::chrono::steady_clock::now();
    pressOnly();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(250));
    EXPECT_TRUE(gui->isPresetDialogOpen());
    EXPECT_EQ(presetSwitch->getValue(), 0.f);
    pressOnly(); // a second press while the dialog is open asks nothing more
    press();
    EXPECT_NE(readAll(path).find("PresetInfo* Slow"), std::string::npos);
    std::remove(path.c_str());
}

// The editor closes while the dialog is still open: the dialog is ended, its answer dropped.
TEST_F(PresetSwitch, ClosingWhileTheDialogIsOpenDropsItsAnswer)
{
    const std::string path = dialog.directory() + "/Late.txt";
    dialog.answerAfter(0.3, path);
    pressOnly();
    ASSERT_TRUE(gui->isPresetDialogOpen());
    gui->close();
    EXPECT_FALSE(gui->isPresetDialogOpen());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(readAll(path), "");
}

TEST_F(PresetSwitch, AnUnwritablePathIsIgnored)
{
    dialog.answer(dialog.directory() + "/missing/dir/P.txt");
    press();
    EXPECT_EQ(presetSwitch->getValue(), 0.f);
}

} // namespace
