// The sound commands (class 3) and the actions (class 6) of event scripts: music and effects,
// mini-games, the town scene, fleets brought to a town or into the battle, the end of the game.
#include "edition/edition.h"
#include "game/events/event.h"
#include "game/events/event_numbers.h"
#include "game/events/event_script.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/fleet_battle_entry.h"
#include "world/fleet/fleet_element.h"
#include "world/game_context.h"
#include "world/ship/ship_object.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Music tracks of the scripts count from this track.
constexpr int kFirstScriptTrack = 2;
constexpr int kRunningSceneMusic = 255;
// The fade of a looping effect a script stops.
constexpr int kLoopFade = 6553;
// A move-fleet command's town that means the hero's fleet's town.
constexpr int kHeroFleetTown = 255;

// The fleet is brought next to the hero's fleet and into the battle; when it then holds the
// enemy's ocean slot the place becomes a battle against it.
void BringIntoBattle(CEvent& event, int fleet) {
    CFleetElement& fleets = GetFleetTable();
    fleets.GetFleet(fleet).MoveNearHeroFleet();
    PutFleetIntoBattle(fleet);
    const int slot = fleets.FindOceanSlot(fleet);
    if (slot != kNoOceanSlot && slot == fleets.FindEnemyOceanSlot())
        event.SetPlace(MakeBattlePlace(fleet));
}

int CommanderFleet(int commander) {
    if (!IsEventPerson(commander)) return edition::kFleetNone;
    return GetFleetTable().FindFleetOfCommander(commander);
}

}  // namespace

SStepResult SEventScript::Sound(const SEventCommand& c) {
    CSoundManager& sound = SoundManager();
    const int effect = c.low & 0x7f;
    switch (c.sub) {
        case 0:
            sound.StopMusic(c.low);
            break;
        case 1:
            if (c.low == kRunningSceneMusic)
                GetGameContext().PlaySceneBgm();
            else
                sound.PlayMusic(c.low + kFirstScriptTrack, 1, 1);
            break;
        case 2:
            sound.StopEffect(
                effect, IsLoopedEffect(effect) && sound.IsEffectPlaying(effect) ? kLoopFade : 0);
            break;
        case 3:
            if (IsLoopedEffect(effect)) sound.StopMusic(0);
            sound.PlayEffect(effect, 2, 1);
            break;
        default:
            break;
    }
    return {};
}

SStepResult SEventScript::Action(const SEventCommand& c) {
    switch (c.sub) {
        case 1:
            // Which numbers have a game, in which edition, is the mini-games' own decision.
            return {StepCode::Branch, GetUpCalls().RunMiniGame(c.low) != 0 ? 1 : 0};
        case 2: {
            const int town = HeroFleetLastPort();
            if (!IsEventTown(town)) break;
            const bool keepWalking = (c.low & 0x80) != 0;
            m_event.SetPlace(
                SSceneDesc::ForTown(town, keepWalking ? c.low & 0x7f : kTownArrivalMode));
            if (!keepWalking) m_event.StopWalkAfterRecord();
            break;
        }
        case 3: {
            int town = Word(2) & 0xff;
            if (town == kHeroFleetTown) town = HeroFleetLastPort();
            CFleet* fleet = GetFleetTable().GetFleetRecord(CommanderFleet(c.low));
            if (fleet != nullptr && IsEventTown(town)) fleet->MoveToTown(town);
            break;
        }
        case 4: {
            const int n = CommanderFleet(c.low);
            CFleet* fleet = GetFleetTable().GetFleetRecord(n);
            if (fleet == nullptr) break;
            if (fleet->CountShips() == 0) fleet->Revive();
            BringIntoBattle(m_event, n);
            break;
        }
        case 5: {
            GameContext& context = GetGameContext();
            if (c.low == 0) {
                context.SetGameState(GameState::StoryComplete);
            } else if (c.low == 1) {
                context.SetGameState(GameState::GameOver);
                context.SetGameOverSpeech(true);
            } else {
                context.SetGameState(GameState::Title);
            }
            return {StepCode::End, 0};
        }
        case 6: {
            // Only the sea creatures the ship table holds: another number would leave the event
            // fleet without a ship.
            const int creature = c.low & 0x7f;
            if (creature >= edition::kShipTypeCount - kFirstCreatureType) break;
            GetFleetTable().GetFleet(kEventFleet).SetEventShip(creature);
            BringIntoBattle(m_event, kEventFleet);
            break;
        }
        default:
            break;
    }
    return {};
}

}  // namespace nv7
