/*
 * Plays films on a full-screen black sprite and forwards the gallery and hall requests to the free
 * functions of the same names. The two accessors at the end each hand out a single object, created
 * on first use.
 */
#include "game/event_title_shows.h"

#include "engine/flat_sprite.h"
#include "game/event_animation.h"
#include "game/event_gallery.h"
#include "game/extra_hall.h"
#include "game/music_hall.h"
#include "game/portrait_salon.h"
#include "game/treasure_gallery.h"

namespace nv7 {

bool CEventTitleFilms::PlayFullScreenAnimation(int number) {
    CSurfaceSprite screen;
    if (!screen.Create({640, 480})) return false;
    screen.FillRect(nullptr, 0);
    screen.Show({}, kFilmLayer);
    CEventAnimOP film;
    // Both flags are set before the film is opened and run.
    film.running = true;
    film.skippable = true;
    const bool opened = film.Open(&screen, number);
    if (opened) film.Run();
    // Closed whether or not it opened, and before the sprite it was given is hidden and released.
    // The result tells only whether the film opened, not whether it was watched to its end.
    film.Close();
    screen.Hide();
    screen.Release();
    return opened;
}

void CEventTitleShows::RunTreasureGallery(std::string_view title, std::span<const int> items) {
    nv7::RunTreasureGallery(title, items);
}

void CEventTitleShows::RunEventGallery(const std::array<int, 7>& flags) {
    nv7::RunEventGallery(flags);
}

void CEventTitleShows::RunPortraitSalon(const std::array<int, 7>& flags) {
    nv7::RunPortraitSalon(flags);
}

void CEventTitleShows::RunExtraHall() {
    nv7::RunExtraHall();
}

void CEventTitleShows::RunMusicHall() {
    nv7::RunMusicHall();
}

CEventTitleShows& EventTitleShows() {
    static CEventTitleShows shows;
    return shows;
}

CEventTitleFilms& EventTitleFilms() {
    static CEventTitleFilms films;
    return films;
}

}  // namespace nv7
