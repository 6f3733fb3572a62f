#pragma once
// Reading a number the user typed into a value field.

#include <string>

namespace VSTGUI
{
struct TypedValue
{
    bool accepted = false;
    float value = 0.0f;
};

// A text is accepted when it starts with a number: "12", "0.5x" and "0" are, "abc", "-0", " 0" and ""
// are not (a leading "0" is what tells a typed zero from text that holds no number). A number beyond
// the single-precision range is not accepted either.
TypedValue parseTypedValue(const std::string& text);
} // namespace VSTGUI
