#pragma once
// What the refit tests share: a text area that records what is drawn where, the first ship type
// of each size class, and a script that answers the ship list questions in place of the windows.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base_edition/screens/ship_list_box.h"
#include "ui/text/text_area.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"

namespace nv7::test {

// Records the pen and text of every piece drawn; a row's origin at (0, 0).
class RefitRowArea final : public CTextArea {
public:
    RefitRowArea() { SetRect({0, 0, 448, 96}); }
    int CanDraw() override { return 1; }
    void DrawString(SPoint pen, std::string_view text) override {
        drawn.push_back({pen, std::string(text)});
    }
    SSize GetCharSize() override { return {6, 12}; }
    // The text drawn on the line from x on, up to (not including) x `end`.
    std::string From(SPoint start, int end = 10000) const {
        std::string text;
        for (const auto& [pen, piece] : drawn)
            if (pen.y == start.y && pen.x >= start.x && pen.x < end) text += piece;
        return text;
    }
    // The last piece drawn with its pen exactly there: what shows where pieces overlap.
    std::string LastAt(SPoint at) const {
        std::string text;
        for (const auto& [pen, piece] : drawn)
            if (pen.x == at.x && pen.y == at.y) text = piece;
        return text;
    }
    std::string All() const {
        std::string text;
        for (const auto& entry : drawn)
            text += entry.second;
        return text;
    }
    std::vector<std::pair<SPoint, std::string>> drawn;
};

inline bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The first listed ship type of the size class (0 small, 1 medium, 2 large); -1 when none.
inline int FirstTypeOfSize(int size) {
    for (int type = 0; type < base::kListedShipTypes; ++type)
        if (GetShipTypeTable().GetShipType(type).GetSizeClass() == size) return type;
    return -1;
}

// Answers the windows' questions from a script and records what was asked.
class ScriptedShipListQuestions final : public base::ShipListQuestions {
public:
    ScriptedShipListQuestions() { base::BindShipListQuestions(this); }
    ~ScriptedShipListQuestions() override { base::BindShipListQuestions(nullptr); }

    int RunSelectShip(std::span<const ObjectRef> ids, bool plainRows, bool multiple,
                      std::span<int> marked, int maximum, bool, bool) override {
        asked.push_back(std::vector<ObjectRef>(ids.begin(), ids.end()));
        lastPlain = plainRows;
        const int answer = Next();
        if (!multiple) return answer;
        int n = 0;
        for (int row = 0; row < answer && row < maximum && row < static_cast<int>(marked.size());
             ++row)
            marked[static_cast<std::size_t>(n++)] = row;
        return n;
    }
    int RunSelectFleet(std::span<const ObjectRef> ids, SPoint, std::uint32_t) override {
        asked.push_back(std::vector<ObjectRef>(ids.begin(), ids.end()));
        return Next();
    }
    void RunFleetMembers(std::span<const int> ships) override {
        members.assign(ships.begin(), ships.end());
    }
    int RunRefitChoice(int window, std::span<const ObjectRef> ids) override {
        windows.push_back(window);
        asked.push_back(std::vector<ObjectRef>(ids.begin(), ids.end()));
        return Next();
    }
    std::vector<int> windows;

    std::deque<int> answers;
    std::vector<std::vector<ObjectRef>> asked;
    std::vector<int> members;
    bool lastPlain = false;

private:
    int Next() {
        if (answers.empty()) return -1;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace nv7::test
