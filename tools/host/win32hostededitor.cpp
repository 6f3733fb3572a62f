#include "win32hostededitor.h"
#include "editorviewsetup.h"

using namespace Steinberg;

std::unique_ptr<Win32HostedEditor> Win32HostedEditor::open(Vst::IEditController* controller,
                                                           const std::string& title, std::string& error)
{
    std::unique_ptr<Win32HostedEditor> editor(new Win32HostedEditor());
    editor->view = EditorViewSetup::create(controller, kPlatformTypeHWND, error);
    if (!editor->view)
        return nullptr;
    const ViewRect initial = EditorViewSetup::openingSize(editor->view);
    editor->hostWindow = Win32HostWindow::create(initial.getWidth(), initial.getHeight(), title, error);
    if (!editor->hostWindow)
    {
        editor->view = nullptr;
        return nullptr;
    }
    Win32HostWindow* window = editor->hostWindow.get();
    editor->frame =
        std::make_unique<HostPlugFrame>(nullptr, [window](int w, int h) { window->resize(w, h); });
    editor->view->setFrame(editor->frame.get());
    window->show();
    if (editor->view->attached(window->handle(), kPlatformTypeHWND) != kResultOk)
    {
        error = "the view refused to attach to the window";
        editor->view->setFrame(nullptr);
        editor->view = nullptr;
        return nullptr;
    }
    EditorViewSetup::adoptAttachedSize(editor->view, *editor->frame,
                                       [window](int w, int h) { window->resize(w, h); });
    return editor;
}

Win32HostedEditor::~Win32HostedEditor()
{
    close();
}

void Win32HostedEditor::close()
{
    if (!view)
        return;
    view->removed();
    view->setFrame(nullptr);
    view = nullptr;
}
