#include "win32hostededitor.h"

using namespace Steinberg;

namespace
{
// Before attaching, a view may not know its size yet.
constexpr int kFallbackWidth = 400;
constexpr int kFallbackHeight = 300;
} // namespace

std::unique_ptr<Win32HostedEditor> Win32HostedEditor::open(Vst::IEditController* controller,
                                                           const std::string& title, std::string& error)
{
    if (!controller)
    {
        error = "no controller";
        return nullptr;
    }
    std::unique_ptr<Win32HostedEditor> editor(new Win32HostedEditor());
    editor->view = owned(controller->createView(Vst::ViewType::kEditor));
    if (!editor->view)
    {
        error = "the controller offers no \"editor\" view";
        return nullptr;
    }
    if (editor->view->isPlatformTypeSupported(kPlatformTypeHWND) != kResultTrue)
    {
        error = "the view does not accept \"HWND\" windows";
        editor->view = nullptr;
        return nullptr;
    }
    ViewRect initial;
    const bool sized =
        editor->view->getSize(&initial) == kResultOk && initial.getWidth() > 0 && initial.getHeight() > 0;
    editor->hostWindow = Win32HostWindow::create(sized ? initial.getWidth() : kFallbackWidth,
                                                 sized ? initial.getHeight() : kFallbackHeight, title, error);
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
    // A view that did not ask for a size still tells it when asked; the host resizes its window
    // and, as after any resize of its own, tells the view with onSize.
    ViewRect attachedSize;
    if (editor->frame->resizeCount() == 0 && editor->view->getSize(&attachedSize) == kResultOk &&
        attachedSize.getWidth() > 0 && attachedSize.getHeight() > 0)
    {
        window->resize(attachedSize.getWidth(), attachedSize.getHeight());
        editor->view->onSize(&attachedSize);
    }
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
