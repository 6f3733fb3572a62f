#pragma once
// The editor part of `check` (Linux: needs an X display, notes a skip without one; Windows:
// editorcheck_win.cpp).

#include "conformancereport.h"
#include "pluginmodule.h"

void checkEditor(PluginModule& module, ConformanceReport& report);
