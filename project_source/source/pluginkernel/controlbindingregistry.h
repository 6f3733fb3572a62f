#pragma once
// The editor's bindings by control tag: one ControlBinding per tag, made when the first control of
// the tag is bound and kept (with its value) while pages come and go, until the editor closes.

#include <cstdint>
#include <map>
#include <memory>

class PluginParameter;

namespace VSTGUI
{
class CControl;
class ControlBinding;

class ControlBindingRegistry
{
  public:
    ControlBindingRegistry();
    ~ControlBindingRegistry();
    ControlBindingRegistry(const ControlBindingRegistry&) = delete;
    ControlBindingRegistry& operator=(const ControlBindingRegistry&) = delete;

    // [main thread] Binds `control` under `tag`; the first control of a tag makes its binding from
    // `snapshot` (may be null, see ControlBinding).
    void bind(int32_t tag, CControl* control, const PluginParameter* snapshot);
    // [main thread] Releases `control` from the tag's binding; the binding stays.
    void unbind(int32_t tag, CControl* control);
    // [main thread] nullptr for an unbound tag and for -1, the toolkit's "no tag".
    ControlBinding* find(int32_t tag) const;
    // [main thread] Drops every binding and the control references they hold.
    void clear();

  private:
    std::map<int32_t, std::unique_ptr<ControlBinding>> bindings;
};
} // namespace VSTGUI
