// LW2 decoding against zlib inflating the same content, in the same run.
//
// For each kind of content (a 640 x 480 picture, English prose, Big5 prose): LW2Decode and
// ZlibInflate report output bytes per second; LW2ReadEntry does the same through a pack file
// (2048-byte input chunks); LW2OverZlib times both on each iteration and reports their speeds,
// lw2/zlib speed ratio and lw2/zlib size ratio as counters.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/lw2.h"
#include "platform/file.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/sample_content.h"

namespace {

using nv7::pack::Bytes;

// Compresses three samples with LW2 and zlib once, then times unpacking them. Each benchmark gets
// a kind number as its argument, which picks both the sample and its label. Output buffers are
// sized to the original bytes before the timed loop, because InflateZlib takes their size as the
// length to expect. The pack file benchmark alone goes through the disk; the others decode
// straight from memory.
struct Content {
    Bytes data;
    nv7::pack::LW2LiteralTable literals;
    Bytes lw2;
    Bytes zlib;
};

Content Make(Bytes data, bool byFrequency) {
    Content c;
    // The span covers this one sample, so the table is made from the very bytes it will encode.
    // Decoding needs the same table, which is why it is kept beside the compressed data.
    c.literals = byFrequency ? nv7::pack::FrequencyLiteralTable(std::span(&data, 1))
                             : nv7::pack::IdentityLiteralTable();
    c.lw2 = nv7::pack::CompressLW2(data, c.literals).value();
    // compressBound gives the worst case for the buffer; compress2 then replaces size with the
    // length really written, and the second resize cuts the buffer to it. Without that cut the
    // size ratio would count the unused tail.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    c.zlib.resize(size);
    if (compress2(c.zlib.data(), &size, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib compress failed");
    }
    c.zlib.resize(size);
    c.data = std::move(data);
    return c;
}

const Content& ContentOf(int kind) {
    // Built on the first call, which each benchmark makes before its timed loop, and shared
    // afterwards. The order must match NameOf: kind 2 is the Big5 text here and "big5" there.
    static const Content contents[] = {
        Make(nv7::pack::SamplePicture(640, 480, 1), false),
        Make(nv7::pack::SampleEnglishText(256 * 1024, 2), true),
        Make(nv7::pack::SampleBig5Text(256 * 1024, 3), true),
    };
    return contents[kind];
}

const char* NameOf(int kind) {
    static const char* names[] = {"picture", "english", "big5"};
    return names[kind];
}

bool DecodeLW2(const Content& c, Bytes& out) {
    return nv7::DecodeLW2Stream(c.lw2, c.literals, out);
}

bool InflateZlib(const Content& c, Bytes& out) {
    uLongf size = static_cast<uLongf>(out.size());
    // uncompress reads size as the room available and writes back the bytes produced, so the last
    // comparison also fails an output that came out short.
    return uncompress(out.data(), &size, c.zlib.data(), static_cast<uLong>(c.zlib.size())) ==
               Z_OK &&
           size == out.size();
}

double Seconds() {
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_LW2Decode(benchmark::State& state) {
    const Content& c = ContentOf(static_cast<int>(state.range(0)));
    Bytes out(c.data.size());
    for (auto _ : state) {
        if (!DecodeLW2(c, out)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.data.size()));
}

void BM_ZlibInflate(benchmark::State& state) {
    const Content& c = ContentOf(static_cast<int>(state.range(0)));
    Bytes out(c.data.size());
    for (auto _ : state) {
        if (!InflateZlib(c, out)) state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.data.size()));
}

void BM_LW2ReadEntry(benchmark::State& state) {
    const Content& c = ContentOf(static_cast<int>(state.range(0)));
    // The kind's name is part of the file name, so the three packs do not overwrite one another.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("nv7_bench_" + std::string(NameOf(static_cast<int>(state.range(0)))) + ".nv7");
    nv7::pack::LW2PackOptions options;
    options.literals = c.literals;
    if (!nv7::pack::WriteLW2File(path, std::vector<Bytes>{c.data}, options)) {
        state.SkipWithError("cannot write the pack");
        return;
    }
    nv7::LW2 lw2;
    if (!lw2.OpenPath(path)) {
        state.SkipWithError("cannot open the pack");
        return;
    }
    Bytes out(c.data.size());
    for (auto _ : state) {
        if (lw2.ReadEntry(0, out) != out.size()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Closed before removal, because Windows may refuse to delete an open file; the error_code
    // form keeps a failed removal from throwing.
    lw2.Close();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.data.size()));
}

void BM_LW2OverZlib(benchmark::State& state) {
    const Content& c = ContentOf(static_cast<int>(state.range(0)));
    Bytes out(c.data.size());
    double lw2Seconds = 0;
    double zlibSeconds = 0;
    for (auto _ : state) {
        const double t0 = Seconds();
        if (!DecodeLW2(c, out)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
        const double t1 = Seconds();
        if (!InflateZlib(c, out)) state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
        const double t2 = Seconds();
        lw2Seconds += t1 - t0;
        zlibSeconds += t2 - t1;
    }
    const double bytes =
        static_cast<double>(state.iterations()) * static_cast<double>(c.data.size());
    // Guards the divisions against a zero time. With 2 s for LW2 and 3 s for zlib the speed ratio
    // is 1.5.
    if (lw2Seconds > 0 && zlibSeconds > 0) {
        state.counters["lw2_MB/s"] = bytes / lw2Seconds / 1e6;
        state.counters["zlib_MB/s"] = bytes / zlibSeconds / 1e6;
        state.counters["speed_ratio"] = zlibSeconds / lw2Seconds;  // above 1: LW2 decodes faster
    }
    state.counters["lw2_size"] =
        static_cast<double>(c.lw2.size()) / static_cast<double>(c.data.size());
    state.counters["zlib_size"] =
        static_cast<double>(c.zlib.size()) / static_cast<double>(c.data.size());
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    // Counts one decoder's output while the benchmark's own time covers both, so this rate is for
    // a pair of decodes; the counters hold the separate speeds.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// DenseRange includes both ends: kinds 0, 1 and 2, exactly the entries the two arrays hold.
BENCHMARK(BM_LW2Decode)->DenseRange(0, 2);
BENCHMARK(BM_ZlibInflate)->DenseRange(0, 2);
BENCHMARK(BM_LW2ReadEntry)->DenseRange(0, 2);
BENCHMARK(BM_LW2OverZlib)->DenseRange(0, 2);

}  // namespace
