#pragma once
// Who reads each picture the builder paints: a picture is painted for the screens that read its
// number and says so here, with what they expect of it. Two screens of one edition that read
// one number of one pack must expect one picture (the same size and the same role); otherwise
// one of them shows the other's picture.

#include <span>
#include <string>
#include <vector>

namespace nv7::demodata {

enum class Folders;

struct SPictureClaim {
    std::string pack;  // the file, as the programs open it (letter case aside)
    int entry = 0;
    std::string reader;  // the screen or widget that reads it
    int width = 0;       // the size it shows the picture at
    int height = 0;
    std::string role;  // what the picture is to the reader
};

// Every claim of the demo folder of one edition (Folders::kEnhanced or Folders::kBase).
std::vector<SPictureClaim> PictureClaims(Folders edition);
// One line for every number that two claims of the list read with different expectations,
// naming the pack, the number and both readers; none when every number fits all its readers.
std::vector<std::string> PictureClashes(std::span<const SPictureClaim> claims);

// The claims of the packs that several writers fill.
std::vector<SPictureClaim> InfoBox2Claims(Folders edition);
std::vector<SPictureClaim> DockPackClaims();

}  // namespace nv7::demodata
