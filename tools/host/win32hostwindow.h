#pragma once
// The host's top-level window on Windows that a plug-in editor embeds itself into (as a child
// window of its HWND). The caller's thread runs its messages, which also drive the editor's
// painting, input and timers; it can save what it shows as a PNG.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Win32HostWindow
{
  public:
    // Creates the window (client area width x height), not yet shown; null with a reason in error.
    static std::unique_ptr<Win32HostWindow> create(int width, int height, const std::string& title,
                                                   std::string& error);
    ~Win32HostWindow();
    Win32HostWindow(const Win32HostWindow&) = delete;
    Win32HostWindow& operator=(const Win32HostWindow&) = delete;

    HWND handle() const { return window; }
    void show();
    // Sets the client area's size.
    void resize(int width, int height);
    int width() const;
    int height() const;
    // The first window the plug-in created inside ours (nullptr when it made none).
    HWND editorWindow() const;

    // Runs the thread's messages until done() holds, the user closes the window or the time is
    // up (milliseconds < 0: no limit); true once the window was closed.
    bool runUntil(const std::function<bool()>& done, int milliseconds);
    bool closeRequested() const { return closing; }
    // The virtual keys that reached this window, in order (a host's shortcuts start here).
    const std::vector<unsigned>& keysReceived() const { return keysDown; }

    // What the window shows (the embedded editor included) as a PNG file.
    bool saveScreenshot(const std::string& path, std::string& error) const;

  private:
    Win32HostWindow() = default;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
    bool closing = false;
    std::vector<unsigned> keysDown;
};
