#pragma once
// An X server of the tool's own (Xvfb, no screen shown) for drawing an editor without a
// display: started on a free display number, named in DISPLAY for everything this process
// opens afterwards (the plug-in included), stopped when the object goes.

#include <memory>
#include <string>
#include <sys/types.h>

class PrivateXServer
{
  public:
    // Null with a reason in error when Xvfb is missing or does not come up.
    static std::unique_ptr<PrivateXServer> start(int screenWidth, int screenHeight, std::string& error);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& display() const { return name; }

  private:
    PrivateXServer() = default;
    pid_t pid = -1;
    std::string name;
    std::string previousDisplay;
    bool hadDisplay = false;
};
