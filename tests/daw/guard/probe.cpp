// A process for the crash guard's test to run: crashguard_probe MODE [MARKER]
//   ok            exits 0
//   fails         exits 3
//   foreign       aborts with no frame of the "ours" library on any stack
//   ours-waiting  aborts while another thread sleeps inside the "ours" library
//   once          aborts when MARKER does not exist yet (creating it), else exits 0
#include "ours.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "ok") == 0)
        return 0;
    if (std::strcmp(mode, "fails") == 0)
        return 3;
    if (std::strcmp(mode, "foreign") == 0)
        std::abort();
    if (std::strcmp(mode, "ours-waiting") == 0)
    {
        std::thread waiting(sleepInOurs, 30u);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::abort();
    }
    if (std::strcmp(mode, "once") == 0 && argc > 2)
    {
        if (std::ifstream(argv[2]))
            return 0;
        std::ofstream(argv[2]) << "died once\n";
        std::abort();
    }
    return 2;
}
