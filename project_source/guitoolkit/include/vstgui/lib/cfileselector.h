#pragma once
#include "vstguibase.h"
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

class CFrame;
class PlatformFileSelectorRun;
struct FileSelectorRequest;

// A file chooser. On Linux it runs the desktop's file-dialog program when one is installed;
// without one every run ends as cancelled.
class CNewFileSelector : public CBaseObject
{
  public:
    enum Style
    {
        kSelectFile,
        kSelectSaveFile,
        kSelectDirectory
    };

    // [main thread] nullptr only if the platform has no selector at all.
    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);

    void setTitle(UTF8StringPtr title) { this->title = title ? title : ""; }
    void setDefaultSaveName(UTF8StringPtr name) { defaultSaveName = name ? name : ""; }
    void setInitialDirectory(UTF8StringPtr dir) { initialPath = dir ? dir : ""; }
    void setAllowMultiFileSelection(bool state) { allowMultiSelection = state; }
    // [main thread] blocks until the user answers; true when files were chosen.
    bool runModal();
    // [main thread] Opens the dialog without waiting for the answer, where the platform can (the
    // caller's loop keeps running); false when it cannot, and then runModal is the way.
    bool start();
    // [main thread] Never blocks: true once a started dialog has ended; the chosen files are then
    // available as after runModal. Releasing the selector ends a dialog still open.
    bool poll();
    bool isRunning() const { return running != nullptr; }
    ~CNewFileSelector() override;
    uint32_t getNumSelectedFiles() const { return static_cast<uint32_t>(result.size()); }
    UTF8StringPtr getSelectedFile(uint32_t index) const;
    Style getStyle() const { return style; }
    const std::string& getTitle() const { return title; }
    const std::string& getDefaultSaveName() const { return defaultSaveName; }

    // The command lines the selector would try, in order (for diagnostics and tests).
    std::vector<std::vector<std::string>> candidateCommands() const;

  protected:
    CNewFileSelector(CFrame* frame, Style style);
    FileSelectorRequest request() const;

    CFrame* frame;
    Style style;
    std::string title;
    std::string defaultSaveName;
    std::string initialPath;
    bool allowMultiSelection{false};
    std::vector<std::string> result;
    std::unique_ptr<PlatformFileSelectorRun> running;
};

} // namespace VSTGUI
