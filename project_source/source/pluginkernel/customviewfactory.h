#pragma once
// Builds the views a layout names by "custom-view-name": the parameter-aware controls, meters,
// graph views, an XY pad and the views the plug-in side fills at run time.

namespace VSTGUI
{
class CView;
class IUIDescription;
class PluginGUI;
class UIAttributes;

// [main thread] The view for `attributes`, or nullptr for names it does not build (the layout's
// standard class is built then). Views the plug-in side can address are attached to the GUI's
// connector under their name.
CView* createCustomView(PluginGUI& gui, const UIAttributes& attributes, const IUIDescription* description);
} // namespace VSTGUI
