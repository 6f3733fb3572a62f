// The "Preset" switch of a layout (tag WRITE_PRESET_FILE) writes the plug-in side's current values as
// preset source text to the file the user picks; the switch falls back to 0 either way.
#include "factoryfixture.h"
#include "fakefiledialog.h"

#include "textbuttonex.h"

#include <chrono>
#include <cstdio>
#include <functional>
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

// A platform whose file dialogs run modally only, as on Windows: the dialog's own message loop lets
// the host close or release the editor while the user chooses. Here `duringDialog` plays that host.
class ModalOnlyGUI : public PluginGUI
{
  public:
    explicit ModalOnlyGUI(bool& destroyed) : PluginGUI("CustomViews.uidesc"), destroyed(destroyed) {}
    ~ModalOnlyGUI() override { destroyed = true; }

    std::string answer;
    std::function<void()> duringDialog;
    int asked = 0;

  protected:
    bool startPresetDialog(CNewFileSelector&) override { return false; }
    std::string askPresetPathModally(CNewFileSelector&) override
    {
        ++asked;
        if (duringDialog)
            duringDialog();
        return answer;
    }

  private:
    bool& destroyed;
};

class ModalPresetDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        FactoryTest::registerFixtureResources();
        path = dialog.directory() + "/Modal.txt";
    }
    void TearDown() override
    {
        if (owner)
            owner->close();
        std::remove(path.c_str());
    }
    // A new editor, held by one owner as the host's view holds it.
    void openEditor()
    {
        destroyed = false;
        owner = makeOwned<ModalOnlyGUI>(destroyed);
        gui = owner.get();
        gui->answer = path;
        reopen();
    }
    void reopen()
    {
        ASSERT_TRUE(gui->open("Editor", nullptr, &parameters.pointers, PlatformType::kOffscreen, &connector));
    }
    void press()
    {
        auto* presetSwitch =
            EditorTest::firstOfType<TextButtonEx>(gui->getFrame(), PluginGUI::kTagWritePresetFile);
        ASSERT_NE(presetSwitch, nullptr);
        EditorTest::click(gui->getFrame(), EditorTest::centreOf(presetSwitch));
        EXPECT_EQ(presetSwitch->getValue(), 0.f);
    }
    // One tick of the editor's timer, as the platform's event loop delivers it.
    static void tick() { EditorTest::runTimers(PluginGUI::kTickPeriodMs); }

    FactoryTest::FixtureParameters parameters;
    FactoryTest::NamingConnector connector;
    FakeFileDialog dialog;
    std::string path;
    bool destroyed = false;
    SharedPointer<ModalOnlyGUI> owner;
    ModalOnlyGUI* gui = nullptr;
};

// The press only asks for the dialog; the next tick runs it, outside the switch's callback.
TEST_F(ModalPresetDialog, RunsOnTheNextTickAndWritesTheAnswer)
{
    openEditor();
    press();
    EXPECT_EQ(gui->asked, 0);
    EXPECT_TRUE(gui->isPresetDialogOpen());
    press(); // a second press while one waits asks nothing more
    tick();
    EXPECT_EQ(gui->asked, 1);
    EXPECT_FALSE(gui->isPresetDialogOpen());
    EXPECT_NE(readAll(path).find("PresetInfo* Modal"), std::string::npos);
    tick();
    EXPECT_EQ(gui->asked, 1);
}

// Whatever the host does to the editor while the dialog is open, the answer is dropped and nothing
// freed is touched (AddressSanitizer watches the released case).
TEST_F(ModalPresetDialog, TheEditorGoingAwayDuringTheDialogDropsItsAnswer)
{
    struct HostStep
    {
        const char* name;
        std::function<void()> step;
        bool reopened;
        bool released;
    };
    const HostStep steps[] = {
        {"closed", [this] { gui->close(); }, false, false},
        {"closed and opened again",
         [this]
         {
             gui->close();
             reopen();
         },
         true, false},
        {"released by its owner",
         [this]
         {
             owner->close();
             owner = nullptr;
             EXPECT_FALSE(destroyed) << "alive until the tick that runs the dialog is over";
         },
         false, true},
    };
    for (const HostStep& host : steps)
    {
        SCOPED_TRACE(host.name);
        openEditor();
        gui->duringDialog = host.step;
        press();
        tick();
        EXPECT_EQ(readAll(path), "");
        EXPECT_EQ(destroyed, host.released);
        if (host.released)
            continue;
        EXPECT_EQ(gui->asked, 1);
        EXPECT_EQ(gui->isOpen(), host.reopened);
        EXPECT_FALSE(gui->isPresetDialogOpen());
        tick();
        EXPECT_EQ(gui->asked, 1);
        owner->close();
        owner = nullptr;
    }
}

} // namespace
