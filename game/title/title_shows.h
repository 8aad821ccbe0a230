#pragma once
// What the title menu and the opening show from the event presentation: the films of the opening
// and the endings, and the extras a cleared story opens (galleries, halls, the portrait salon).
// The programs bind what they have; unbound, the films are skipped and the extras are not
// offered.

#include <array>
#include <span>
#include <string_view>

namespace nv7 {

class TitleFilms {
public:
    virtual ~TitleFilms() = default;

    // Plays event animation `number` (9 the opening, 10 + hero an ending) full screen over black
    // as a film the player may skip; false when it cannot be opened.
    virtual bool PlayFullScreenAnimation(int number) = 0;
};

class TitleShows {
public:
    virtual ~TitleShows() = default;

    // The treasures ever obtained (item numbers in item order) under `title`.
    virtual void RunTreasureGallery(std::string_view title, std::span<const int> items) = 0;
    // flags[i] non-zero for each hero whose story was cleared.
    virtual void RunEventGallery(const std::array<int, 7>& flags) = 0;
    virtual void RunPortraitSalon(const std::array<int, 7>& flags) = 0;
    virtual void RunExtraHall() = 0;
    virtual void RunMusicHall() = 0;
};

// The bound films and extras, none when unbound.
TitleFilms* GetTitleFilms();
TitleShows* GetTitleShows();
// Bind one (none unbinds); each returns the previous binding.
TitleFilms* BindTitleFilms(TitleFilms* films);
TitleShows* BindTitleShows(TitleShows* shows);

}  // namespace nv7
