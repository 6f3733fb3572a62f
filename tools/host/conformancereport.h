#pragma once
// PASS/FAIL lines of a conformance run and the failure count that decides the exit code.

#include <ostream>
#include <string>

class ConformanceReport
{
  public:
    explicit ConformanceReport(std::ostream& out) : out(out) {}

    // Prints "PASS name" or "FAIL name: detail"; returns passed.
    bool expect(const std::string& name, bool passed, const std::string& detail = std::string());
    // A fact worth showing that is neither a pass nor a failure.
    void note(const std::string& name, const std::string& detail);

    int failures() const { return failed; }
    int passes() const { return passed; }

  private:
    std::ostream& out;
    int failed = 0;
    int passed = 0;
};
