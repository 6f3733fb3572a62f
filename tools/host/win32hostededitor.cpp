/*
 * Opens a plug-in editor in a new host window in a fixed order: create the view for HWND, size the
 * window to the view's opening size, give the view a frame whose callback resizes that window,
 * show it, attach, then adopt the size the view settles on.
 */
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
        // Released here so the destructor's close() finds no view and skips detaching one that was
        // never attached.
        editor->view = nullptr;
        return nullptr;
    }
    Win32HostWindow* window = editor->hostWindow.get();
    // The raw pointer stays valid because hostWindow is declared before frame, so it is destroyed
    // after the frame.
    const HostPlugFrame::ResizeWindow resizeWindow = [window](int w, int h) { window->resize(w, h); };
    editor->frame = std::make_unique<HostPlugFrame>(nullptr, resizeWindow);
    editor->view->setFrame(editor->frame.get());
    window->show();
    if (!EditorViewSetup::attach(editor->view, window->handle(), kPlatformTypeHWND, true, error))
    {
        editor->view = nullptr;
        return nullptr;
    }
    EditorViewSetup::adoptAttachedSize(editor->view, *editor->frame, resizeWindow);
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
    EditorViewSetup::detach(view, true);
    view = nullptr;
}
