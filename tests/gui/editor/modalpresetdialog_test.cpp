// The preset file dialog where the platform's dialogs run modally only, as on Windows: the dialog's
// own message loop lets the host close or release the editor while the user chooses. Asking for the
// file (what the "Preset" switch's callback does) only records the wish; the editor's next tick runs
// the dialog, and an answer that comes back to an editor closed meanwhile is dropped.

#include "editortestsupport.h"

#include "plugingui.h"

#include "vstgui/lib/cfileselector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace EditorTest;
using VSTGUI::PluginGUI;

namespace
{
// The platform's part: no dialog starts without blocking, and while the modal one is "open"
// `duringDialog` plays the host; the user then answers `answer`.
class ModalOnlyGUI : public PluginGUI
{
  public:
    explicit ModalOnlyGUI(bool& destroyed) : PluginGUI("PluginGUI.uidesc"), destroyed(destroyed) {}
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

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ModalPresetDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/brindle_modal_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/Modal.txt";
    }
    void TearDown() override
    {
        if (owner)
            owner->close();
        std::remove(path.c_str());
        rmdir(folder.c_str());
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
    // One tick of the editor's timer, as the platform's event loop delivers it.
    static void tick() { runTimers(PluginGUI::kTickPeriodMs); }

    CoreParameters parameters;
    RecordingConnector connector;
    std::string folder;
    std::string path;
    bool destroyed = false;
    SharedPointer<ModalOnlyGUI> owner;
    ModalOnlyGUI* gui = nullptr;
};
} // namespace

TEST_F(ModalPresetDialog, RunsOnTheNextTickAndWritesTheAnswer)
{
    openEditor();
    gui->writePresetFile();
    EXPECT_EQ(gui->asked, 0);
    EXPECT_TRUE(gui->isPresetDialogOpen());
    gui->writePresetFile(); // a second press while one waits asks nothing more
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
        gui->writePresetFile();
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
