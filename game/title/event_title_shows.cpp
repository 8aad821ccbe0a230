/*
 * Connects the title menu's interfaces to the event films and the extras. The film player owns a
 * black 640 by 480 surface for the length of one film, while the extras simply forward to free
 * functions. Each interface has one shared object, handed out by an accessor.
 */
#include "game/title/event_title_shows.h"

#include "game/events/event_animation.h"
#include "game/title/event_gallery.h"
#include "game/title/extra_hall.h"
#include "game/title/music_hall.h"
#include "game/title/portrait_salon.h"
#include "game/title/treasure_gallery.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

// Returns whether the film opened, not whether it was watched to the end. Close runs either way,
// before the surface it was given is released.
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

// The nv7:: here and below is needed: unqualified, the name would find this member and call itself
// forever.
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

// Built on the first call and kept until the program exits, so a bound reference stays valid.
CEventTitleShows& EventTitleShows() {
    static CEventTitleShows shows;
    return shows;
}

CEventTitleFilms& EventTitleFilms() {
    static CEventTitleFilms films;
    return films;
}

}  // namespace nv7
