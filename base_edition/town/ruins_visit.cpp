/*
 * Carries out the discovery of the current town's ruins and turns scene numbers into movie files.
 * DiscoverRuinsVisit drives the event: it plays the movie, announces and records the find, credits
 * the reward to the hero's force, then lets SpreadWants roll for new demand in other towns. The
 * item sets the player holds raise the chance of that demand. Days pass last, and only at the
 * gate.
 */
#include "base_edition/town/ruins_visit.h"

#include <array>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/sound/movie_player.h"
#include "world/force/force_element.h"
#include "world/person/item_element.h"
#include "world/presenter.h"
#include "world/town/remains_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

// Value + 1 is the movie number; -1 no movie.
constexpr std::array<int, kMovieScenes> kSceneMovies = {0, -1, 1,  2,  -1, 3,  4,  5,  6,  7, 8,
                                                        9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
constexpr int kGate = 11;
constexpr int kGateDays = 4;
constexpr int kCandidateTowns = 86;
// The find and its reward are the same lines the shared facility's discovery shows.
// shared-line: 191 192
enum : int { kMessageFound = 191, kMessageReward = 192, kMessageWanted = 196 };

// A set adds one at most, so the result runs from 0 to kProofCount.
int ItemSetHeld() {
    int n = 0;
    for (int i = 0; i < CItemElement::kProofCount; ++i)
        n += PlayerHoldsItemFromSet(i) ? 1 : 0;
    return n;
}

// Two tries at making a town with a share want one of this town's products.
void SpreadWants(const CTown& here, int facility) {
    // With no set held only a roll of 0 goes on: one chance in five, or one in three at the gate.
    // With two held, the gate's roll of 0 to 2 always passes.
    if (Random(facility == kGate ? 3 : 5) > ItemSetHeld()) return;
    std::vector<int> candidates;
    for (int t = 0; t < kCandidateTowns && t < edition::kTownCount; ++t) {
        const CTown* town = GetTownTable().GetTownRecord(t);
        if (t != here.GetIndex() && town != nullptr && town->GetShare(HeroForceIndex()) > 0)
            candidates.push_back(t);
    }
    if (candidates.empty()) return;
    bool set = false;
    for (int tries = 0; tries < 2; ++tries) {
        // Both tries draw from the full list, so they may land on the same town.
        CTown& town = GetTownTable().GetTown(
            candidates[static_cast<std::size_t>(Random(static_cast<int>(candidates.size())))]);
        const int slot = Random(4);
        // A try that hits an unavailable slot is lost, not repeated.
        if (!here.IsProductAvailable(slot)) continue;
        const int good = here.GetProduct(slot, true);
        if (good < 0 || good >= edition::kTradeGoodCount) continue;
        town.SetSecondWanted(good, Random(5) + 1);
        set = true;
    }
    if (set) GetPresenter().ShowMessageId(kMessageWanted, {});
}

}  // namespace

int MovieOfScene(int scene) {
    // Scene 5 gives 3 + 1 = 4; scene 4 gives -1 + 1 = 0, which PlayMovieByNumber takes as no
    // movie.
    const int value =
        scene >= 0 && scene < kMovieScenes ? kSceneMovies[static_cast<std::size_t>(scene)] : 0;
    return value + 1;
}

bool PlayMovieByNumber(int scene, bool skippable) {
    const int movie = MovieOfScene(scene);
    if (movie <= 0) return false;
    // The number is padded to two digits: scene 0 plays m01 and scene 20 plays m19.
    const std::string name = std::string("Data\\m") + static_cast<char>('0' + movie / 10) +
                             static_cast<char>('0' + movie % 10);
    PlayMovie(name, skippable);
    return true;
}

void DiscoverRuinsVisit(CTownScene* scene, int facility) {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int ruinsNumber = town->GetRuinsNumber();
    // A town without ruins has nothing to discover: no movie, no change.
    if (ruinsNumber < 0 || ruinsNumber >= CRemainsElement::kCount) return;
    CRemains& ruins = GetRemainsTable().GetRemains(ruinsNumber);
    // The ruins number doubles as the scene number. The range check above must come first, because
    // MovieOfScene would turn -1 into the first movie.
    PlayMovieByNumber(ruinsNumber, true);
    const MessageArg name[] = {ruins.GetName()};
    GetPresenter().ShowMessageId(kMessageFound, name);
    const int reward = ruins.Discover(town->GetIndex(), facility);
    if (CForce* force = GetForceTable().GetForceRecord(HeroForceIndex()))
        force->AddAreaPower(town->GetSeaAreaIndex(), reward);
    const MessageArg rewardText[] = {FullWidthNumber(reward)};
    GetPresenter().ShowMessageId(kMessageReward, rewardText);
    SpreadWants(*town, facility);
    if (facility == kGate && scene != nullptr) scene->PassDays(kGateDays);
}

}  // namespace nv7::base
