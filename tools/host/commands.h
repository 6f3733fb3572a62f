#pragma once
// The host tool's commands; each returns the process exit code and prints to the given streams.

#include <ostream>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int runInfo(const Arguments& args, std::ostream& out, std::ostream& err);
int runCheck(const Arguments& args, std::ostream& out, std::ostream& err);
int runRender(const Arguments& args, std::ostream& out, std::ostream& err);
int runGenSignal(const Arguments& args, std::ostream& out, std::ostream& err);
int runCompare(const Arguments& args, std::ostream& out, std::ostream& err);
int runSpectrogram(const Arguments& args, std::ostream& out, std::ostream& err);
int runEditor(const Arguments& args, std::ostream& out, std::ostream& err);
