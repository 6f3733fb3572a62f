#pragma once
// Internal: builds the view tree of a layout template through the controller and the view factory.
// Placed templates are expanded, sub-controllers are pushed for their views, and templates that place
// themselves or chains deeper than the document's bound give no view instead of running away.
#include "uidescriptionmodel.h"
#include <set>
#include <string>
#include <vector>

namespace VSTGUI
{

class CView;
class IController;
class IUIDescription;

class UIViewBuilder
{
  public:
    // controllers is the description's controller stack: its top answers getController() while
    // views are created, so factories and controllers see the right one.
    UIViewBuilder(const UIDescriptionModel& model, const IUIDescription& description,
                  std::vector<IController*>& controllers);

    // [main thread] The template's views with controller on top of the stack; nullptr for an unknown
    // template or one already being built further up (a template that places itself).
    CView* createTemplate(const std::string& templateName, IController* controller);

  private:
    CView* createView(const UINode& node);
    CView* createPlacedTemplate(const UINode& placing, const std::string& templateName);

    const UIDescriptionModel& model;
    const IUIDescription& description;
    std::vector<IController*>& controllers;
    std::set<std::string> templatesInProgress;
    // Views being created one inside the other, placed templates included.
    int depth{0};
};

} // namespace VSTGUI
