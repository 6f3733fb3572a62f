/*
 * Keeps one ControlBinding per tag in an ordered map. bind makes a tag's binding on its first
 * control, later binds and unbinds only change its control list, and clear is the only way a
 * binding goes away.
 */
#include "controlbindingregistry.h"

#include "controlbinding.h"

namespace VSTGUI
{
ControlBindingRegistry::ControlBindingRegistry() = default;
ControlBindingRegistry::~ControlBindingRegistry() = default;

void ControlBindingRegistry::bind(int32_t tag, CControl* control, const PluginParameter* snapshot)
{
    // A snapshot passed for a tag that is already bound is ignored; the binding keeps the
    // parameter it was made with.
    if (ControlBinding* binding = find(tag))
        binding->addControl(control);
    else
        bindings[tag] = std::make_unique<ControlBinding>(tag, control, snapshot);
}

void ControlBindingRegistry::unbind(int32_t tag, CControl* control)
{
    if (ControlBinding* binding = find(tag))
        binding->removeControl(control);
}

ControlBinding* ControlBindingRegistry::find(int32_t tag) const
{
    if (tag == -1)
        return nullptr;
    auto it = bindings.find(tag);
    return it == bindings.end() ? nullptr : it->second.get();
}

void ControlBindingRegistry::clear()
{
    bindings.clear();
}
} // namespace VSTGUI
