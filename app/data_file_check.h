#pragma once
// The check of the game folder's data files (app/data_files.h) at the program's start.
//
// A file that is missing or damaged is named on standard error, with what is wrong and what the
// game loses, and all of them together in one message box. The start ends when the game cannot be
// played without one of them; it goes on (after the box) when only music, sound effects or the
// title's pictures are lost.

#include <vector>

#include "app/data_files.h"

namespace nv7 {

// Checks the files, tells what is wrong as above, and answers whether the start can go on.
bool CheckDataFiles(const std::vector<SDataFile>& files);

// Binds the check of the edition's files into the program's start (ui/shell/program_main.h);
// after BindGameToProgram, which sets the program's hooks.
void BindDataFileCheck();

}  // namespace nv7
