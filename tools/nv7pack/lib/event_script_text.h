#pragma once
// Event script commands in the text form, one a line, and "NAME:" lines that mark jump targets:
//   end [w=N]  store ID  jump L|+N  jump-if-0 L  jump-if-1 L  jump-if-2 L  wait N
//   click  choose CHOICE CHOICE [CHOICE]        (a CHOICE is "TEXT" or @MESSAGE)
//   say @MESSAGE  say speaker=N kind=N place=N "TEXT"
//   crew post=N place=N CHOICE x 9 (one per personality 0-8)
//   black-fade in|out CODE  white-fade in|out CODE  (CODE 0-7 picks the steps)
//   background-colour R G B [transition=K/V/S] [clear]
//   background town=T kind=K | event=N | ruins=N | none=N [transition=K/V/S]
//   clear-stills [transition=K/V/S]
//   still kind=K number=N anchor=A | at=X,Y [transition=K/V/S]
//   animation N  sweep picture=P kind=K direction=D speed=S width=W  gold-box show|draw|hide
//   music-stop N  music TRACK  music scene  effect-stop N  effect N
//   test CONDITION  test inline KIND fields...  happened TRIGGER
//   apply UPDATE  apply inline KIND fields...
//   nothing  minigame N  town-scene [mode=N]  move-fleet commander=C town=T|hero
//   join-battle commander=C  end-game complete|over|title|N  event-fleet N
//   skip 0xE...  word 0x.... [...]  byte 0x..        (raw words for anything else)
// Commands that leave bits of their low byte or a word unused take "low=N" (and "third=N" for
// a message by number) so that every script can be written back as it was.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/byte_writer.h"
#include "tools/nv7pack/lib/event_assembler.h"
#include "tools/nv7pack/lib/event_source.h"

namespace nv7::pack {

// The labels a script may name; a number names itself.
struct EventSymbols {
    std::map<std::string, int, std::less<>> triggers;
    std::map<std::string, int, std::less<>> messages;
    std::map<std::string, int, std::less<>> conditions;
    std::map<std::string, int, std::less<>> updates;
    std::map<std::string, int, std::less<>> ids;

    static std::optional<int> Resolve(const std::map<std::string, int, std::less<>>& labels,
                                      std::string_view token);
};

// Encodes the command lines of one script; errors name the lines.
bool EncodeEventScript(std::span<const EventLine* const> lines, const EventSymbols& symbols,
                       const EventBuildOptions& options, Bytes& out,
                       std::vector<std::string>& errors);

// The command lines of a script's bytes, references as numbers; a command the text form cannot
// say exactly is written as raw words.
std::vector<std::string> ListEventScript(std::span<const std::uint8_t> script,
                                         EventEdition edition);

}  // namespace nv7::pack
