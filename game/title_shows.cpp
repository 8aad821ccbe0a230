/*
 * Keeps one global pointer to the title shows; binding swaps it and returns the previous one.
 */
#include "game/title_shows.h"

namespace nv7 {
namespace {

TitleShows* g_titleShows = nullptr;

}  // namespace

TitleShows* GetTitleShows() {
    return g_titleShows;
}

TitleShows* BindTitleShows(TitleShows* shows) {
    TitleShows* previous = g_titleShows;
    g_titleShows = shows;
    return previous;
}

}  // namespace nv7
