/*
 * Opens a plug-in editor inside an X11 host window in a fixed order. It creates and checks the
 * view and reads its pre-attach size, then makes the window at the opening size and optionally
 * gives the view its frame. Finally it shows the window, attaches by window id, and adopts any
 * size the view reports afterward. Each failure returns null, and the partly built editor's
 * window, frame and view go with it. close undoes the attach and is also run by the destructor;
 * because it clears view, a second call does nothing.
 */
#include "hostededitor.h"
#include "editorviewsetup.h"
#include "vstgui/lib/platform/x11hostrunloop.h"

#include <cstdint>
#include <string>

using namespace Steinberg;

std::unique_ptr<HostedEditor> HostedEditor::open(Vst::IEditController* controller,
                                                 VSTGUI::X11::HostRunLoop* runLoop, const Options& options,
                                                 std::string& error)
{
    std::unique_ptr<HostedEditor> editor(new HostedEditor());
    editor->view = EditorViewSetup::create(controller, kPlatformTypeX11EmbedWindowID, error);
    if (!editor->view)
        return nullptr;
    // Stored whatever getSize returns, for sizeBeforeAttach. With sizedFirst, a zero or negative
    // side refuses the view.
    editor->view->getSize(&editor->toldBeforeAttach);
    if (options.sizedFirst &&
        (editor->toldBeforeAttach.getWidth() <= 0 || editor->toldBeforeAttach.getHeight() <= 0))
    {
        error = "the view tells no size before it is attached (" +
                std::to_string(editor->toldBeforeAttach.getWidth()) + " x " +
                std::to_string(editor->toldBeforeAttach.getHeight()) + ")";
        return nullptr;
    }
    const ViewRect initial = EditorViewSetup::openingSize(editor->view);
    editor->hostWindow =
        HostWindow::create(initial.getWidth(), initial.getHeight(), options.title, error, options.visual);
    if (!editor->hostWindow)
    {
        // Cleared so that the destructor's close() does not call removed() on a view that was
        // never attached.
        editor->view = nullptr;
        return nullptr;
    }
    HostWindow* window = editor->hostWindow.get();
    // The lambda holds a raw pointer to the window, which the editor owns. The frame and the size
    // adoption below both resize through it.
    const HostPlugFrame::ResizeWindow resizeWindow = [window](int w, int h) { window->resize(w, h); };
    editor->frame = std::make_unique<HostPlugFrame>(options.offerRunLoop ? runLoop : nullptr, resizeWindow);
    if (options.callSetFrame)
    {
        editor->view->setFrame(editor->frame.get());
        editor->frameSet = true;
    }
    window->show();
    // The X11 embed type takes the window id itself as the parent, widened through uintptr_t to
    // fill the void*.
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(window->id()));
    if (!EditorViewSetup::attach(editor->view, parent, kPlatformTypeX11EmbedWindowID, editor->frameSet,
                                 error))
    {
        // attach has already taken the frame back, so clearing view keeps the destructor from
        // detaching as well.
        editor->view = nullptr;
        return nullptr;
    }
    EditorViewSetup::adoptAttachedSize(editor->view, *editor->frame, resizeWindow);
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
    EditorViewSetup::detach(view, frameSet);
    frameSet = false;
    view = nullptr;
}

xcb_window_t HostedEditor::editorWindow() const
{
    // The host window's first child is taken as the plug-in's window. The result is 0 when the
    // window has no children.
    const auto kids = hostWindow->children();
    return kids.empty() ? 0 : kids.front();
}
