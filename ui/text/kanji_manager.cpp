/*
 * Lists the Big5 characters of numbered groups from constant tables. Group lookup and group count
 * are virtual, and the search by name, the names and the character listing go through them, so a
 * derived manager adds groups by overriding those two. One walker produces a group's codes in
 * order, and the listing applies its skip and its limit to what the walker hands it.
 */
#include "ui/text/kanji_manager.h"

#include <array>
#include <cstring>

namespace nv7 {

namespace {

// The characters by stroke count: a level-1 stretch up to the hole and a level-2 stretch from
// the hole's end.
constexpr std::array<SKanjiGroup, 20> kStrokeGroups = {{
    {0xA440, 0xA442, "一", "", 0xA442, 0xA440},   {0xA442, 0xC945, "二", "", 0xA454, 0xC940},
    {0xA454, 0xC94D, "三", "", 0xA4A1, 0xC945},   {0xA4A1, 0xC963, "四", "", 0xA4FE, 0xC94D},
    {0xA4FE, 0xC9AB, "五", "", 0xA5E0, 0xC963},   {0xA5E0, 0xCA5A, "六", "", 0xA6EA, 0xC9AB},
    {0xA6EA, 0xCBB1, "七", "", 0xA8C3, 0xCA5A},   {0xA8C3, 0xCDDD, "八", "", 0xAB45, 0xCBB1},
    {0xAB45, 0xD0C8, "九", "", 0xADBC, 0xCDDD},   {0xADBC, 0xD44B, "十", "", 0xB0AE, 0xD0C8},
    {0xB0AE, 0xD851, "十一", "", 0xB3C3, 0xD44B}, {0xB3C3, 0xDCB1, "十二", "", 0xB6C3, 0xD851},
    {0xB6C3, 0xE0F0, "十三", "", 0xB9AC, 0xDCB1}, {0xB9AC, 0xE4E6, "十四", "", 0xBBF5, 0xE0F0},
    {0xBBF5, 0xE8F4, "十五", "", 0xBEA7, 0xE4E6}, {0xBEA7, 0xECB9, "十六", "", 0xC075, 0xE8F4},
    {0xC075, 0xEFB7, "十七", "", 0xC24F, 0xECB9}, {0xC24F, 0xF1EB, "十八", "", 0xC35F, 0xEFB7},
    {0xC35F, 0xF3FD, "十九", "", 0xC455, 0xF1EB}, {0xC455, 0xF9D6, "以上", "", 0xC67F, 0xF3FD},
}};

// Groups 20-49 are empty.
constexpr SKanjiGroup kEmptyGroup{};

// With first and end both 0 the range loop of WalkGroup does nothing, so the list alone makes up
// the group.
constexpr SKanjiGroup kLatinGroup{0,
                                  0,
                                  "英語",
                                  "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
                                  "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ",
                                  0,
                                  0};
constexpr SKanjiGroup kSymbolGroup{
    0, 0, "記號", "　０１２３４５６７８９ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ‧，＋－／＊！﹖‧…∮☆★○◎", 0, 0};

// The low bytes 0x7F to 0xA0 lie between the two stretches, so a range crossing 0xA47F to 0xA4A0
// gives no character there.
bool IsTrailByte(unsigned low) {
    return (low >= 0x40 && low <= 0x7E) || (low >= 0xA1 && low <= 0xFE);
}

// Calls put(code) for every character of the group in order, until put answers false.
template <class Put>
void WalkGroup(const SKanjiGroup& group, Put put) {
    // Read as unsigned bytes, since a lead byte held in a signed char would be negative and spoil
    // the shift.
    const auto* list = reinterpret_cast<const unsigned char*>(group.list);
    for (; list[0] != 0 && list[1] != 0; list += 2)
        if (!put(static_cast<unsigned>(list[0] << 8 | list[1]))) return;
    for (unsigned code = group.first; code < group.end; ++code) {
        // Group 0 gives 0xA440 and 0xA441, jumps at 0xA442 to 0xC940 and ends with 0xC944: seven
        // characters.
        if (code >= group.holeStart && code < group.holeEnd) code = group.holeEnd;
        // The jump comes after the loop's own test, so a hole reaching to the end must be caught
        // here.
        if (code >= group.end) return;
        if (IsTrailByte(code & 0xFF) && !put(code)) return;
    }
}

}  // namespace

const SKanjiGroup* CKanjiManager::GetGroup(int index) const {
    if (index < 0 || index >= kGroupCount) return nullptr;
    // Indexes past the table but below 50 get an entry whose name is null, which is why FindGroup
    // tests the name as well as the group.
    if (index < static_cast<int>(kStrokeGroups.size())) return &kStrokeGroups[index];
    return &kEmptyGroup;
}

int CKanjiManager::FindGroup(const char* name) const {
    if (name == nullptr) return -1;
    for (int i = 0; i < GetGroupCount(); ++i) {
        const SKanjiGroup* group = GetGroup(i);
        if (group != nullptr && group->name != nullptr && std::strcmp(group->name, name) == 0)
            return i;
    }
    return -1;
}

const char* CKanjiManager::GetGroupName(int index) const {
    const SKanjiGroup* group = GetGroup(index);
    return group != nullptr ? group->name : nullptr;
}

int CKanjiManager::GetChars(int group, char* out, int skip, int atMost) const {
    const SKanjiGroup* g = GetGroup(group);
    if (g == nullptr) {
        if (out != nullptr) *out = 0;
        return 0;
    }
    int position = 0;
    int written = 0;
    // With skip 3 and atMost 2 the walker passes positions 0 to 2, writes 3 and 4, and is stopped
    // at 5.
    WalkGroup(*g, [&](unsigned code) {
        if (atMost >= 0 && written >= atMost) return false;
        if (position++ < skip) return true;
        if (out != nullptr) {
            out[2 * written] = static_cast<char>(code >> 8);
            out[2 * written + 1] = static_cast<char>(code & 0xFF);
        }
        ++written;
        return true;
    });
    if (out != nullptr) out[2 * written] = 0;
    return written;
}

const SKanjiGroup* CNv7KanjiManager::GetGroup(int index) const {
    // Taken before the base class is asked, because it answers null from 50 on.
    if (index == 50) return &kLatinGroup;
    if (index == 51) return &kSymbolGroup;
    return CKanjiManager::GetGroup(index);
}

}  // namespace nv7
