#pragma once
// UTF-16 (the VST 3 text units) to and from UTF-8 (the terminal, files and tests).

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

std::string toUtf8(const Steinberg::Vst::TChar* text, size_t maxUnits = 128);
std::u16string fromUtf8(const std::string& text);
