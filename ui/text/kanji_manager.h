#pragma once
// The character groups of the text pad, through which names are typed without an input method:
// every Big5 level-1 and level-2 character, grouped by stroke count (20 groups, 13,053
// characters in all), and the full-width Latin letters and a few symbols as explicit lists.
//
// A group's characters are its explicit list, then every code from its first code up to (not
// including) its end code whose low byte is a Big5 trail byte, skipping the hole between the
// level-1 and the level-2 stretch. The tables are constant data.

#include <cstdint>

namespace nv7 {

struct SKanjiGroup {
    std::uint16_t first = 0;
    std::uint16_t end = 0;
    const char* name = nullptr;
    // Double-byte characters, possibly empty.
    const char* list = "";
    std::uint16_t holeStart = 0;
    std::uint16_t holeEnd = 0;
};

class CKanjiManager {
public:
    static constexpr int kGroupCount = 50;

    CKanjiManager() = default;
    CKanjiManager(const CKanjiManager&) = delete;
    CKanjiManager& operator=(const CKanjiManager&) = delete;
    virtual ~CKanjiManager() = default;

    virtual const SKanjiGroup* GetGroup(int index) const;
    virtual int GetGroupCount() const { return kGroupCount; }

    // The first group whose name is the text (bytes compared), or -1; -1 for no text.
    int FindGroup(const char* name) const;
    const char* GetGroupName(int index) const;
    // Writes the group's characters from position `skip` on (at most `atMost`, -1 all) into out
    // as two bytes each and a terminator, and returns their number; without out it only counts.
    // out must hold 2 x the number written + 1 bytes. An unknown group gives 0.
    int GetChars(int group, char* out, int skip, int atMost) const;
};

// Adds the full-width Latin letters (group 50) and the symbols (group 51).
class CNv7KanjiManager : public CKanjiManager {
public:
    static constexpr int kNv7GroupCount = 52;

    const SKanjiGroup* GetGroup(int index) const override;
    int GetGroupCount() const override { return kNv7GroupCount; }
};

}  // namespace nv7
