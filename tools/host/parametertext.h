#pragma once
// Turns a user's value for a parameter (a plain number, or an entry text of a list parameter) into
// the parameter's normalised value, through the plug-in's own conversions.

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>

// Splits "TITLE=VALUE" (the value may be quoted); false if there is no "=".
bool splitAssignment(const std::string& text, std::string& title, std::string& value);

// Plain numbers go through plainParamToNormalized; texts (and, for list parameters, entry names
// first) through getParamValueByString. The result is clamped to 0..1.
bool normalizedFromText(Steinberg::Vst::IEditController* controller,
                        const Steinberg::Vst::ParameterInfo& info, const std::string& value,
                        Steinberg::Vst::ParamValue& normalized, std::string& error);
