#include "pluginparameter.h"
