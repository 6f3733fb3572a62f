// lv2_harness [--block N] [--frames N] [--rounds N] --plugin URI [-c SYMBOL VALUE]... [--plugin URI ...]
//
// Runs each plug-in over the same stereo noise at 48 kHz in blocks of N frames, with its control
// ports at their defaults except those given, and times the processing loop alone in CPU time (the
// thread's, so other load on the machine disturbs it little). The plug-ins take turns, round after
// round; each round prints the fastest time of every plug-in so far, the end the fastest of each and
// the ratio of the first plug-in's time to each other's. Lilv finds the plug-ins on LV2_PATH.
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

struct UridMap
{
    std::map<std::string, LV2_URID> ids;
    // Hands out URIDs in order of first request: the first new URI gets 1 (the map's size plus
    // one), the next 2, and so on, so 0 is never returned. A URI asked for again gets the id it
    // already has.
    static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& ids = static_cast<UridMap*>(handle)->ids;
        const auto found = ids.find(uri);
        if (found != ids.end())
            return found->second;
        const auto id = static_cast<LV2_URID>(ids.size() + 1);
        ids.emplace(uri, id);
        return id;
    }
};

// One plug-in under test: its URI and the -c settings that followed it, the buffers its ports are
// connected to, and its best time in ns per frame.
struct Subject
{
    std::string uri;
    std::vector<std::pair<std::string, float>> settings;
    LilvInstance* instance = nullptr;
    std::vector<float> controls;
    std::vector<std::vector<float>> audioIn, audioOut;
    std::vector<std::vector<uint64_t>> atoms; // 8-byte aligned sequence buffers
    // Starts far above any real time, so the first round's result replaces it through std::min.
    double fastest = 1e30;
};

// Counts only this thread's CPU time, so time spent on other threads or while this one waits is
// left out.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool prepare(LilvWorld* world, const LV2_Feature* const* features, Subject& s, uint32_t block,
             const std::vector<float>& noiseL, const std::vector<float>& noiseR, LV2_URID sequenceType)
{
    LilvNode* uri = lilv_new_uri(world, s.uri.c_str());
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    lilv_node_free(uri);
    if (!plugin)
    {
        std::fprintf(stderr, "lv2_harness: no plug-in %s on LV2_PATH\n", s.uri.c_str());
        return false;
    }
    s.instance = lilv_plugin_instantiate(plugin, kRate, features);
    if (!s.instance)
    {
        std::fprintf(stderr, "lv2_harness: %s cannot be instantiated\n", s.uri.c_str());
        return false;
    }
    LilvNode* audio = lilv_new_uri(world, LILV_URI_AUDIO_PORT);
    LilvNode* control = lilv_new_uri(world, LILV_URI_CONTROL_PORT);
    LilvNode* input = lilv_new_uri(world, LILV_URI_INPUT_PORT);
    const uint32_t ports = lilv_plugin_get_num_ports(plugin);
    std::vector<float> defaults(ports, 0.0f);
    // Lilv writes NaN for a port without a default; the control branch below turns that into 0.
    lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
    s.controls.assign(ports, 0.0f);
    s.audioIn.clear();
    s.audioOut.clear();
    s.atoms.assign(ports, std::vector<uint64_t>());
    // The reserve to the port count means push_back never reallocates, so the data pointers
    // already handed to lilv_instance_connect_port stay valid.
    s.audioIn.reserve(ports);
    s.audioOut.reserve(ports);
    for (uint32_t p = 0; p < ports; ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        const bool isInput = lilv_port_is_a(plugin, port, input);
        if (lilv_port_is_a(plugin, port, audio))
        {
            auto& list = isInput ? s.audioIn : s.audioOut;
            // Audio inputs alternate left and right: the first gets a copy of noiseL, the second
            // noiseR, the third noiseL again. Each output gets a zeroed buffer of one block.
            const bool left = list.size() % 2 == 0;
            list.push_back(isInput ? (left ? noiseL : noiseR) : std::vector<float>(block));
            lilv_instance_connect_port(s.instance, p, list.back().data());
        }
        else if (lilv_port_is_a(plugin, port, control))
        {
            s.controls[p] = std::isnan(defaults[p]) ? 0.0f : defaults[p];
            const char* symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
            // When a symbol is given more than once, the last value wins, since each match
            // overwrites the one before.
            for (const auto& [name, value] : s.settings)
                if (name == symbol)
                    s.controls[p] = value;
            // controls was sized to the port count above and is never resized, so this address
            // stays valid for the instance's lifetime.
            lilv_instance_connect_port(s.instance, p, &s.controls[p]);
        }
        else
        {
            // Any other port (the peer's event ports) gets an empty atom sequence.
            s.atoms[p].assign(1024, 0);
            auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(s.atoms[p].data());
            sequence->atom.type = sequenceType;
            // The buffer holds 1024 eight-byte words, 8192 bytes in all. An input gets a sequence
            // with only its body header, so it carries no events. An output's size gives the
            // plug-in 8192 − sizeof(LV2_Atom) bytes to write into.
            sequence->atom.size = isInput ? sizeof(LV2_Atom_Sequence_Body) : 1024 * 8 - sizeof(LV2_Atom);
            lilv_instance_connect_port(s.instance, p, sequence);
        }
    }
    lilv_node_free(audio);
    lilv_node_free(control);
    lilv_node_free(input);
    lilv_instance_activate(s.instance);
    return true;
}

