// The staff officer's plans against other forces: the choice of plan, force and town, and the
// scheme record each plan fills for the world to carry out when it falls due.

#include <array>
#include <string_view>

#include "core/game_state.h"
#include "core/random.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "town/facility_lists.h"
#include "town/tavern.h"
#include "town/town_info.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/scheme/scheme_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Leads the player through a plan against another force and stores it in a free scheme record.
// ConfirmPlan finds the record and loops over the plan menu, and CarryOutPlan has the force and,
// where needed, the town chosen. The method for each plan then passes its threshold and question
// to SetUpPlan, which asks for consent and fills the record. A 0 from any of these steps leads
// back to the plan menu; money, experience and the day are dealt with only after a 1.
constexpr int kFirstPlanScheme = 4;
constexpr int kEndPlanScheme = 14;
// PlansOffered tests the purse against its own constant of the same name, and the first round of
// ConfirmPlan relies on that test, so the two values must stay equal.
constexpr int kPlanMoney = 1000;
constexpr int kPlanExperience = 30;
constexpr int kStaffSkill = 8;
constexpr int kStaffCabin = 19;
constexpr std::uint32_t kPlanLayer = 401;
// Numbered in the order of the menu in ChoosePlan, as ConfirmPlan gets the kind by adding 6 to the
// row: row 2 becomes 8, kSlander. Reordering one without the other would start the wrong plan.
enum : int { kGuideFleet = 6, kForgedDocuments = 7, kSlander = 8, kBribe = 9 };

constexpr std::array<int, 9> kNoFreeScheme{1150, -1, 1151, -1, 1152, 1153, 1154, -1, 1155};
constexpr std::array<int, 9> kPlanOpening{1070, 1071, 1072, -1, 1073, 1074, 1075, 1076, 1077};
constexpr std::array<int, 9> kPlanDone{1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137};
constexpr std::array<int, 9> kPlanKind{1078, -1, 1079, -1, 1080, 1081, 1082, 1083, 1084};
constexpr std::array<int, 9> kHeadForce{1240, 1241, 1242, 1243, 1244, 1245, 1246, 1247, 1248};
constexpr std::array<int, 9> kTownGuide{1085, -1, 1086, -1, 1087, 1088, 1089, 1090, 1091};
constexpr std::array<int, 9> kTownSlander{1092, -1, 1093, -1, 1094, 1095, 1096, 1097, -1};
constexpr std::array<int, 9> kTownBribe{1139, -1, 1140, -1, 1141, 1142, 1143, -1, -1};
constexpr std::array<int, 9> kWarning{1188, 1189, 1190, -1, 1191, 1192, 1193, 1194, 1195};
constexpr std::array<int, 9> kAskGuide{1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, -1};
constexpr std::array<int, 9> kAskForged{1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, -1};
constexpr std::array<int, 9> kAskSlander{1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, -1};
constexpr std::array<int, 9> kAskBribe{1144, 1145, 1146, -1, 1147, 1148, 1149, -1, -1};

// Answers 0 without a staff officer, which hides the two plans that need skill. This value only
// governs the menu; SetUpPlan weighs the plain skill instead.
int StaffSkillInCabin() {
    const CPerson* staff = PostHolder(kPostStaffOfficer);
    return staff != nullptr ? staff->GetSkillInCabin(kStaffSkill, kStaffCabin) : 0;
}

std::vector<int> KnownForces() {
    std::array<int, edition::kForceCount> known{};
    const int count = ListKnownForcesInArea(known);
    // Only the first count places were filled, so the rest of the array is cut off.
    return {known.begin(), known.begin() + count};
}

}  // namespace

int ChoosePlan() {
    static constexpr std::array<std::string_view, 5> kPlans{"引導艦隊", "製作假文書", "壞話",
                                                            "收買", "取消"};
    const int skill = StaffSkillInCabin();
    // Forged documents involve two forces, so at least two must be known. With one known force and
    // a skill of 170 the menu shows rows 0, 2 and 4.
    const std::array<bool, 5> shown{true, KnownForces().size() >= 2, skill >= 150, skill >= 200,
                                    true};
    const int chosen = RunShownMenu(kPlans, shown);
    // The cancel row, 4, and a menu left without a choice both become -1.
    return chosen >= 0 && chosen <= 3 ? chosen : -1;
}

