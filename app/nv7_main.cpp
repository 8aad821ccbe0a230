// The base edition.
#include "engine/program_main.h"
#include "game/game_program.h"

int main(int argc, char** argv) {
    nv7::BindGameToProgram();
    return nv7::ProgramMain(argc, argv);
}
