#include "pluginbase.h"
