/*
 * Creates, wires up and tears down one plug-in instance from a factory. create picks a class, and
 * initialize builds the component, its processor interface and a controller that is either the
 * component itself or a second object connected to it. The flags set along the way tell the
 * destructor which steps to undo, so a half-built instance can be destroyed at any point. setup,
 * activate and deactivate then follow the host call order.
 */
#include "plugininstance.h"

#include "textconvert.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

std::unique_ptr<PluginInstance> PluginInstance::create(IPluginFactory* factory, std::string& error,
                                                       const TUID* classId)
{
    if (!factory)
    {
        error = "no factory";
        return nullptr;
    }
    TUID chosen = {};
    // A given class id is used as it is, without checking that the factory lists it; otherwise the
    // first class whose category is the audio effect class is taken.
    bool found = classId != nullptr;
    if (classId)
        std::memcpy(chosen, *classId, sizeof(TUID));
    for (int32 i = 0; !found && i < factory->countClasses(); ++i)
    {
        PClassInfo info{};
        if (factory->getClassInfo(i, &info) == kResultOk &&
            std::strcmp(info.category, kVstAudioEffectClass) == 0)
        {
            std::memcpy(chosen, info.cid, sizeof(TUID));
            found = true;
        }
    }
    if (!found)
    {
        error = "the factory has no audio effect class";
        return nullptr;
    }
    std::unique_ptr<PluginInstance> instance(new PluginInstance());
    // On failure the partly initialised instance is destroyed here, and the destructor undoes only
    // the steps its flags record.
    if (!instance->initialize(factory, chosen, error))
        return nullptr;
    return instance;
}

bool PluginInstance::initialize(IPluginFactory* factory, const TUID classId, std::string& error)
{
    // The host context must exist before any initialize call, since the component and controller
    // both receive it.
    hostContext = std::make_unique<HostApplication>();

    IComponent* component = nullptr;
    if (factory->createInstance(classId, IComponent::iid, reinterpret_cast<void**>(&component)) !=
            kResultOk ||
        !component)
    {
        error = "the factory did not create the component";
        return false;
    }
    // owned takes over the reference createInstance handed out without adding another.
    componentPtr = owned(component);
    if (componentPtr->initialize(hostContext.get()) != kResultOk)
    {
        error = "the component's initialize failed";
        return false;
    }
    // Set only after initialize succeeds, so terminate is called only on a component that was
    // initialised.
    componentInitialized = true;

    processorPtr = FUnknownPtr<IAudioProcessor>(componentPtr);
    if (!processorPtr)
    {
        error = "the component has no IAudioProcessor";
        return false;
    }

    // A single-component effect answers the controller interface itself.
    controllerPtr = FUnknownPtr<IEditController>(componentPtr);
    controllerIsComponent = controllerPtr != nullptr;
    if (!controllerIsComponent)
    {
        TUID controllerId = {};
        IEditController* controller = nullptr;
        if (componentPtr->getControllerClassId(controllerId) == kResultOk &&
            factory->createInstance(controllerId, IEditController::iid,
                                    reinterpret_cast<void**>(&controller)) == kResultOk &&
            controller)
        {
            controllerPtr = owned(controller);
            // The controller stays in use even when its initialize fails; only its terminate is
            // skipped later.
            controllerInitialized = controllerPtr->initialize(hostContext.get()) == kResultOk;
            componentPoint = FUnknownPtr<IConnectionPoint>(componentPtr);
            controllerPoint = FUnknownPtr<IConnectionPoint>(controllerPtr);
            if (componentPoint && controllerPoint)
            {
                componentPoint->connect(controllerPoint);
                controllerPoint->connect(componentPoint);
            }
        }
    }
    if (controllerPtr)
        controllerPtr->setComponentHandler(&componentHandler);
    return true;
}

PluginInstance::~PluginInstance()
{
    // Teardown runs from the outside in: processing stops, then the handler and connections go,
    // the controller is terminated before the component, the pointers are released, and the host
    // context goes last because terminate may still use it.
    deactivate();
    if (controllerPtr)
        controllerPtr->setComponentHandler(nullptr);
    if (componentPoint && controllerPoint)
    {
        componentPoint->disconnect(controllerPoint);
        controllerPoint->disconnect(componentPoint);
    }
    if (controllerInitialized)
        controllerPtr->terminate();
    if (componentInitialized)
        componentPtr->terminate();
    controllerPoint = nullptr;
    componentPoint = nullptr;
    controllerPtr = nullptr;
    processorPtr = nullptr;
    componentPtr = nullptr;
    hostContext.reset();
}

tresult PluginInstance::setup(double sampleRate, int32 maxBlockSize, int32 sampleSize, int32 processMode)
{
    ProcessSetup setup{processMode, sampleSize, maxBlockSize, sampleRate};
    return processorPtr->setupProcessing(setup);
}

tresult PluginInstance::activate()
{
    const tresult result = componentPtr->setActive(true);
    // active is set whatever setActive answers, so deactivate later undoes both calls.
    active = true;
    processorPtr->setProcessing(true);
    return result;
}

void PluginInstance::deactivate()
{
    if (!active)
        return;
    processorPtr->setProcessing(false);
    componentPtr->setActive(false);
    active = false;
}

std::vector<ParameterInfo> PluginInstance::parameters() const
{
    std::vector<ParameterInfo> list;
    if (!controllerPtr)
        return list;
    const int32 count = controllerPtr->getParameterCount();
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info{};
        // Indices whose info cannot be read are left out, so list positions may differ from
        // parameter indices.
        if (controllerPtr->getParameterInfo(i, info) == kResultOk)
            list.push_back(info);
    }
    return list;
}

bool PluginInstance::findParameter(const std::string& title, ParameterInfo& info) const
{
    // Fetches the whole list on every call; titles are compared exactly, byte for byte.
    for (const ParameterInfo& candidate : parameters())
    {
        if (toUtf8(candidate.title) == title)
        {
            info = candidate;
            return true;
        }
    }
    return false;
}
