// Writes the demo game folders: every pack the programs read, with placeholder contents. The
// enhanced edition's folder and the base edition's hold the shared packs and each its own files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/text_codec.h"
#include "platform/text_face.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/picture_claims.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"

namespace nv7::demodata {

// Declared here so that kSteps can hold pointers to them. Each step gets the game folder, writes
// its own files there and answers whether that worked. A definition has to sit in nv7::demodata,
// outside its file's unnamed namespace, with this same signature, or the program does not link.
bool WriteWorldMap(const std::filesystem::path& folder);
bool WriteDeckPictures(const std::filesystem::path& folder);
bool WriteBootyPictures(const std::filesystem::path& folder);
bool WriteDockWindows(const std::filesystem::path& folder);
bool WriteDeckScreenPictures(const std::filesystem::path& folder);
bool WriteMessages(const std::filesystem::path& folder);
bool WriteBaseMessages(const std::filesystem::path& folder);
bool WriteTitlePack(const std::filesystem::path& folder);
bool WriteBaseTitlePack(const std::filesystem::path& folder);
bool WriteStartupPicture(const std::filesystem::path& folder);
bool CopyWorldLibraries(const std::filesystem::path& folder);
bool WriteItemPictures(const std::filesystem::path& folder);
bool WriteEventPresentation(const std::filesystem::path& folder);
bool WriteBaseEventPresentation(const std::filesystem::path& folder);
bool WriteZodiacIcons(const std::filesystem::path& folder);
bool WriteRuinsPictures(const std::filesystem::path& folder);
bool WriteBustPictures(const std::filesystem::path& folder);
bool WriteSoundPacks(const std::filesystem::path& folder);
// The sweeping bar's left edge is n * 280 / (frames - 1): over 75 pictures it stands at 0 for
// picture 0 and at 280 for picture 74, where its 40 pixels end on the right edge of the 320. The
// division needs a movie of at least two pictures.
bool WriteLogoMovie(const std::filesystem::path& folder);
bool WriteRuinsMovies(const std::filesystem::path& folder);
bool WriteMainBoxPack(const std::filesystem::path& folder);
bool WriteInfoBoxPack(const std::filesystem::path& folder);
bool WriteShipPictures(const std::filesystem::path& folder);
bool WriteSeaPictures(const std::filesystem::path& folder);
bool WriteScreenEffectPack(const std::filesystem::path& folder);
bool WriteShipStills(const std::filesystem::path& folder);
// Heroes are assembled one after another, and the first whose story has errors or whose files
// cannot be written ends the step. If hero 3 fails, the files of heroes 0-2 stay in the folder.
bool WriteEventFiles(const std::filesystem::path& folder);
bool WriteBaseEventFiles(const std::filesystem::path& folder);
bool WriteEventFrame(const std::filesystem::path& folder);
bool WriteWidgetBoxes(const std::filesystem::path& folder);
bool WriteBaseWidgetBoxes(const std::filesystem::path& folder);
// Hero names come from (entry - 6) % 7, so entries 8 and 15, the portrait and the large picture,
// both carry the name of person 2.
bool WriteFirstGroupPack(const std::filesystem::path& folder);
bool WriteBaseFirstGroupPack(const std::filesystem::path& folder);
// Whether a sheet shows a name or bars depends on its number within its figure, which restarts at
// 0 whenever the figure changes. In pack 39, with six sheets a figure, entry 7 is picture 1 of
// figure 40, the fall, and so shows the name. The sheets of one figure must therefore stay next to
// each other.
bool WriteFigureSheets(const std::filesystem::path& folder);
bool WriteOceanPanelPacks(const std::filesystem::path& folder);
bool WriteCommandButtons(const std::filesystem::path& folder);
bool WriteBaseCommandButtons(const std::filesystem::path& folder);
bool WriteRouteMapPacks(const std::filesystem::path& folder);
bool WriteCombatScreenPack(const std::filesystem::path& folder);
// A good belongs to the last category whose first good is not above it: good 16 falls in category
// 1 (11-16), drawn on palette index 3 with a frame of index 22. The first-good table must stay in
// ascending order for this search.
bool WriteGoodsPictures(const std::filesystem::path& folder);
bool WriteTradePictures(const std::filesystem::path& folder);
bool WriteTownPictures(const std::filesystem::path& folder);
bool WritePlazaPictures(const std::filesystem::path& folder);
bool WriteBaseTownPictures(const std::filesystem::path& folder);
bool WriteExtraPack(const std::filesystem::path& folder);
// Extra photos are looked up in two steps, photo to portrait and portrait to person, since the two
// numberings part from portrait 56 on. Photo 12 (entry 82) belongs to portrait 57, which is person
// 72.
bool WritePortraitPack(const std::filesystem::path& folder);
bool WriteBasePortraitPack(const std::filesystem::path& folder);

// Add a step here and in a file of its own.
static const Step kSteps[] = {
    {"folder", [](const std::filesystem::path&) { return true; }},
    {"World.dat, RouteMap.nv7", WriteWorldMap},
    {"mesfile.nv7", WriteMessages, Folders::kEnhanced},
    {"mesfile.nv7 (base)", WriteBaseMessages, Folders::kBase},
    {"Title.nv7", WriteTitlePack, Folders::kEnhanced},
    {"Title.nv7 (base, with the ending's pictures)", WriteBaseTitlePack, Folders::kBase},
    {"startup.nv7", WriteStartupPicture},
    {"World0.DLL, World1.DLL", CopyWorldLibraries, Folders::kEnhanced},
    {"Item56.nv7, Item32.nv7", WriteItemPictures},
    {"Zodiac.nv7", WriteZodiacIcons},
    {"Remains.nv7", WriteRuinsPictures},
    {"bustup.nv7", WriteBustPictures},
    {"SE.nv7, BGM.nv7", WriteSoundPacks},
    {"Data/vant (the logo movie)", WriteLogoMovie},
    {"Data/m01-m19 (the ruins' movies, base)", WriteRuinsMovies, Folders::kBase},
    {"mainbox.nv7", WriteMainBoxPack},
    {"infobox.nv7", WriteInfoBoxPack},
    {"ship.nv7", WriteShipPictures},
    {"Chip.nv7, Sky.nv7, Weather.nv7", WriteSeaPictures},
    {"ScEffect.nv7", WriteScreenEffectPack},
    {"StlShip.nv7", WriteShipStills},
    {"ev0.nv7-ev6.nv7, sc0.nv7-sc6.nv7", WriteEventFiles, Folders::kEnhanced},
    {"ev0.nv7-ev3.nv7, sc0.nv7-sc3.nv7 (base)", WriteBaseEventFiles, Folders::kBase},
    {"EvFrame.nv7", WriteEventFrame},
    {"EVENTBG1.NV7-EVENTBG8.NV7, EvItem.nv7, EVA.NV7", WriteEventPresentation, Folders::kEnhanced},
    {"EVENTBG1.NV7-EVENTBG5.NV7, EvItem.nv7, EVA.NV7 (base)", WriteBaseEventPresentation,
     Folders::kBase},
    {"infobox2.nv7", WriteWidgetBoxes, Folders::kEnhanced},
    {"infobox2.nv7 (base)", WriteBaseWidgetBoxes, Folders::kBase},
    {"FirstGrp.nv7", WriteFirstGroupPack, Folders::kEnhanced},
    {"FirstGrp.nv7 (base)", WriteBaseFirstGroupPack, Folders::kBase},
    {"CHARA00.NV7-CHARA41.NV7", WriteFigureSheets, Folders::kEnhanced},
    {"OcFrm.nv7, Search.nv7", WriteOceanPanelPacks},
    {"combtn.nv7", WriteCommandButtons, Folders::kEnhanced},
    {"combtn.nv7 (base)", WriteBaseCommandButtons, Folders::kBase},
    {"RouteMkr.nv7, RouteFrm.nv7", WriteRouteMapPacks},
    {"CmScreen.nv7", WriteCombatScreenPack, Folders::kEnhanced},
    {"TItem48.nv7, TItem24.nv7", WriteGoodsPictures},
    {"TradeWin.NV7, TButton.NV7", WriteTradePictures},
    {"TownGrp.NV7, mappoint.nv7", WriteTownPictures, Folders::kEnhanced},
    {"PLAZA.NV7", WritePlazaPictures, Folders::kEnhanced},
    {"TownGrp.NV7, mappoint.nv7, TownWin.NV7 (base)", WriteBaseTownPictures, Folders::kBase},
    {"Extra.nv7", WriteExtraPack, Folders::kEnhanced},
    {"Portrait.nv7", WritePortraitPack, Folders::kEnhanced},
    {"Portrait.nv7 (base)", WriteBasePortraitPack, Folders::kBase},
    {"DeckShip.nv7, deckscrn.nv7, dkchara.nv7", WriteDeckPictures, Folders::kBase},
    {"Booty.nv7", WriteBootyPictures, Folders::kBase},
    {"Dock_Win.NV7, DockList.NV7", WriteDockWindows, Folders::kBase},
    {"DeckShip.nv7, deckscrn.nv7, Gun.nv7", WriteDeckScreenPictures, Folders::kEnhanced},
};

// Everything the steps depend on is checked first, so a missing typeface or unusable world data
// ends the run before the folder is created. Nothing is undone on a later failure: files of the
// steps already run remain.
bool WriteFolder(const std::filesystem::path& folder, Folders edition) {
    // The pictures say what they are in the program's own typeface, which the program needs
    // as well.
    if (!LabelFaceAvailable()) {
        // "%.*s" prints by length, so the text needs no terminating zero; its precision argument
        // has to be an int, hence the casts.
        std::fprintf(
            stderr,
            "nv7demodata: the typeface \"%.*s\" (Debian package %.*s) is needed to "
            "write the pictures' labels\n",
            static_cast<int>(platform::kTextFaceName.size()), platform::kTextFaceName.data(),
            static_cast<int>(platform::kTextFacePackage.size()), platform::kTextFacePackage.data());
        return false;
    }
    // No message is added here when this fails, unlike the other early returns.
    if (!UseWorldData(NV7_WORLDDATA_DIR)) return false;
    std::error_code ec;
    // Missing parent folders are made too, and a folder that already exists is no error, so a run
    // can be repeated on the same one. With ec passed, a failure is reported below instead of
    // thrown.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "nv7demodata: cannot create %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return false;
    }
    for (const auto& step : kSteps) {
        // Some steps of the two editions write the same file name: WritePortraitPack and
        // WriteBasePortraitPack both write Portrait.nv7. Such a pair needs opposite edition marks,
        // or both would run on one folder.
        if (step.folders != Folders::kBoth && step.folders != edition) continue;
        if (!step.write(folder)) {
            std::fprintf(stderr, "nv7demodata: step '%s' failed for %s\n", step.name,
                         folder.c_str());
            return false;
        }
    }
    return true;
}

