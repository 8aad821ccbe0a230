#pragma once
// The texts of the authored world (worlddata/) that the data kit writes for an edition, held to
// the programs' code page (tools/nv7pack/lib/big5_text.h) all at once, as nv7pack message check
// does: every row of the tables (*.tsv), the edition's message texts, and the quoted texts of
// its stories (events/, the base edition's events/base/, with the files they include).

#include <filesystem>
#include <string>
#include <vector>

namespace nv7::pack {

// One problem for each text the code page cannot hold, naming the file and the message, row or
// line; a file that cannot be read is a problem too.
std::vector<std::string> UnencodableAuthoredTexts(const std::filesystem::path& worlddata,
                                                  bool base);

}  // namespace nv7::pack