// CPU seconds of running the plug-in over `frames` frames.
double runFor(Subject& s, uint32_t block, uint64_t frames)
{
    const double start = threadCpuSeconds();
    // Runs whole blocks until done reaches frames. With 480000 frames and a block of 512, that is
    // 938 blocks, 480256 frames.
    for (uint64_t done = 0; done < frames; done += block)
        lilv_instance_run(s.instance, block);
    return threadCpuSeconds() - start;
}

int usage()
{
    std::fprintf(stderr, "usage: lv2_harness [--block N] [--frames N] [--rounds N] --plugin URI [-c SYMBOL "
                         "VALUE]... [--plugin URI ...]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    // The default of 480000 frames is ten seconds at 48 kHz.
    uint32_t block = 512;
    uint64_t frames = 480000;
    int rounds = 5;
    std::vector<Subject> subjects;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Options that take a value fall through to usage() when the value is missing. -c needs
        // two values and an earlier --plugin, whose subject it applies to.
        const bool hasValue = i + 1 < argc;
        if (arg == "--block" && hasValue)
            block = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--frames" && hasValue)
            frames = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--rounds" && hasValue)
            rounds = std::atoi(argv[++i]);
        else if (arg == "--plugin" && hasValue)
        {
            subjects.emplace_back();
            subjects.back().uri = argv[++i];
        }
        else if (arg == "-c" && i + 2 < argc && !subjects.empty())
        {
            subjects.back().settings.emplace_back(argv[i + 1], std::strtof(argv[i + 2], nullptr));
            i += 2;
        }
        else
            return usage();
    }
    // A block that parses as 0 (strtoul on text that is not a number) is rejected here along with
    // the other invalid settings.
    if (subjects.empty() || block == 0 || frames < block || rounds < 1)
        return usage();

    LilvWorld* world = lilv_world_new();
    lilv_world_load_all(world);
    UridMap uridMap;
    LV2_URID_Map map{&uridMap, UridMap::map};
    const LV2_Feature mapFeature{LV2_URID__map, &map};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    // Mapped through the same UridMap the plug-ins use, so the atom type written into the
    // sequences matches the id they look up.
    const LV2_URID sequenceType = UridMap::map(&uridMap, LV2_ATOM__Sequence);

    // A single generator with seed 12345 alternates draws between left and right, giving values in
    // [-0.5, 0.5). Every subject copies these same samples.
    std::vector<float> noiseL(block), noiseR(block);
    uint32_t state = 12345;
    for (uint32_t f = 0; f < block; ++f)
    {
        state = state * 1664525u + 1013904223u;
        noiseL[f] = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
        state = state * 1664525u + 1013904223u;
        noiseR[f] = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    int status = 0;
    // Every subject is prepared even after a failure, so each missing plug-in is reported. Any
    // failure skips the timing, but instances are still freed below.
    for (Subject& s : subjects)
        if (!prepare(world, features, s, block, noiseL, noiseR, sequenceType))
            status = 1;
    if (status == 0)
    {
        std::printf("block %u, %llu frames per run, stereo noise at 48 kHz; CPU ns per frame\n", block,
                    static_cast<unsigned long long>(frames));
        for (Subject& s : subjects)
            runFor(s, block, frames / 10); // warm up: caches, the plug-in's first refresh
        for (int r = 0; r < rounds; ++r)
        {
            std::printf("round %d:", r + 1);
            // Alternate the order, so a change in the machine's load favours nobody.
            for (size_t k = 0; k < subjects.size(); ++k)
            {
                // Even r runs the list forward and odd r runs it backward. With three subjects,
                // round 1 runs 0,1,2 and round 2 runs 2,1,0.
                Subject& s = subjects[r % 2 ? subjects.size() - 1 - k : k];
                const double ns = runFor(s, block, frames) / static_cast<double>(frames) * 1e9;
                s.fastest = std::min(s.fastest, ns);
            }
            for (const Subject& s : subjects)
                std::printf("  %.2f", s.fastest);
            std::printf("  (fastest so far)\n");
        }
        for (const Subject& s : subjects)
            std::printf("fastest: %8.2f ns/frame  %s\n", s.fastest, s.uri.c_str());
        for (size_t k = 1; k < subjects.size(); ++k)
            std::printf("ratio first / plug-in %zu: %.3f\n", k + 1,
                        subjects.front().fastest / subjects[k].fastest);
    }
    for (Subject& s : subjects)
        if (s.instance)
            lilv_instance_free(s.instance);
    // Instances are freed before the world they were created from.
    lilv_world_free(world);
    return status;
}
