// The base edition.
#include "engine/program_main.h"
#include "game/event.h"
#include "game/event_data.h"

int main(int argc, char** argv) {
    nv7::SetProgramHooks({.cacheEventFileRevisions = nv7::CacheEventFileRevisions});
    nv7::BindEventEngineToWorld();
    return nv7::ProgramMain(argc, argv);
}
