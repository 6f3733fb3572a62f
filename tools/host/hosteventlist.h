#pragma once
// The events of one block, in the order the host added them.

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

class HostEventList final : public Steinberg::Vst::IEventList
{
  public:
    HostEventList() { events.reserve(128); }

    void clear() { events.clear(); }

    Steinberg::int32 PLUGIN_API getEventCount() override
    {
        return static_cast<Steinberg::int32>(events.size());
    }
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) override;
    Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // Owned by the host for the whole run.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

  private:
    std::vector<Steinberg::Vst::Event> events;
};
