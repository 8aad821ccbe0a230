#pragma once
// The choice of the first hero's three strengths: a menu of the ten skills, picked three times
// (a skill once per attempt), then confirmed by a question naming the three.

#include <array>

#include "ui/views/menu.h"

namespace nv7 {

inline constexpr int kGoodSkillCount = 10;

class CGoodSkillMenuData final : public CMenuData {
public:
    int GetCount() override { return kGoodSkillCount + 1; }
    // "%6s：" and the skill's description for 0-9; "取消" after them.
    const char* GetText(int i) override;
    int IsEnabled(int i) override;
    // One column centred on the screen, the entries touching.
    SPoint GetItemPosition(int k, int shown, SSize size) override;
    int CentersText() override { return 0; }

    void Clear() { count_ = 0; }
    void AddPick(int skill);
    int GetPickCount() const { return count_; }
    int GetPick(int n) const { return picks_[static_cast<std::size_t>(n)]; }

private:
    std::array<int, 3> picks_{};
    int count_ = 0;
    std::array<char, 96> text_{};
};

// 1 with the three picks stored in order; 0 when cancelled or the game quits (out unchanged).
int ChooseGoodSkills(std::array<int, 3>& out);

}  // namespace nv7
