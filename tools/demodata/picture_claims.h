#pragma once
// Who reads each picture the builder paints: a picture is painted for the screens that read its
// number and says so here, with what they expect of it. Two screens of one edition that read
// one number of one pack must expect one picture (the same size and the same role); otherwise
// one of them shows the other's picture. A claim also carries where the picture holds words and
// button faces, for the check of what the screens write and lay over their pictures.

#include <span>
#include <string>
#include <vector>

namespace nv7::demodata {

enum class Folders;

// A word painted on a picture (a label, a caption) or the face of a button that the screen lays
// over the picture without a face of its own: the rectangle in the picture's pixels (a word's is
// the cells of its characters).
struct SPictureMark {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::string word;  // Big5; empty for a face
    bool IsFace() const { return word.empty(); }
};

struct SPictureClaim {
    std::string pack;  // the file, as the programs open it (letter case aside)
    int entry = 0;
    std::string reader;  // the screen or widget that reads it
    int width = 0;       // the size it shows the picture at
    int height = 0;
    std::string role;  // what the picture is to the reader
    std::vector<SPictureMark> marks;
};

// Every claim of the demo folder of one edition (Folders::kEnhanced or Folders::kBase).
std::vector<SPictureClaim> PictureClaims(Folders edition);
// One line for every number that two claims of the list read with different expectations,
// naming the pack, the number and both readers; none when every number fits all its readers.
std::vector<std::string> PictureClashes(std::span<const SPictureClaim> claims);

// The claims of the packs that several writers fill.
std::vector<SPictureClaim> InfoBox2Claims(Folders edition);
std::vector<SPictureClaim> DockPackClaims();
// The base edition's deck screen pack: the pictures that screens write over.
std::vector<SPictureClaim> DeckScreenClaims();
// The enhanced edition's close-combat screens and the mini-games' pictures that screens write
// over.
std::vector<SPictureClaim> CombatScreenClaims();
std::vector<SPictureClaim> MiniGameClaims();

}  // namespace nv7::demodata
