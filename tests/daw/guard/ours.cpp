#include "ours.h"

#include <unistd.h>

void sleepInOurs(unsigned seconds)
{
    // A call after the sleep keeps this frame on the stack rather than a tail call.
    sleep(seconds);
    usleep(0);
}
