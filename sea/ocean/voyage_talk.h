#pragma once
// How the crew of the hero's fleet speaks on the voyage: a line is given by the messages it
// holds (one for each personality from the first; the personalities past them fall back to the
// first message), spoken by whoever speaks for a ship post, and the sea view's weather is drawn
// again over the talk window.

#include <array>
#include <initializer_list>

#include "world/presenter.h"

namespace nv7 {

class CSeaViewSink;

using VoyageLine = std::array<int, 9>;
using VoyageArgs = std::initializer_list<MessageArg>;

// The line of messages first..last (at most nine).
constexpr VoyageLine LineOf(int first, int last) {
    VoyageLine line{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    for (int i = 0; i < 9 && first + i <= last; ++i)
        line[static_cast<std::size_t>(i)] = first + i;
    return line;
}

// The speaker for the post says the line.
void CrewSays(CSeaViewSink* view, int post, const VoyageLine& line, VoyageArgs args = {});
// The same, ending in a yes/no question; true for yes.
bool CrewAsks(CSeaViewSink* view, int post, const VoyageLine& line, VoyageArgs args = {});
// The person says the line picked for his personality.
void PersonSaysLine(CSeaViewSink* view, int person, const VoyageLine& line, VoyageArgs args = {});
// The hero says his own of the seven messages from `first`.
void HeroSaysOwn(CSeaViewSink* view, int first);

}  // namespace nv7
