#pragma once
// The parts of the demo game folder; each step writes its files into the folder and returns
// false (after saying why on stderr) when it could not.

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "tools/demodata/picture_claims.h"
#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::demodata {

class Canvas;

// Which game folders a step writes into: the enhanced edition's, the base edition's or both.
enum class Folders { kBoth, kEnhanced, kBase };

struct Step {
    const char* name;
    bool (*write)(const std::filesystem::path& folder);
    Folders folders = Folders::kBoth;
};

// The base edition's Dock_Win.NV7 and DockList.NV7 serve the harbour, the refit and the dock
// screens alike; each adds the entries its screens read, saying which screen reads each as what,
// and one step writes both packs.
struct DockPackEntries {
    std::map<int, pack::Bytes> windows;  // Dock_Win.NV7
    std::map<int, pack::Bytes> rows;     // DockList.NV7
    std::vector<SPictureClaim> claims;

    // A picture for Dock_Win.NV7 or DockList.NV7, as an 8-bit BMP, read by `reader` as `role`.
    void AddWindow(int entry, const Canvas& picture, std::string_view reader,
                   std::string_view role);
    void AddRow(int entry, const Canvas& picture, std::string_view reader, std::string_view role);
};
void AddRefitDockEntries(DockPackEntries& packs);
void AddLocalFleetDockEntries(DockPackEntries& packs);
void AddHarbourDockEntries(DockPackEntries& packs);

}  // namespace nv7::demodata
