// SE.nv7 and BGM.nv7 for the demo folder: short placeholder tones in every entry the programs
// play. Effects are ids 0-78 (79 means none); music tracks are 1-26 (27 means none), track n
// being entry n - 1. Each effect is a blip whose pitch rises with its id; the effects that may
// loop hum for half a second (the tone's soft ends keep the loop from clicking); each music
// track is a four-note arpeggio on its own root. The entries are stored raw: they are small, and
// compressing tones would only slow the build.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/wave_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kEffectCount = 79;
constexpr int kTrackCount = 26;
// From this id on an effect may loop (the editions differ only above it).
constexpr int kFirstLoopingEffect = 58;
constexpr int kRate = 11025;
constexpr int kAmplitude = 12000;

pack::PcmSound Blank() {
    pack::PcmSound sound;
    sound.rate = kRate;
    sound.channels = 1;
    sound.bits = 8;
    return sound;
}

pack::Bytes Effect(int id) {
    pack::PcmSound sound = Blank();
    if (id >= kFirstLoopingEffect) {
        pack::AppendTone(sound, 100.0 + 10.0 * (id - kFirstLoopingEffect), 0.5, kAmplitude / 2);
    } else {
        pack::AppendTone(sound, 400.0 + 20.0 * id, 0.15, kAmplitude);
    }
    return pack::WriteWav(sound);
}

pack::Bytes Track(int track) {
    pack::PcmSound sound = Blank();
    const double root = 220.0 * std::pow(2.0, (track % 12) / 12.0);
    for (const double step : {1.0, 1.25, 1.5, 2.0})
        pack::AppendTone(sound, root * step, 0.5, kAmplitude);
    return pack::WriteWav(sound);
}

bool WritePack(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    pack::LW2PackOptions options;
    options.raw = true;
    if (pack::WriteLW2File(path, entries, options)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().c_str());
    return false;
}

}  // namespace

bool WriteSoundPacks(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> effects;
    for (int id = 0; id < kEffectCount; ++id)
        effects.push_back(Effect(id));
    std::vector<pack::Bytes> tracks;
    for (int track = 1; track <= kTrackCount; ++track)
        tracks.push_back(Track(track));
    return WritePack(folder / "SE.nv7", effects) && WritePack(folder / "BGM.nv7", tracks);
}

}  // namespace nv7::demodata
