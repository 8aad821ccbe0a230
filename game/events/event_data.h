#pragma once
// The hero's loaded event file with the story's state: the event flags, the four event counters
// and, inside the file image, the state word of every trigger record. A file is read whole and
// checked once (game/events/event_format.h); a file that cannot be used is reported once, naming it
// and its fault, and counts as missing: the game runs without events. Every look-up below
// answers "none" for an index outside its table, so damaged data never reaches past the file.
//
// Also the file names of the heroes' event files and script packs, and the revision words of
// the event files cached at start-up, which saves record and loads compare.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/event_flags.h"
#include "game/events/event_format.h"

namespace nv7 {

// "ev0.nv7" ... for hero 0 ...; empty outside the edition's heroes.
std::string GetEventFileName(int hero);
// "sc0.nv7" ... the hero's script pack; empty outside the edition's heroes.
std::string GetScriptPackName(int hero);

// Reads the revision of every hero's event file; a file that cannot be read or fails its check
// keeps 0, so that a save made with another file is refused rather than read misaligned.
void CacheEventFileRevisions();
std::uint32_t GetEventFileRevision(int hero);

// Where a fault of an event file is told (by default the diagnostic output). Returns the
// previous alert; none restores the default.
using EventFileAlert = void (*)(const std::string& text);
EventFileAlert SetEventFileAlert(EventFileAlert alert);

// Reads and checks an event file of the game folder. False (the fault told once per file name)
// when it cannot be read or fails the check; `image` is then empty.
bool ReadEventFile(const std::string& name, std::vector<std::uint8_t>& image, SEventFileMap& map);

// One message record of the message table.
struct SEventMessage {
    std::uint32_t head = 0;  // speaker (bits 24-31), kind (22-23), placement (20-21)
    std::string_view text;   // Big5, inside the file image
};

class CEventData {
public:
    static constexpr int kCounters = 4;
    static constexpr std::uint16_t kUnsetCounter = 0xffff;

    // Clears the flags and sets the counters to unset, frees any previous image and reads the
    // hero's event file. False only when the file cannot be read at all; a file without the
    // mark is told about (its data is used), a file that fails its check is kept as none.
    bool Open(int hero);
    // The same on a file image in memory, for tests and tools; `name` names it in reports.
    void OpenImage(int hero, std::vector<std::uint8_t> image, const std::string& name);
    // Frees the image; flags and counters stay.
    void CloseImage();

    bool IsLoaded() const { return !m_image.empty(); }
    int GetHero() const { return m_hero; }
    std::uint16_t GetRevision() const { return IsLoaded() ? m_map.revision : 0; }

    SEventFlags& GetFlagSet() { return m_flags; }
    const SEventFlags& GetFlagSet() const { return m_flags; }
    std::uint16_t GetCounter(int i) const;
    void SetCounter(int i, std::uint16_t value);

    std::span<const std::uint8_t> Image() const { return m_image; }
    const SEventFileMap& Map() const { return m_map; }
    int RecordCount() const { return m_map.RecordCount(); }
    int GroupFirst(int group) const;
    int GroupCount(int group) const;
    // Word 0 of record n (trigger number order); 0 outside the records.
    std::uint32_t GetStateWord(int n) const;
    void SetStateWord(int n, std::uint32_t word);
    // Whether record n has happened; false for 0xffff and numbers past the records.
    bool HasHappened(int n) const;
    bool GetTriggerRecord(int n, STriggerRecord& out) const;
    // The script index entry of a script id; -1 outside the index.
    int GetScriptIndexEntry(int id) const;
    int GetScriptIndexCount() const { return m_map.scriptIds; }
    bool GetConditionWord(int i, std::uint32_t& word) const;
    bool GetUpdateWord(int i, std::uint32_t& word) const;
    bool GetMessage(int m, SEventMessage& out) const;
    // Script n of the script table, to the end of the table.
    bool GetScript(int n, std::span<const std::uint8_t>& out) const;

private:
    void Reset(int hero);
    void Adopt(std::vector<std::uint8_t> image, const std::string& name);

    SEventFlags m_flags;
    std::array<std::uint16_t, kCounters> m_counters{kUnsetCounter, kUnsetCounter, kUnsetCounter,
                                                    kUnsetCounter};
    int m_hero = 0;
    std::vector<std::uint8_t> m_image;
    SEventFileMap m_map;
};

// The script pack's script loaded last: kept while the same script runs again.
class CEventScriptBuffer {
public:
    static constexpr int kNone = 4095;
    // Commands begin this many bytes into a pack entry.
    static constexpr std::size_t kCommandsAt = 8;

    // Loads script n of the hero's pack; false (nothing loaded) when it cannot be read.
    bool Load(int hero, int n);
    void Free();
    int GetNumber() const { return m_number; }
    std::span<const std::uint8_t> Commands() const;

private:
    int m_number = kNone;
    int m_hero = -1;
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace nv7
