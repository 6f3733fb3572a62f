#include "customviewfactory.h"

namespace VSTGUI
{
CView* createCustomView(PluginGUI&, const UIAttributes&, const IUIDescription*)
{
    return nullptr;
}
} // namespace VSTGUI
