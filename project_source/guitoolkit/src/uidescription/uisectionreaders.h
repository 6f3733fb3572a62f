#pragma once
// Internal: gives the sections of a read layout document their meaning. One reader per section
// (bitmaps, fonts, colors, gradients, control-tags, custom) and one for the templates; each adds
// what it understands to the model and skips the rest.
#include "uidescriptionmodel.h"
#include "uinode.h"

namespace VSTGUI
{

// [main thread] Reads every section below the document's root element into model. The model keeps
// pointers into root (bitmaps, templates), so root must outlive it.
void readLayoutSections(const UINode& root, UIDescriptionModel& model);

} // namespace VSTGUI
