// The enhanced edition.
#include "engine/program_main.h"
#include "game/event.h"
#include "game/event_data.h"
#include "game/event_title_shows.h"

int main(int argc, char** argv) {
    // Names a single hook, so the others keep their default values; the bindings all precede
    // ProgramMain, whose result becomes the exit status.
    nv7::SetProgramHooks({.cacheEventFileRevisions = nv7::CacheEventFileRevisions});
    nv7::BindEventEngineToWorld();
    nv7::BindTitleShows(&nv7::EventTitleShows());
    return nv7::ProgramMain(argc, argv);
}
