#pragma once
// The event assembler: hero event files (evN.nv7) and script packs (scN.nv7) from their text
// form, and the listing of a file (and pack) in that form, which builds back to the same bytes.
//
// The text form, one statement a line (tools/nv7pack/lib/event_source.h for the tokens):
//   edition enhanced|base          revision N          mark N
//   unread4 N  unread8 N  unread28 N  unread32 N  unread36 N     (header bytes the game skips)
//   trigger LABEL GROUP fields...  a trigger record; GROUP item-found, battle-start, battle-end,
//       fleet-met, before-town, in-town, at-sea, town-visit, near-town. Fields: true=ID,
//       false=ID (a script id, or game-over), latched, happened, disabled, reserved;
//       item=N / town=N|any / commander=N / force=N / creature=N / culture=N / area=N /
//       towns=[...] / any, or match=N select=N; mode=N (the entry mode); rising; once;
//       date=on|until|from:Y/M/D/T (each a number, * for any, birth for month and day);
//       outcomes=[0..3] (battle-end); after=[T..] unless=[T..] (records that must / must not have
//       happened; none for no record); all=[F..] any=[..] none=[..] not-all=[..] (flag tests;
//       a number 0x.. gives the word itself); less=[C..] equal= greater= not-greater=
//       not-equal= not-less= (condition lists), or=[C:EXPECT, ...] (an OR group), conditions
//       (an empty reference block); length=N and extra=[W..] (damaged records);
//       raw=[W0, W1, ...] (the whole record).
//   message LABEL speaker=N kind=N place=N "TEXT"
//   condition LABEL KIND fields... / update LABEL KIND fields...  (tools/nv7pack/lib/event_words.h)
//   id LABEL [@N] ENTRY [then ENTRY]...   script index entries from id N (or the next free id):
//       ENTRY is file:SCRIPT, pack:SCRIPT or raw:N, with +frame to present a frame after it.
//   index-size N                   at least N script index entries
//   script LABEL file|pack [number=N] [header=A,B]  ...commands...  end-script
// References are labels or numbers; message references in commands are @LABEL or @N. Commands
// are described with the script encoder (tools/nv7pack/lib/event_script_text.h).
//
// The assembler computes lengths, padding, offsets and trigger numbers; a base edition build
// writes the base edition's record parts. The enhanced edition refuses updates that give an
// item to a person kept only in part by a save (see game/events/event_check.h).

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/byte_writer.h"
#include "tools/nv7pack/lib/event_source.h"

namespace nv7::pack {

enum class EventEdition { Enhanced, Base };

struct EventBuildOptions {
    EventEdition edition = EventEdition::Enhanced;
    // Refuse the updates above (the enhanced edition's own files); a listing refuses nothing.
    bool refusePartialPersons = true;
};

struct EventBuild {
    Bytes file;
    std::vector<Bytes> pack;  // the script pack's entries; empty without pack scripts
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

EventBuild AssembleEvents(const std::vector<EventLine>& lines, const EventBuildOptions& options);
EventBuild AssembleEventFile(const std::filesystem::path& path, const EventBuildOptions& options);
EventBuild AssembleEventText(std::string_view text, const EventBuildOptions& options);

// The text form of a file and its pack entries (none when there is no pack). A file whose
// layout the text form cannot follow is listed as raw bytes.
std::string ListEventFile(std::span<const std::uint8_t> file, std::span<const Bytes> pack,
                          EventEdition edition);

}  // namespace nv7::pack
