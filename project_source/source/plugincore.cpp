#include "plugincore.h"
