/*
 * Passes a scene's requests on to its manager, building the place and the kind of change for town
 * and battle moves. A scene without a manager gets 0 for each request.
 */
#include "game/scene.h"

#include "game/scene_manager.h"
#include "ui/display/display_manager.h"

namespace nv7 {

SRect CScene::WholeScreen() {
    return {0, 0, GetDisplay().GetWidth(), GetDisplay().GetHeight()};
}

int CScene::RequestScene(const SSceneDesc& place) {
    return manager_ != nullptr ? manager_->RequestScene(place) : 0;
}

int CScene::ChangePlace(const SSceneDesc& place, const SPlaceChange& change) {
    return manager_ != nullptr ? manager_->ChangePlace(place, change) : 0;
}

// Needs its own null test because it reads the current place from the manager before ChangePlace
// makes its test.
int CScene::ChangeTownMode(int mode) {
    if (manager_ == nullptr) return 0;
    const SSceneDesc& here = manager_->CurrentSceneDesc();
    return ChangePlace(SSceneDesc::ForTown(here.p1, mode), SPlaceChange::TownEntry(mode));
}

int CScene::EnterBattle(int fleet) {
    return ChangePlace(SSceneDesc::ForBattle(fleet), SPlaceChange::BattleStart());
}

int CScene::LeaveBattle(int start, int outcome) {
    return ChangePlace(SSceneDesc::ForSea(start), SPlaceChange::BattleEnd(outcome));
}

int CScene::RunPlaceEvents() {
    return manager_ != nullptr ? manager_->RunPlaceEvents() : 0;
}

}  // namespace nv7
