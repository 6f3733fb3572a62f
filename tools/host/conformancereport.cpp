/*
 * Each expect call adds one to the pass or failure count and prints one line; note prints an INFO
 * line and changes neither count.
 */
#include "conformancereport.h"

bool ConformanceReport::expect(const std::string& name, bool ok, const std::string& detail)
{
    if (ok)
    {
        ++passed;
        out << "PASS " << name << "\n";
    }
    else
    {
        ++failed;
        out << "FAIL " << name << (detail.empty() ? "" : ": " + detail) << "\n";
    }
    return ok;
}

void ConformanceReport::note(const std::string& name, const std::string& detail)
{
    out << "INFO " << name << ": " << detail << "\n";
}
