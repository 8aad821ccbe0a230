#pragma once
// The event presentation as the title menu and the opening reach it. The films play full screen
// over black and may be skipped; the galleries and halls of a cleared story are not built yet
// and show nothing.

#include "game/title_shows.h"

namespace nv7 {

class CEventTitleShows final : public TitleShows {
public:
    static constexpr int kFilmLayer = 1;

    bool PlayFullScreenAnimation(int number) override;
    void RunTreasureGallery(std::string_view title, std::span<const int> items) override;
    void RunEventGallery(const std::array<int, 7>& flags) override;
    void RunPortraitSalon(const std::array<int, 7>& flags) override;
    void RunExtraHall() override;
    void RunMusicHall() override;
};

// The programs' one presentation, for binding at start-up.
CEventTitleShows& EventTitleShows();

}  // namespace nv7
