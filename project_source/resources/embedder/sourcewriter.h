#pragma once
// Writes bytes as a C++ source file that defines them as one character array, so the layout
// description can be linked into the module like any other code.

#include <string>

class SourceWriter final
{
  public:
    // Defines `const char <symbol>[]` (zero-terminated) and `const std::size_t <symbol>Size` in
    // `nameSpace`; the size excludes the terminating zero.
    static std::string cppSource(const std::string& bytes, const std::string& nameSpace,
                                 const std::string& symbol);
};
