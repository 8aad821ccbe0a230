/*
 * Builds the edition's list of data files and finds the first fault in a given one. The list joins
 * the shared table, the edition's own table and names made from numbers: figure packs, event
 * pictures and each hero's two files. The check looks the file up, then hands it to the reader its
 * kind calls for. Each reader answers with a phrase to be said after the file's name, and an empty
 * phrase means that it found no fault.
 */
#include "app/data_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <span>
#include <string_view>

#include "core/bitmap.h"
#include "core/file.h"
#include "core/lw2.h"
#include "edition/edition.h"
#include "game/events/event_data.h"
#include "game/events/event_format.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "sea/view/ocean_map_data.h"
#include "ui/figures/character.h"
#include "ui/shell/title_screen.h"

namespace nv7 {
namespace {

using Kind = DataFileKind;
using Need = DataFileNeed;

// The files of both editions, by name.
const SDataFile kSharedFiles[] = {
    {"mesfile.nv7", Kind::PackWhole, Need::Play},
    {"World.dat", Kind::OceanMap, Need::Play},
    // What the ocean screen is built from.
    {"OcFrm.nv7", Kind::PicturePack, Need::Play},
    {"combtn.nv7", Kind::PicturePack, Need::Play},
    {"Chip.nv7", Kind::PicturePack, Need::Play},
    {"Sky.nv7", Kind::PicturePack, Need::Play},
    {"Weather.nv7", Kind::PicturePack, Need::Play},
    {"ship.nv7", Kind::PicturePack, Need::Play},
    {"Search.nv7", Kind::Pack, Need::Play},
    {"RouteMap.nv7", Kind::LinkArchive, Need::Play},
    {"RouteFrm.nv7", Kind::Pack, Need::Play},
    {"RouteMkr.nv7", Kind::Pack, Need::Play},
    {"mainbox.nv7", Kind::Pack, Need::Play},
    {"infobox.nv7", Kind::Pack, Need::Play},
    {"infobox2.nv7", Kind::Pack, Need::Play},
    {"ScEffect.nv7", Kind::Pack, Need::Play},
    {"bustup.nv7", Kind::Pack, Need::Play},
    {"Portrait.nv7", Kind::Pack, Need::Play},
    {"FirstGrp.nv7", Kind::Pack, Need::Play},
    {"EvFrame.nv7", Kind::Pack, Need::Play},
    {"EvItem.nv7", Kind::Pack, Need::Play},
    {"EVA.NV7", Kind::Pack, Need::Play},
    {"TownGrp.NV7", Kind::Pack, Need::Play},
    {"mappoint.nv7", Kind::Pack, Need::Play},
    {"TradeWin.NV7", Kind::Pack, Need::Play},
    {"TButton.NV7", Kind::Pack, Need::Play},
    {"TItem24.nv7", Kind::Pack, Need::Play},
    {"TItem48.nv7", Kind::Pack, Need::Play},
    {"deckscrn.nv7", Kind::Pack, Need::Play},
    {"DeckShip.nv7", Kind::Pack, Need::Play},
    {"StlShip.nv7", Kind::Pack, Need::Play},
    {"Item32.nv7", Kind::Pack, Need::Play},
    {"Item56.nv7", Kind::Pack, Need::Play},
    {"Zodiac.nv7", Kind::Pack, Need::Play},
    {"Remains.nv7", Kind::Pack, Need::Play},
    {"BGM.nv7", Kind::Pack, Need::Music},
    {"SE.nv7", Kind::Pack, Need::Sound},
    {"Title.nv7", Kind::TitlePack, Need::Title},
    {"startup.nv7", Kind::Picture, Need::Title},
};

// Joined to the shared files when the program is not the base edition; the figure packs are added
// by number.
const SDataFile kEnhancedFiles[] = {
    {"CmScreen.nv7", Kind::Pack, Need::Play},
    {"Extra.nv7", Kind::Pack, Need::Play},
    {"Gun.nv7", Kind::Pack, Need::Play},
    {"PLAZA.NV7", Kind::Pack, Need::Play},
};

const SDataFile kBaseFiles[] = {
    {"TownWin.NV7", Kind::Pack, Need::Play},  {"DockList.NV7", Kind::Pack, Need::Play},
    {"Dock_Win.NV7", Kind::Pack, Need::Play}, {"Booty.nv7", Kind::Pack, Need::Play},
    {"dkchara.nv7", Kind::Pack, Need::Play},
};

// The event pictures: EVENTBG1.NV7 on, five in the base edition, eight in the enhanced one.
constexpr int kEventPictureFiles = edition::kIsBase ? 5 : 8;
// The figures' numbers run to the none value; several share a figure pack.
constexpr int kFigureNone = 55;

// An entry of a picture pack: a BMP image, a raw 8-bit image with its own palette, or a palette
// (a raw image's header with no width and height).
bool IsPicture(std::span<const std::uint8_t> entry) {
    // A BMP is tried first. What is left must at least load as a palette, since both a raw image
    // and a palette entry carry one.
    CBitmap bitmap;
    if (bitmap.LoadBmpBytes(entry)) return true;
    CPalette palette;
    if (!palette.LoadFromBytes(entry)) return false;
    // Bytes 4 to 11 are the width and height of the raw image's header. All eight zero means a
    // palette alone, which is accepted here because there are no pixels for the image loader to
    // read.
    if (std::all_of(entry.begin() + 4, entry.begin() + 12, [](std::uint8_t b) { return b == 0; }))
        return true;
    return bitmap.LoadIndexedBytes(entry, palette);
}

std::string PackProblem(const SDataFile& file) {
    // The title picture is tried through the title screen's own loader; the pack then still goes
    // through the directory checks below.
    if (file.kind == Kind::TitlePack) {
        SPicture565 picture;
        if (!LoadTitlePicture(picture)) return "has no readable picture in its entry 0";
    }
    LW2 pack;
    if (!pack.Open(file.name)) return "is not a pack, or its directory is cut short";
    if (pack.GetEntryCount() == 0) return "holds no entries";
    // The whole directory is checked before an entry is read, so an entry that lies past the end
    // is reported as that and not as unreadable.
    for (int i = 0; i < pack.GetEntryCount(); ++i) {
        if (!pack.IsValidEntry(i))
            return "names an entry (" + std::to_string(i) + ") that lies past its end";
    }
    if (file.kind == Kind::PackWhole || file.kind == Kind::PicturePack) {
        for (int i = 0; i < pack.GetEntryCount(); ++i) {
            // An entry of size 0 is allowed. It has to be passed over here, because an empty
            // result from ReadEntry counts as a failed read below.
            if (pack.GetEntrySize(i) == 0) continue;
            const std::vector<std::uint8_t> entry = pack.ReadEntry(i);
            if (entry.empty())
                return "has an entry (" + std::to_string(i) + ") that cannot be read";
            // A PackWhole entry has passed once it can be read; a PicturePack entry must also be a
            // picture or a palette.
            if (file.kind == Kind::PicturePack && !IsPicture(entry))
                return "has an entry (" + std::to_string(i) + ") that is not a picture";
        }
    }
    return {};
}

std::string EventFileProblem(const std::filesystem::path& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return "cannot be read";
    SEventFileMap map;
    std::string fault;
    // A view into the string's own bytes, not a copy, so the string must live until the mapping is
    // done.
    const std::span<const std::uint8_t> image(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
    if (!MapEventFile(image, kEditionEventLayout, map, fault)) return "is damaged: " + fault;
    return {};
}

}  // namespace

std::vector<SDataFile> EditionDataFiles() {
    std::vector<SDataFile> files(std::begin(kSharedFiles), std::end(kSharedFiles));
    if constexpr (edition::kIsBase) {
        files.insert(files.end(), std::begin(kBaseFiles), std::end(kBaseFiles));
    } else {
        files.insert(files.end(), std::begin(kEnhancedFiles), std::end(kEnhancedFiles));
        // Several figures may give the same pack number, and the set keeps each number once. Two
        // figures in pack 7 put CHARA07.NV7 in the list a single time.
        std::set<int> figurePacks;
        // The loop stops before kFigureNone, so the none value is never asked for a pack.
        for (int figure = 0; figure < kFigureNone; ++figure)
            figurePacks.insert(GetFigureFile(figure));
        for (const int pack : figurePacks) {
            char name[16];
            std::snprintf(name, sizeof name, "CHARA%02d.NV7", pack);
            files.push_back({name, Kind::Pack, Need::Play});
        }
    }
    // File numbers start at 1: the base edition adds EVENTBG1.NV7 to EVENTBG5.NV7, the enhanced
    // one goes on to EVENTBG8.NV7.
    for (int n = 1; n <= kEventPictureFiles; ++n)
        files.push_back({"EVENTBG" + std::to_string(n) + ".NV7", Kind::Pack, Need::Play});
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        files.push_back({GetEventFileName(hero), Kind::EventFile, Need::Play});
        files.push_back({GetScriptPackName(hero), Kind::Pack, Need::Play});
    }
    return files;
}

std::string DataFileProblem(const SDataFile& file) {
    const std::optional<std::filesystem::path> path = platform::FindGameFile(file.name);
    // Answered before the kinds are told apart, so the readers below start from a file that was
    // found. Packs and the link archive are then opened by name, the start picture and event files
    // by this path.
    if (!path) return "is not in the game folder";
    switch (file.kind) {
        case Kind::Pack:
        case Kind::PackWhole:
        case Kind::PicturePack:
        case Kind::TitlePack:
            return PackProblem(file);
        case Kind::LinkArchive: {
            CLnkFile archive;
            if (!archive.Open(file.name.c_str()))
                return "is not a link archive, or its table is cut short";
            if (archive.GetCount() == 0) return "holds no entries";
            return {};
        }
        // Here the file must be a BMP; the raw images and palettes that a picture pack may hold
        // are not accepted.
        case Kind::Picture: {
            std::string bytes;
            CBitmap picture;
            if (!platform::ReadWholeFile(*path, bytes)) return "cannot be read";
            return picture.LoadBmpBytes(
                       {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
                       ? ""
                       : "is not a picture";
        }
        case Kind::EventFile:
            return EventFileProblem(*path);
        case Kind::OceanMap: {
            COceanMapData map;
            // Load answers 0 when it fails.
            if (map.Load() != 0) return {};
            return "is not an ocean map of " + std::to_string(ocean_map::kFileSize) + " bytes";
        }
    }
    // Every kind returns inside the switch; this line serves a value outside the enum.
    return {};
}

}  // namespace nv7
