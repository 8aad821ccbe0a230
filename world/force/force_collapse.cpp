// The end of a force. Everything that names the force lets go of it (towns, fleets, the other
// forces' relations, targets and head forces, schemes, failures, persons) before its record leaves
// use, so no record is left pointing at a force that no longer acts.

#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kCollapseEffect = 56;
constexpr int kCollapseMessage = 363;

}  // namespace

void CForce::Collapse() {
    const int f = GetIndex();
    if (IsInUse()) {
        GetPresenter().PlayEffect(kCollapseEffect, 2, 1);
        const MessageArg args[] = {GetName()};
        GetPresenter().ShowMessageId(kCollapseMessage, args);
    }
    if (IsHeroForce()) {
        GameContext& context = GetGameContext();
        context.SetGameState(GameState::GameOver);
        context.SetGameOverSpeech(false);
        return;
    }

    CTownElement& towns = GetTownTable();
    for (int t = 0; t < edition::kTownCount; ++t)
        towns.GetTown(t).RemoveForceShare(f);

    GetFleetTable().ReleaseForceFleets(f);

    CForceElement& forces = GetForceTable();
    const int hero = HeroForceIndex();
    for (int g = 0; g < edition::kForceCount; ++g) {
        if (g == f) continue;
        CForce& other = forces.GetForce(g);
        other.SetRelation(f, kRelationCollapsed, edition::kForceNone);
        if (other.GetStrategyTarget() == f) other.SetStrategyDevelop();
        // An alliance with the hero's force aimed at this force has nothing left to aim at.
        if (other.GetAllianceTarget() == f)
            other.SetRelation(hero, kRelationNormal, edition::kForceNone);
        if (other.GetHeadForceIndex() == f) other.SetHeadForce(edition::kForceNone);
    }

    GetSchemeTable().CancelSchemesOf(f);

    for (int i = 0; i < CForceElement::kFailureCount; ++i) {
        CForceFailure& failure = forces.GetForceFailure(i);
        if (failure.IsInUse() && failure.GetForceIndex() == f) failure.Clear();
    }

    CPersonElement& persons = GetPersonTable();
    for (int n = 0; n < edition::kPersonCount; ++n) {
        CPerson& person = persons.GetPerson(n);
        if (person.GetForce() == f) person.SetForce(edition::kForceNone);
    }
    if (persons.GetPlayerPerson().GetForce() == f)
        persons.GetPlayerPerson().SetForce(edition::kForceNone);

    SetHomeTown(edition::kTownNone);
}

}  // namespace nv7
