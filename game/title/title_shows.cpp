/*
 * Keeps two borrowed pointers: nothing here deletes them, so a bound object must outlive its
 * binding, and the returned previous one lets a caller restore it.
 */
#include "game/title/title_shows.h"

namespace nv7 {
namespace {

TitleFilms* g_titleFilms = nullptr;
TitleShows* g_titleShows = nullptr;

}  // namespace

TitleFilms* GetTitleFilms() {
    return g_titleFilms;
}

TitleShows* GetTitleShows() {
    return g_titleShows;
}

TitleFilms* BindTitleFilms(TitleFilms* films) {
    TitleFilms* previous = g_titleFilms;
    g_titleFilms = films;
    return previous;
}

TitleShows* BindTitleShows(TitleShows* shows) {
    TitleShows* previous = g_titleShows;
    g_titleShows = shows;
    return previous;
}

}  // namespace nv7
