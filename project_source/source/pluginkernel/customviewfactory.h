#pragma once
// Builds the views a layout names by "custom-view-name".

namespace VSTGUI
{
class CView;
class IUIDescription;
class PluginGUI;
class UIAttributes;

// [main thread] The view for `attributes`, or nullptr for names it does not build (the layout's
// standard class is built then).
CView* createCustomView(PluginGUI& gui, const UIAttributes& attributes, const IUIDescription* description);
} // namespace VSTGUI
