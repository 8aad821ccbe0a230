#pragma once
// The widgets' pictures: raw 8-bit entries of the box packs (infobox.nv7, infobox2.nv7,
// mainbox.nv7) made into surfaces, and the transparent surfaces that texts are written on over
// a picture.

#include <memory>
#include <string_view>

#include "ui/display/pixel_information.h"
#include "ui/display/surface.h"
#include "ui/sprites/box_picture_numbers.h"

namespace nv7 {

inline constexpr const char* kInfoBoxPack = "infobox.nv7";
inline constexpr const char* kInfoBox2Pack = "infobox2.nv7";
inline constexpr const char* kMainBoxPack = "mainbox.nv7";

// The transparent colour of the widgets' own surfaces.
inline constexpr ColorRef kTransparentColor = 0xFF00FF;

// Buttons of infobox.nv7.
inline constexpr int kCancelPicture = 0;
inline constexpr int kPreviousPicture = 2;
inline constexpr int kNextPicture = 3;
inline constexpr int kOkPicture = 5;

// The entry drawn in the palette of `paletteEntry` of the same pack; none when either cannot be
// read, which the widgets treat as a missing picture (nothing drawn).
std::unique_ptr<CSurface> LoadBoxPicture(const char* file, int entry, int paletteEntry);
// Draws the entry over the whole surface (stretched to it); 0 when it cannot be read.
int DrawBoxPicture(CSurface& surface, const char* file, int entry, int paletteEntry);
// Fills the surface with the transparent colour and makes that its colour key.
void ClearTransparent(CSurface& surface);

// A screen laid out on a picture of the data files still opens when that picture cannot be read,
// at the size the picture has in the game's data: a plain plate stands in its place (the dark
// ground of the list panels in its frame), on which the screen's white texts read and its buttons
// stand. None only when no surface can be made.
std::unique_ptr<CSurface> MakePlainPlate(SSize size);
// LoadBoxPicture, or the plain plate of `size` when the entry cannot be read.
std::unique_ptr<CSurface> LoadBoxPictureOrPlate(const char* file, int entry, int paletteEntry,
                                                SSize size);
// A BMP entry of an LW2 pack at its own size, or the plain plate of `size`.
std::unique_ptr<CSurface> LoadPackPictureOrPlate(const char* file, int entry, SSize size);

// Writes `text` into the field of a money box drawn again in place. The part cleared first takes
// in the digits' whole line, 16 pixels high, and their shadow one pixel right of the last digit,
// within the box, so that a shorter sum leaves nothing of a longer one.
void DrawMoneyField(CSurface& box, std::string_view text);

}  // namespace nv7

namespace nv7 {

class CView;
class CSurfaceSpritePushButton;

// A push button showing `face` (not owned; none: the shared button pieces), enabled and shown as
// a child of `parent`; none when it cannot be made.
CSurfaceSpritePushButton* AddPictureButton(CView* parent, std::uint32_t layer, const SRect& rect,
                                           int id, CSurfaceBase* face);

}  // namespace nv7
