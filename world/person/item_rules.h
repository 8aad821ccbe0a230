#pragma once
// The rules the simulation relies on in the fixed item records of both worlds: kinds in range,
// figureheads exactly where the figurehead codes point, the proofs of each hero group where the
// placement looks for them, the items that persons and start steps hand out of a usable kind.

#include <string>
#include <vector>

namespace nv7 {

// Adds a line for every broken rule.
void CheckFixedItems(std::vector<std::string>& problems);

}  // namespace nv7
