#include "hostededitor.h"
#include "editorviewsetup.h"
#include "hostrunloop.h"

#include <cstdint>

using namespace Steinberg;

std::unique_ptr<HostedEditor> HostedEditor::open(Vst::IEditController* controller, HostRunLoop* runLoop,
                                                 const Options& options, std::string& error)
{
    std::unique_ptr<HostedEditor> editor(new HostedEditor());
    editor->view = EditorViewSetup::create(controller, kPlatformTypeX11EmbedWindowID, error);
    if (!editor->view)
        return nullptr;
    const ViewRect initial = EditorViewSetup::openingSize(editor->view);
    editor->hostWindow = HostWindow::create(initial.getWidth(), initial.getHeight(), options.title, error);
    if (!editor->hostWindow)
    {
        editor->view = nullptr;
        return nullptr;
    }
    HostWindow* window = editor->hostWindow.get();
    editor->frame = std::make_unique<HostPlugFrame>(options.offerRunLoop ? runLoop : nullptr,
                                                    [window](int w, int h) { window->resize(w, h); });
    if (options.callSetFrame)
    {
        editor->view->setFrame(editor->frame.get());
        editor->frameSet = true;
    }
    window->show();
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(window->id()));
    if (editor->view->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
        error = "the view refused to attach to the window";
        if (editor->frameSet)
            editor->view->setFrame(nullptr);
        editor->view = nullptr;
        return nullptr;
    }
    EditorViewSetup::adoptAttachedSize(editor->view, *editor->frame,
                                       [window](int w, int h) { window->resize(w, h); });
    return editor;
}

HostedEditor::~HostedEditor()
{
    close();
}

void HostedEditor::close()
{
    if (!view)
        return;
    view->removed();
    if (frameSet)
        view->setFrame(nullptr);
    frameSet = false;
    view = nullptr;
}

xcb_window_t HostedEditor::editorWindow() const
{
    const auto kids = hostWindow->children();
    return kids.empty() ? 0 : kids.front();
}