int ChooseKnownForce() {
    const std::vector<int> forces = KnownForces();
    if (forces.empty()) return edition::kForceNone;
    const int row = GetManagementScreens().ChooseForce(forces, kPlanLayer);
    // The screen answers a row of the list, not a force number, so it is checked against the list
    // before being used as an index.
    if (row < 0 || row >= static_cast<int>(forces.size())) return edition::kForceNone;
    return forces[static_cast<std::size_t>(row)];
}

int ChoosePlanTown(int kind, std::span<const int> towns) {
    // The officer speaks before the list is tested, so his line is heard even when there is no
    // town to choose.
    if (kind == kGuideFleet)
        CrewSays(kPostStaffOfficer, kTownGuide);
    else if (kind == kSlander)
        CrewSays(kPostStaffOfficer, kTownSlander);
    else
        CrewSays(kPostStaffOfficer, kTownBribe);
    if (towns.empty()) return edition::kTownNone;
    const int row = GetManagementScreens().ChooseTown(towns, kPlanLayer);
    if (row < 0 || row >= static_cast<int>(towns.size())) return edition::kTownNone;
    return towns[static_cast<std::size_t>(row)];
}

int ListTownsSharedBy(int force, std::vector<int>& towns) {
    towns.clear();
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return 0;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        // Four conditions together: in use, discovered, in the same sea area as the town being
        // visited, and with a share above zero for the force.
        if (town.IsInUse() && town.IsDiscovered() &&
            town.GetSeaAreaIndex() == here->GetSeaAreaIndex() && town.GetShare(force) > 0)
            towns.push_back(t);
    }
    return static_cast<int>(towns.size());
}

void CBar::ConfirmPlan() {
    // The record is looked up first, so the player does not work through the choices when there is
    // nowhere to store the plan.
    int scheme = GetSchemeTable().FindFreeScheme(kFirstPlanScheme, kEndPlanScheme);
    if (scheme < 0) return CrewSays(kPostStaffOfficer, kNoFreeScheme);
    CrewSays(kPostStaffOfficer, kPlanOpening);
    CForce& hero = GetForceTable().GetForce(HeroForceIndex());
    while (GetGameState() == GameState::Playing) {
        const int plan = ChoosePlan();
        // Leaving the menu costs neither money nor a day.
        if (plan < 0) return;
        // A plan given up halfway returns to the menu and keeps the same record number for the
        // next try.
        if (!CarryOutPlan(scheme, plan + kGuideFleet)) continue;
        CrewSays(kPostStaffOfficer, kPlanDone);
        // Looked up at this point and tested, since the post may have no holder.
        if (CPerson* staff = PostHolder(kPostStaffOfficer))
            staff->GainSecondExperience(kPlanExperience, true);
        hero.AddMoney(-kPlanMoney);
        PassDay();
        // Elsewhere than in the base edition, one plan ends the talk.
        if constexpr (!edition::kIsBase) return;
        // The base edition's staff officer goes on while he can plan again.
        scheme = GetSchemeTable().FindFreeScheme(kFirstPlanScheme, kEndPlanScheme);
        // The record just filled is taken, so another must be free; the known forces and the purse
        // are tested again too, because the menu's check in PlansOffered is not repeated inside
        // this loop.
        if (scheme < 0 || KnownForces().empty() || hero.GetMoney() < kPlanMoney) return;
    }
}

