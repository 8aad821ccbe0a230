#pragma once
// The data files of the game folder that a program reads, and what is wrong with one.
//
// Every file is looked for and read as far as its kind allows without reading it all: a pack's
// directory, a link archive's table, an event file's sections, the start picture. The ocean map
// and the packs the ocean screen is built from are read whole (each of the packs' pictures), and
// so is the message file: a fault in them would otherwise show only when the screen is built (the
// first departure, which then ends play and loses what was not saved) or as empty message
// windows.
//
// The program's start checks them all (app/data_file_check.h); the files the game cannot be
// played without (DataFileNeed::Play) are what a folder must hold to be a game folder of the
// edition, for the start and for nv7pack's save report alike (tools/nv7pack/cmd/save.cpp).

#include <string>
#include <vector>

namespace nv7 {

enum class DataFileKind {
    Pack,         // an LW2 pack: its directory is read
    PackWhole,    // an LW2 pack read entry by entry
    PicturePack,  // an LW2 pack whose every entry is read as a picture or a palette
    TitlePack,    // an LW2 pack whose entry 0 is the title picture
    LinkArchive,  // a link archive: its table is read
    Picture,      // a BMP file
    EventFile,    // a hero's event file, checked as the game checks it
    OceanMap,     // World.dat, read as the ocean screen reads it
};

// What the game loses without the file.
enum class DataFileNeed {
    Play,   // the game cannot be played
    Music,  // music (only when no game disc serves the tracks)
    Sound,  // sound effects
    Title,  // the title's pictures
};

struct SDataFile {
    std::string name;
    DataFileKind kind = DataFileKind::Pack;
    DataFileNeed need = DataFileNeed::Play;
};

// Every data file of the game folder the program's edition reads (the world data libraries are
// checked on their own, before these).
std::vector<SDataFile> EditionDataFiles();

// What is wrong with the file in the game folder ("is not in the game folder", "is damaged:
// ...", as said after its name); empty when nothing is.
std::string DataFileProblem(const SDataFile& file);

}  // namespace nv7
