#pragma once
// The event presentation's films as the title menu and the opening reach them: full screen over
// black, and the player may skip them.

#include "game/title_shows.h"

namespace nv7 {

class CEventTitleFilms final : public TitleFilms {
public:
    static constexpr int kFilmLayer = 1;

    bool PlayFullScreenAnimation(int number) override;
};

// The programs' one player of films, for binding at start-up.
CEventTitleFilms& EventTitleFilms();

}  // namespace nv7
