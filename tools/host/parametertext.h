#pragma once
// Turns a user's value for a parameter (a plain number, or an entry text of a list parameter) into
// the parameter's normalised value, through the plug-in's own conversions.

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>
#include <vector>

// Splits "TITLE=VALUE" (the value may be quoted); false if there is no "=".
bool splitAssignment(const std::string& text, std::string& title, std::string& value);

// Plain numbers go through plainParamToNormalized; texts (and, for list parameters, entry names
// first) through getParamValueByString. The result is clamped to 0..1.
bool normalizedFromText(Steinberg::Vst::IEditController* controller,
                        const Steinberg::Vst::ParameterInfo& info, const std::string& value,
                        Steinberg::Vst::ParamValue& normalized, std::string& error);

// The parameter whose title matches name in any letter case; false if none does.
bool findParameterByName(const std::vector<Steinberg::Vst::ParameterInfo>& parameters,
                         const std::string& name, Steinberg::Vst::ParameterInfo& found);

// What a parameter takes, in the plug-in's own words: "0.10 .. 1.00", "0.02 .. 2.00 Hz" or, for a
// list, "Stereo|Left|Right|Swap".
std::string describeRange(Steinberg::Vst::IEditController* controller,
                          const Steinberg::Vst::ParameterInfo& info);

// One line per parameter, "  TITLE  RANGE"; runs of numbered titles with one range (midiCC_0 to
// midiCC_127) share a line.
std::string describeParameters(Steinberg::Vst::IEditController* controller,
                               const std::vector<Steinberg::Vst::ParameterInfo>& parameters);
