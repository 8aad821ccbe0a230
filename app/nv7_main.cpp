// The base edition.
#include "engine/program_main.h"

int main(int argc, char** argv) {
    return nv7::ProgramMain(argc, argv);
}