// Lists who reads each picture of the packs that several screens read, with the words and
// button faces the picture holds, then every number two of them read with different
// expectations; true when there is none.
bool ListClaims(Folders edition) {
    const std::vector<SPictureClaim> claims = PictureClaims(edition);
    for (const SPictureClaim& c : claims) {
        // Tabs separate the fields. The words are converted from Big5 for output; each converted
        // string is a temporary that lives until the printf call is over, so its c_str() holds
        // that long.
        std::printf("%s %d\t%s\t%d x %d\t%s\n", c.pack.c_str(), c.entry, c.reader.c_str(), c.width,
                    c.height, platform::Big5ToUtf8(c.role).c_str());
        // The marks follow their claim on lines that begin with a tab, which tells them from the
        // claims themselves.
        for (const SPictureMark& m : c.marks)
            std::printf("\t%s (%d, %d)-(%d, %d)\n",
                        m.IsFace() ? "face" : platform::Big5ToUtf8(m.word).c_str(), m.left, m.top,
                        m.right, m.bottom);
    }
    const std::vector<std::string> clashes = PictureClashes(claims);
    // Clashes go to stderr, so the list on stdout can be redirected without them.
    for (const std::string& clash : clashes)
        std::fprintf(stderr, "nv7demodata: two screens read one picture: %s\n",
                     platform::Big5ToUtf8(clash).c_str());
    return clashes.empty();
}

}  // namespace nv7::demodata

int main(int argc, char** argv) {
    using nv7::demodata::Folders;
    // argc is tested first, as argv[2] is an argument only when there are three. The option counts
    // in second place alone: "--base FOLDER" leaves base false and ends in the usage text.
    const bool base = argc == 3 && std::strcmp(argv[2], "--base") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !base)) {
        std::fprintf(stderr,
                     "usage: nv7demodata FOLDER [--base]\n"
                     "  writes the enhanced edition's demo game folder, or with --base the base "
                     "edition's\n"
                     "       nv7demodata --claims [--base]\n"
                     "  lists the screens that read each picture of the shared packs, and fails "
                     "when two read one number as different pictures\n");
        // Exit status 2 means a wrong command line, 1 a failed run or clashing claims, 0 success.
        return 2;
    }
    const Folders edition = base ? Folders::kBase : Folders::kEnhanced;
    // Tested before the argument is taken as a folder, so a listing writes no game files.
    if (std::strcmp(argv[1], "--claims") == 0) return nv7::demodata::ListClaims(edition) ? 0 : 1;
    return nv7::demodata::WriteFolder(argv[1], edition) ? 0 : 1;
}
