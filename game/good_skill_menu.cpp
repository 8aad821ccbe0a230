/*
 * Runs the same menu until three different skills are picked, then asks for confirmation.
 * ChooseGoodSkills owns the menu data and adds each choice to its picks, and IsEnabled reads those
 * picks to disable a skill already taken. Answering no clears the picks and starts the round
 * again.
 */
#include "game/good_skill_menu.h"

#include <string>

#include "core/format.h"
#include "core/game_state.h"
#include "ui/text/message_window.h"
#include "world/person/person.h"

namespace nv7 {

namespace {

constexpr std::array<const char*, kGoodSkillCount> kDescriptions = {
    "ＨＰ最大值，對疾病等的抵抗力。", "艦長和提督的資質﹑指揮能力。",
    "駕船的資質﹑航海術﹑造船能力。", "方向感﹑土地感﹑海圖製作能力。",
    "商品鑑定﹑物價情報的判斷力。",   "劍術的資質﹑白刃戰的指揮能力。",
    "砲擊的資質﹑大砲的命中力。",     "辯論的資質﹑外交談判的能力。",
    "策略的資質﹑間諜能力。",         "發現的資質﹑閃避危險的能力。"};
constexpr const char* kCancelText = "取消";
constexpr int kChooseMessage = 107;
constexpr int kConfirmQuestion = 108;

}  // namespace

const char* CGoodSkillMenuData::GetText(int i) {
    if (i < 0) return nullptr;
    if (i >= kGoodSkillCount) return kCancelText;
    // The description becomes part of the format, so a percent sign in it would be read as a
    // conversion. The result lies in text_, which the next skill's text overwrites.
    const std::string format = std::string("%6s：") + kDescriptions[static_cast<std::size_t>(i)];
    FormatInto(text_, format.c_str(), GetSkillName(i));
    return text_.data();
}

int CGoodSkillMenuData::IsEnabled(int i) {
    // The cancel entry, number 10, can be chosen whatever has been picked.
    if (i >= kGoodSkillCount) return 1;
    for (int n = 0; n < count_; ++n) {
        if (picks_[static_cast<std::size_t>(n)] == i) return 0;
    }
    return 1;
}

SPoint CGoodSkillMenuData::GetItemPosition(int k, int shown, SSize size) {
    return MenuItemPosition(k, shown, size, {0, 0});
}

void CGoodSkillMenuData::AddPick(int skill) {
    // A pick beyond the third is dropped, which keeps count_ within the array.
    if (count_ < static_cast<int>(picks_.size()))
        picks_[static_cast<std::size_t>(count_++)] = skill;
}

int ChooseGoodSkills(std::array<int, 3>& out) {
    CGoodSkillMenuData menu;
    while (!IsQuitting()) {
        menu.Clear();
        ShowMessageId(kChooseMessage);
        while (menu.GetPickCount() < 3) {
            const int choice = RunMenu(menu);
            // The cancel entry, the cancel key, or nothing chosen because the game quits.
            if (choice < 0 || choice >= kGoodSkillCount) return 0;
            menu.AddPick(choice);
        }
        if (AskYesNoId(kConfirmQuestion,
                       {GetSkillName(menu.GetPick(0)), GetSkillName(menu.GetPick(1)),
                        GetSkillName(menu.GetPick(2))})) {
            for (int n = 0; n < 3; ++n)
                out[static_cast<std::size_t>(n)] = menu.GetPick(n);
            return 1;
        }
    }
    return 0;
}

}  // namespace nv7
