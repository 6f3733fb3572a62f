/*
 * Ties one parameter to the editor controls that show it: the binding keeps a copy of the
 * parameter (or only its id when no snapshot is given), takes a reference on each control, and
 * pushes each new plain value out to every control in the form it understands, as text for labels,
 * entries and index for menus, one axis for XY pads and a normalized position otherwise.
 * applyNormalizedValue and applyPlainValue are the entry points; showValueIn does the per-control
 * work and reports whether that control needs a redraw.
 */
#include "controlbinding.h"

#include "cxypadex.h"

#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/controls/cvumeter.h"

#include <algorithm>

namespace VSTGUI
{
ControlBinding::ControlBinding(int32_t tag, CControl* control, const PluginParameter* snapshot)
{
    // With a snapshot, each control added also gets its normalized default, so a default-value
    // gesture lands on it.
    if (snapshot)
    {
        parameter = *snapshot;
        hasSnapshot = true;
    }
    else
    {
        parameter.id = static_cast<uint32_t>(tag);
    }
    addControl(control);
}

ControlBinding::~ControlBinding()
{
    // Drops the reference each control took in addControl.
    for (CControl* control : controls)
        if (control)
            control->forget();
}

bool ControlBinding::contains(const CControl* control) const
{
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

void ControlBinding::addControl(CControl* control)
{
    // Null and repeated controls are ignored, so each control holds exactly one reference from
    // this binding.
    if (!control || contains(control))
        return;
    control->remember();
    controls.push_back(control);
    if (hasSnapshot)
        control->setDefaultValue(static_cast<float>(parameter.normalizedDefault()));
}

void ControlBinding::removeControl(CControl* control)
{
    auto it = std::find(controls.begin(), controls.end(), control);
    if (it == controls.end())
        return;
    controls.erase(it);
    control->forget();
}

float ControlBinding::plainFromPosition(float position) const
{
    // A position equal to the normalized default returns the stored plain default directly instead
    // of converting the position back.
    if (hasSnapshot && position == static_cast<float>(parameter.normalizedDefault()))
        return static_cast<float>(parameter.defaultPlain);
    return static_cast<float>(parameter.plainFromNormalized(position, true));
}

void ControlBinding::applyNormalizedValue(float position, CControl* leftOut)
{
    applyPlainValue(plainFromPosition(position), leftOut);
}

bool ControlBinding::isHeld() const
{
    for (CControl* control : controls)
        if (control && control->isEditing())
            return true;
    return false;
}

void ControlBinding::applyPlainValue(float value, CControl* leftOut)
{
    // A value from outside (no control to leave out) is dropped while any bound control is being
    // edited, so the user's drag is not overwritten.
    if (!leftOut && isHeld())
        return;
    parameter.setPlainValue(value);
    // Writing into a control may rebuild or release parts of the page; work on a held copy.
    std::vector<SharedPointer<CControl>> targets(controls.begin(), controls.end());
    for (const auto& control : targets)
    {
        // The control that sent the value already shows it, and meters are never written.
        if (!control || control.get() == leftOut || dynamic_cast<CVuMeter*>(control.get()))
            continue;
        if (showValueIn(control))
            control->invalid();
    }
}

bool ControlBinding::menuShowsEntries(const COptionMenu& menu) const
{
    // The entry count and every title must match, in order.
    if (menu.getNbEntries() != static_cast<int32_t>(parameter.entries.size()))
        return false;
    for (int32_t i = 0; i < menu.getNbEntries(); ++i)
    {
        const CMenuItem* item = menu.getEntry(i);
        if (!item || item->getTitle() != parameter.entries[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

bool ControlBinding::showValueIn(CControl* control)
{
    if (auto* label = dynamic_cast<CTextLabel*>(control))
    {
        const std::string text = parameter.displayText();
        if (text == label->getText())
            return false;
        label->setText(text.c_str());
        return true;
    }
    if (auto* menu = dynamic_cast<COptionMenu*>(control))
    {
        // The entries are rebuilt only when they differ: rebuilding marks the menu for a redraw.
        const float before = menu->getValue();
        const bool rebuild = !menuShowsEntries(*menu);
        if (rebuild)
        {
            menu->removeAllEntry();
            for (const std::string& entry : parameter.entries)
                menu->addEntry(entry.c_str());
        }
        menu->setValue(parameter.plainValue());
        // True when the entries were rebuilt or the selected index moved, telling the caller to
        // redraw the menu.
        return rebuild || menu->getValue() != before;
    }
    if (auto* pad = dynamic_cast<CXYPadEx*>(control))
    {
        // A pad shows one axis per parameter; it keeps its position while the user holds it.
        if (pad->getXTag() == -1 || pad->getYTag() == -1 || pad->isEditing())
            return false;
        const auto id = static_cast<int32_t>(parameter.id);
        const auto position = static_cast<float>(parameter.normalizedValue(true));
        float value = pad->getValue();
        // Only the axis whose tag equals this parameter's id is replaced; a pad with both tags
        // equal to it gets both axes.
        if (id == pad->getXTag())
            value = CXYPadEx::valueWithPosition(value, true, position);
        if (id == pad->getYTag())
            value = CXYPadEx::valueWithPosition(value, false, position);
        const bool moved = value != pad->getValue();
        pad->setValue(value);
        return moved;
    }
    // Any other control that is being dragged keeps its own value.
    if (control->isEditing())
        return false;
    const float before = control->getValue();
    control->setValueNormalized(static_cast<float>(parameter.normalizedValue(true)));
    return control->getValue() != before;
}
} // namespace VSTGUI
