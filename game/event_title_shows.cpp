#include "game/event_title_shows.h"

#include "engine/flat_sprite.h"
#include "game/event_animation.h"

namespace nv7 {

bool CEventTitleFilms::PlayFullScreenAnimation(int number) {
    CSurfaceSprite screen;
    if (!screen.Create({640, 480})) return false;
    screen.FillRect(nullptr, 0);
    screen.Show({}, kFilmLayer);
    CEventAnimOP film;
    film.running = true;
    film.skippable = true;
    const bool opened = film.Open(&screen, number);
    if (opened) film.Run();
    film.Close();
    screen.Hide();
    screen.Release();
    return opened;
}

CEventTitleFilms& EventTitleFilms() {
    static CEventTitleFilms films;
    return films;
}

}  // namespace nv7
