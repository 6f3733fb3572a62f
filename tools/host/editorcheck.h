#pragma once
// The editor part of `check`: on Linux it needs an X display, on Windows a desktop; it notes a
// skip without one. One implementation per platform (editorcheck.cpp, editorcheck_win.cpp).

#include "conformancereport.h"
#include "pluginmodule.h"

void checkEditor(PluginModule& module, ConformanceReport& report);
