#pragma once
// One plug-in instance as a host drives it: component, processor and controller (one object for a
// single-component effect, two connected objects otherwise), set-up and activation.

#include "hostcomponenthandler.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <memory>
#include <string>
#include <vector>

namespace Steinberg::Vst
{
class HostApplication;
}

class PluginInstance
{
  public:
    // Creates and initializes the class with this id, or with null the factory's first audio effect.
    static std::unique_ptr<PluginInstance> create(Steinberg::IPluginFactory* factory, std::string& error,
                                                  const Steinberg::TUID* classId = nullptr);
    // Deactivates, disconnects, terminates and releases, in the order hosts use.
    ~PluginInstance();

    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    Steinberg::Vst::IComponent* component() const { return componentPtr.get(); }
    Steinberg::Vst::IAudioProcessor* processor() const { return processorPtr.get(); }
    Steinberg::Vst::IEditController* controller() const { return controllerPtr.get(); }
    HostComponentHandler& handler() { return componentHandler; }
    bool isSingleComponent() const { return controllerIsComponent; }

    // setupProcessing with 32-bit samples unless told otherwise; the plug-in's answer.
    Steinberg::tresult setup(double sampleRate, Steinberg::int32 maxBlockSize,
                             Steinberg::int32 sampleSize = Steinberg::Vst::kSample32,
                             Steinberg::int32 processMode = Steinberg::Vst::kOffline);
    // setActive(true) then setProcessing(true); the setActive answer.
    Steinberg::tresult activate();
    void deactivate();

    // The controller's parameter list, in its order.
    std::vector<Steinberg::Vst::ParameterInfo> parameters() const;
    // A parameter by its title (exact, UTF-8); false if there is none.
    bool findParameter(const std::string& title, Steinberg::Vst::ParameterInfo& info) const;

  private:
    PluginInstance() = default;
    bool initialize(Steinberg::IPluginFactory* factory, const Steinberg::TUID classId, std::string& error);

    // The SDK's host context does not count references (hosts keep one for their whole run), so
    // the instance owns it outright and deletes it after terminate.
    std::unique_ptr<Steinberg::Vst::HostApplication> hostContext;
    HostComponentHandler componentHandler;
    Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPtr;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPtr;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentPoint;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerPoint;
    bool componentInitialized = false;
    bool controllerInitialized = false;
    bool controllerIsComponent = false;
    bool active = false;
};