int CBar::CarryOutPlan(int scheme, int kind) {
    CrewSays(kPostStaffOfficer, kPlanKind, {GetSchemeKindName(kind)});
    while (GetGameState() == GameState::Playing) {
        const int force = ChooseKnownForce();
        const CForce* target = GetForceTable().GetForceRecord(force);
        // Leaving the force list without a choice ends up here and gives up the plan.
        if (target == nullptr) return 0;
        // The force at the head of the hero's own cannot be a target; the officer says so and the
        // plan is dropped.
        if (target->IsHeadOfHeroForce()) {
            CrewSays(kPostStaffOfficer, kHeadForce);
            return 0;
        }
        // This plan names a second force instead of a town, so it branches off before the towns
        // are listed.
        if (kind == kForgedDocuments) return PlanForgedDocuments(scheme, force);
        std::vector<int> towns;
        if (ListTownsSharedBy(force, towns) == 0) {
            CrewSaysId(kPostStaffOfficer, 1187);
            return 0;
        }
        const int town = ChoosePlanTown(kind, towns);
        // No valid town sends the player back to the choice of force rather than out of the plan.
        if (GetTownTable().GetTownRecord(town) == nullptr) continue;
        if (kind == kGuideFleet) return PlanGuideFleet(scheme, force, town);
        if (kind == kSlander) return PlanSlander(scheme, force, town);
        return PlanBribe(scheme, force, town);
    }
    return 0;
}

int CBar::SetUpPlan(int scheme, int kind, int force, int threshold,
                    std::span<const int, 9> question, TalkArgs args, int extra1, int extra2) {
    const CPerson* staff = PostHolder(kPostStaffOfficer);
    const CForce* target = GetForceTable().GetForceRecord(force);
    CScheme* record = GetSchemeTable().GetSchemeRecord(scheme);
    if (staff == nullptr || target == nullptr || record == nullptr) return 0;
    const CPerson* leader = target->GetLeader();
    // Half the leader's skill, rounded down, counts against the officer's; a force without a
    // leader puts up 0. Skills of 90 and 81 give 90 - 40 = 50.
    const int margin =
        staff->GetSkill(kStaffSkill) - (leader != nullptr ? leader->GetSkill(kStaffSkill) : 0) / 2;
    // The margin must exceed the threshold, so 50 is enough for thresholds 20, 30 and 40 but not
    // for the bribe's 50. Falling short does not forbid the plan: the officer asks with a warning,
    // and the player may still agree.
    const bool agreed = margin > threshold ? CrewAsks(kPostStaffOfficer, question, args)
                                           : CrewAsks(kPostStaffOfficer, kWarning, args);
    if (!agreed) return 0;
    const int agent = GetFleetTable().GetPlayerFleetData().GetShipPostHolder(kPostStaffOfficer);
    // The two extras carry the town and the second force; a plan that lacks one passes the none
    // value in its place. If Setup fails the answer is 0, and ConfirmPlan charges nothing.
    return record->Setup(kind, HeroForceIndex(), agent, force, 8 + Random(5), extra1, extra2) ? 1
                                                                                              : 0;
}

int CBar::PlanGuideFleet(int scheme, int force, int town) {
    return SetUpPlan(scheme, kGuideFleet, force, 20, kAskGuide, {ForceName(force), TownName(town)},
                     town, edition::kForceNone);
}

// The one plan with a second force: it goes into the last extra while the town's place holds none.
// Without a valid second force it answers 0 before any question is asked.
int CBar::PlanForgedDocuments(int scheme, int force) {
    const int second = ChooseOtherForce(force, kChooseForTavern, false);
    if (GetForceTable().GetForceRecord(second) == nullptr) return 0;
    return SetUpPlan(scheme, kForgedDocuments, force, 30, kAskForged,
                     {ForceName(force), ForceName(second)}, edition::kTownNone, second);
}

int CBar::PlanSlander(int scheme, int force, int town) {
    return SetUpPlan(scheme, kSlander, force, 40, kAskSlander, {ForceName(force), TownName(town)},
                     town, edition::kForceNone);
}

// The highest threshold of the four: even against a force without a leader the officer needs a
// skill of 51 to ask without the warning.
int CBar::PlanBribe(int scheme, int force, int town) {
    return SetUpPlan(scheme, kBribe, force, 50, kAskBribe, {ForceName(force), TownName(town)}, town,
                     edition::kForceNone);
}

}  // namespace nv7
