// nv7pack route check / list: whether a base edition route cache Route.nv7 is one the program
// takes, and the routes it holds.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tools/nv7pack/cmd/commands.h"
#include "world/routes/route_cache.h"

namespace nv7::pack::cmd {

namespace {

using namespace nv7::base;

// Reads the file when it has the cache's size; a file of any other size is refused unread.
bool ReadCache(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem) {
    platform::File file;
    if (!file.Open(path, platform::File::Mode::Read)) {
        problem = "cannot be read";
        return false;
    }
    const std::int64_t size = file.Size();
    // Checked before the buffer is sized and read, so the parser gets exactly kRouteCacheBytes
    // bytes. The number in the message is written out and has to follow that constant.
    if (size != static_cast<std::int64_t>(kRouteCacheBytes)) {
        problem = std::to_string(size) + " bytes, not 107242";
        return false;
    }
    bytes.resize(kRouteCacheBytes);
    if (!file.Read(bytes.data(), bytes.size())) {
        problem = "cannot be read";
        return false;
    }
    return true;
}

// Reading and parsing share one problem text, and parsing starts only after a complete read, so
// the refusal names the first step that failed. It goes to stdout as the command's result, and
// callers just return 1.
bool Load(const std::string& path, RouteCacheRecords& records) {
    std::vector<std::uint8_t> bytes;
    std::string problem;
    if (ReadCache(path, bytes, problem) &&
        ParseRouteCache(bytes, GetBaseLinkEnds(), records, &problem))
        return true;
    std::printf("%s: refused: %s\n", path.c_str(), problem.c_str());
    return false;
}

int Check(const std::string& path) {
    RouteCacheRecords records;
    if (!Load(path, records)) return 1;
    int routes = 0;
    for (const SRouteCacheRecord& record : records)
        routes += record.count > 0 ? 1 : 0;
    // The pairs are unordered: 86 towns give 86 * 85 / 2 = 3655.
    std::printf("%s: sound, %d of 3655 pairs with a route\n", path.c_str(), routes);
    return 0;
}

int List(const std::string& path) {
    RouteCacheRecords records;
    if (!Load(path, records)) return 1;
    for (int i = 0; i < kRouteTownCount; ++i) {
        // Starting at i + 1 visits each pair once and never pairs a town with itself; four towns
        // would give 0-1, 0-2, 0-3, 1-2, 1-3, 2-3.
        for (int j = i + 1; j < kRouteTownCount; ++j) {
            const SRouteCacheRecord& record =
                records[static_cast<std::size_t>(TownPairIndex(i, j))];
            // Printed before the links, so a pair whose count is 0 still gets its line, with
            // nothing after the colon.
            std::printf("%d-%d:", i, j);
            for (int k = 0; k < record.count; ++k)
                std::printf(" %d", record.links[static_cast<std::size_t>(k)]);
            std::printf("\n");
        }
    }
    return 0;
}

}  // namespace

int RunRouteCache(Args args) {
    if (args.size() != 2) return 2;
    const std::string path(args[1]);
    // Tested before the command word, so a bad path gives kMisuse even when the word is unknown
    // too.
    if (!NamesAFile(path)) return kMisuse;
    if (args[0] == "check") return Check(path);
    if (args[0] == "list") return List(path);
    return 2;
}

}  // namespace nv7::pack::cmd
