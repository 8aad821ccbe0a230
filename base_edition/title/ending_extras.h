#pragma once
// The base program's extras behind its title menu once a story was cleared: the cinema, which
// replays the movies of the ruins discovered in any game (the system data remembers them), and
// the photo studio, a slideshow of the portraits of Portrait.nv7. The portraits of four persons
// wait until the story of a hero was cleared.
//
// The slideshow shows each portrait for three seconds; a left click or confirm moves on at once,
// a right click or cancel ends it, and after the last portrait it starts again.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "edition/edition.h"

namespace nv7 {
class CSurface;
class SSystemData;
}  // namespace nv7

namespace nv7::base {

// Portrait.nv7 holds a 288 x 400 portrait of each person of the portrait list, in its order.
inline constexpr int kPortraitListSize = 29;
inline constexpr int kPortraitWidth = 288;
inline constexpr int kPortraitHeight = 400;
using PersonFlags = std::array<std::uint8_t, edition::kPersonCount>;

// The persons of the portrait list in the order of the pack's entries.
std::span<const int> PortraitPersonList();
// Clears every flag and sets those of the persons of the portrait list.
void GetPortraitPersons(PersonFlags& flags);
// The persons the slideshow shows, in rising number: the portrait list less the persons held
// back by each hero flag (heroes 0-3) that is clear.
std::vector<int> PortraitShowList(const std::array<int, 4>& heroFlags);
// A new surface with the person's portrait (the entry of his place in the portrait list); an
// empty magenta 288 x 400 picture for a person outside the list or a portrait that cannot be
// read. None only when no surface can be made.
std::unique_ptr<CSurface> LoadPortraitPicture(int person);
// The slideshow over the persons PortraitShowList gives, on a sprite screen of its own, until
// the player ends it or the game quits.
void ShowPortraitSlideshow(const std::array<int, 4>& heroFlags);

// The scenes (ruins 0-20) in a pick list; each one picked plays its movie, skippable, and the
// list comes back until it is cancelled or the game quits. Scenes outside 0-20 are left out.
void ChooseMovie(std::span<const int> scenes);
// The ruins 0-20 whose discovery the system data records, in order.
std::vector<int> DiscoveredMovieScenes(const SSystemData& system);

// The title menu's entries: the cinema over the discovered ruins ("沒有發現過遺跡！" when there
// are none), and the photo studio with music track 6 and the cleared-story bits of heroes 0-3.
void RunMovieTheatre();
void RunPhotoStudio();

}  // namespace nv7::base
