#include "tapercurves.h"
