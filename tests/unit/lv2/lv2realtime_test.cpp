// run never allocates, frees, locks or waits: this binary interposes the allocators and the pthread
// locking and waiting calls (realtimecalls.cpp) and counts every one made inside run, across port changes in
// every block, the effect switched on and off, bypass toggles, patch messages in and answers out, and
// every channel layout.
#include "lv2fixture.h"

#include "realtimecalls.h"

#include <gtest/gtest.h>

namespace
{
TEST(Lv2Realtime, RunNeitherAllocatesNorLocks)
{
    for (const IoCombination formats : {IoCombination{kCFStereo, kCFStereo}, IoCombination{kCFMono, kCFMono},
                                        IoCombination{kCFMono, kCFStereo}})
    {
        Lv2Test::HostedLv2 host(formats);
        const Lv2Binding::PortLayout& ports = host.plugin->ports();
        std::vector<std::vector<float>> input(ports.audioInputCount(), Lv2Test::noise(512, 5));
        std::vector<std::vector<float>> output(ports.audioOutputCount(), std::vector<float>(512));
        for (uint32_t c = 0; c < ports.audioInputCount(); ++c)
            host.plugin->connectPort(c, input[c].data());
        for (uint32_t c = 0; c < ports.audioOutputCount(); ++c)
            host.plugin->connectPort(ports.firstAudioOutput() + c, output[c].data());
        const Lv2Binding::MappedUris uris(Lv2Test::uridMap().feature);
        RealtimeCalls::allocatorCalls = 0;
        RealtimeCalls::lockCalls = 0;
        for (int block = 0; block < 200; ++block)
        {
            // Every port moves every block; the effect, the routing and the bypass switch too.
            for (uint32_t p = 0; p < ports.controlPortCount(); ++p)
                host.controls[p] =
                    static_cast<float>((block * 7 + static_cast<int>(p) * 3) % 11) / 10.0f *
                    static_cast<float>(host.plugin->core().parameterAt(ports.parameterIndexOf(p))->rangeHigh);
            host.control("OffOn") = block % 3 == 0 ? 0.0f : 1.0f;
            host.enabled = block % 17 == 5 ? 0.0f : 1.0f;
            // The UI's messages of the editor's page and size, and the answers on the notify port.
            LV2_Atom_Forge& forge = host.controlAtoms.beginInput();
            if (block % 3 == 1)
            {
                lv2_atom_forge_frame_time(&forge, 0);
                Lv2Binding::forgeSet(forge, uris, block % 2 ? uris.view : uris.scaleGui, block % 6);
                lv2_atom_forge_frame_time(&forge, 0);
                Lv2Binding::forgeGet(forge, uris);
            }
            host.controlAtoms.endInput();
            host.notifyAtoms.prepareOutput(1024);
            RealtimeCalls::watching = true;
            host.plugin->run(block % 5 == 0 ? 1 : 512);
            RealtimeCalls::watching = false;
        }
        EXPECT_EQ(RealtimeCalls::allocatorCalls.load(), 0) << "heap calls inside run";
        EXPECT_EQ(RealtimeCalls::lockCalls.load(), 0) << "lock or wait calls inside run";
    }
}
} // namespace
