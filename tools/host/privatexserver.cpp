/*
 * Starts a private Xvfb X server and points DISPLAY at it for the rest of the process. The
 * destructor restores the previous DISPLAY, or removes it, and then stops and reaps the server.
 */
#include "privatexserver.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

std::unique_ptr<PrivateXServer> PrivateXServer::start(int screenWidth, int screenHeight, std::string& error)
{
    // Xvfb picks a free display itself and writes its number to the descriptor we give it.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
    {
        error = "cannot create a pipe for Xvfb";
        return nullptr;
    }
    // The read end is closed on exec so Xvfb does not inherit it; the write end stays inheritable
    // because Xvfb writes the display number to it.
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(pipeFds[1]);
    // A 1024 by 768 request gives "1024x768x24", a 24-bit screen.
    const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd,    "-screen", "0",
                                     screen, "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Xvfb's chatter (font path warnings) is not ours to show.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::unique_ptr<PrivateXServer> server(new PrivateXServer());
    const int spawned = posix_spawnp(&server->pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that the read below meets end of file if Xvfb exits
    // without reporting.
    close(pipeFds[1]);
    if (spawned != 0)
    {
        close(pipeFds[0]);
        // A pid of -1 keeps the destructor from signalling anything.
        server->pid = -1;
        error = "cannot start Xvfb (install the xvfb package)";
        return nullptr;
    }

    std::string number;
    pollfd p{pipeFds[0], POLLIN, 0};
    char c = 0;
    // Each character may wait up to ten seconds; the number ends at a newline, a timeout, end of
    // file or a read error.
    while (poll(&p, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    // Failing here leaves name empty, so the destructor leaves DISPLAY alone and only stops Xvfb.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
    {
        error = "Xvfb did not report a display";
        return nullptr; // the destructor stops it
    }
    server->name = ":" + number;
    if (const char* old = std::getenv("DISPLAY"))
    {
        server->hadDisplay = true;
        server->previousDisplay = old;
    }
    setenv("DISPLAY", server->name.c_str(), 1);
    return server;
}

PrivateXServer::~PrivateXServer()
{
    if (!name.empty())
    {
        if (hadDisplay)
            setenv("DISPLAY", previousDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        int status = 0;
        // Retries the wait when a signal interrupts it, so the child is reaped before the
        // destructor returns.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }
}
