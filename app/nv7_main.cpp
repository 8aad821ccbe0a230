// The base edition.
#include "engine/command_line.h"

int main(int argc, char** argv) { return nv7::ProgramMain(argc, argv); }
