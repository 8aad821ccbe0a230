#pragma once
// The event presentation's films as the title menu and the opening reach them (full screen over
// black, and the player may skip them), and the title menu's extras built on it.

#include "game/title/title_shows.h"

namespace nv7 {

class CEventTitleFilms final : public TitleFilms {
public:
    static constexpr int kFilmLayer = 1;

    bool PlayFullScreenAnimation(int number) override;
};

// The title menu's extras: the galleries, the halls and the portrait salon.
class CEventTitleShows final : public TitleShows {
public:
    void RunTreasureGallery(std::string_view title, std::span<const int> items) override;
    void RunEventGallery(const std::array<int, 7>& flags) override;
    void RunPortraitSalon(const std::array<int, 7>& flags) override;
    void RunExtraHall() override;
    void RunMusicHall() override;
};

// The programs' one player of films and one set of extras, for binding at start-up.
CEventTitleFilms& EventTitleFilms();
CEventTitleShows& EventTitleShows();

}  // namespace nv7
