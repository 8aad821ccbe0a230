#pragma once
// The event gallery of the title menu: for a hero whose story was cleared, a slideshow of the
// hero's event pictures to the hero's music, each picture for about five seconds or until a
// click, starting over after the last.

#include <array>
#include <span>

namespace nv7 {

inline constexpr int kGalleryHeroes = 7;
// The music of the title menu, played again while the hero is chosen.
inline constexpr int kGalleryMenuTrack = 22;
// A picture stays this many frames unless the player moves on.
inline constexpr int kGallerySlideFrames = 150;

// The hero's event pictures in showing order; none for a hero outside 0-6.
std::span<const int> GalleryPictures(int hero);
// The hero's music track; 0 for a hero outside 0-6.
int GalleryTrack(int hero);

// The slideshow of one hero until the player leaves it (right button or cancel) or the game
// quits.
void RunEventSlideshow(int hero);
// The hero menu and the slideshows until the menu is cancelled or the game quits.
void RunEventGallery(const std::array<int, kGalleryHeroes>& flags);

}  // namespace nv7
