// spectrogram where its libraries (cairo, FFTW) are not part of the build, as in the Windows
// cross-build: the command exists and says so.

#include "commands.h"

int runSpectrogram(const Arguments&, std::ostream&, std::ostream& err)
{
    err << "spectrogram: not available in this build (it needs cairo and FFTW)\n";
    return 2;
}
