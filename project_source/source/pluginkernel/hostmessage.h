#pragma once
// The core's one way to reach the host side, and the message it carries.
#include <cstdint>
#include <vector>

struct HostParameterUpdate
{
    uint32_t controlID = 0;
    double value = 0.0; // plain value
};

struct HostMessage
{
    uint32_t kind = 0; // 0: parameter updates
    std::vector<HostParameterUpdate> parameterUpdates;
};

class IPluginHostConnector
{
  public:
    // [main thread] hands a message to the host side
    virtual void sendHostMessage(const HostMessage& message) = 0;
    virtual ~IPluginHostConnector() = default;
};
