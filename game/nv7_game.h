#pragma once
// The game object: the one object that runs everything between the program entry and the end of
// the program. The title and its menu, a new game or a loaded slot, the play loop over the
// scenes, saving and loading from the system menu, the game over, the ending with its unlocks in
// the system data, and the quit picture.
//
// It is the scene manager (the current place and the three scenes) and answers the world's game
// context: the program's one state word, the hero being played and the current place. Every loop
// of play ends as soon as the state word leaves 1 (playing); every loop of the program when it
// becomes 5 (quit).
//
// Menus run through the game's menu runner (ui/views/menu.h), which a test may bind to script
// the choices without a display.

#include <cstdint>

#include <array>
#include <string>

#include "core/game_state.h"
#include "edition/edition.h"
#include "game/scene_manager.h"
#include "world/game_context.h"
#include "world/save/save_data_file.h"

namespace nv7 {

class SGameSeed;

class CNv7Game final : public CSceneManager {
public:
    // Music of the title and of the treasure gallery and the portrait salon.
    static constexpr int kTitleTrack = edition::kIsBase ? 19 : 22;
    static constexpr int kTreasureTrack = 14;
    static constexpr int kPortraitTrack = 6;
    // What ChooseSaveSlot answers when nothing was chosen.
    static constexpr int kNoSlot = 9;

    CNv7Game();
    ~CNv7Game() override;

    // The title and play until the program quits; 1 when the options were changed and the
    // program entry must start the display again.
    int Run();
    // 0 a new game started, 1 a slot loaded, 2 quit, 3 options changed.
    int RunTitle();
    // 0 a slot was chosen for loading, 1 new game, 2 quit, 3 options changed.
    int TitleMenu();
    // Fair flag and hero from the seed, the save counter at 0, the world's and the event
    // engine's new game; hero 4's fleet put at sea, where his story begins.
    void StartFromSeed(const SGameSeed& seed);

    // The slot header's summary of the running game (hero, event revision, force power, place,
    // names, save counter, level).
    SSaveSummary WriteSave() const;
    // The save menu in save (0) or load (1) mode; the slot, or kNoSlot.
    int ChooseSaveSlot(int load);
    int ChooseLoadSlot();
    // The save command; 1 when saved, endsPlay set when a fair save ends play.
    int SaveSlot(int& endsPlay);
    // Loads the chosen slot; 1 on success.
    int LoadSlot();

    void PlayLoop(int firstRun);
    void EndPlay();

    int GetHero() const { return hero_; }
    bool IsFair() const { return fair_ != 0; }
    void SetFair(bool on) { fair_ = on ? 1 : 0; }
    std::uint32_t GetSaveCounter() const { return saveCounter_; }
    int GetChosenSlot() const { return chosenSlot_; }
    void SetGameOverSpeech(bool on) { gameOverSpeech_ = on ? 1 : 0; }
    bool GetGameOverSpeech() const { return gameOverSpeech_ != 0; }
    // The world's view of the game object.
    GameContext& Context();

    // Makes the scenes and, for a new game, the first place; the place kept by the load of a
    // slot for a loaded one.
    using CSceneManager::CreateScenes;

private:
    int RunTitleChoice(int choice);
    int StartNewGame();
    // The extras of the title menu (entries 2-6); false when the entry has nothing to show.
    bool RunTitleExtra(int entry);
    void FinishStory();
    void ShowGameOverSpeech();

    int fair_ = 0;
    int hero_ = 0;
    int chosenSlot_ = 0;
    int slotChosen_ = 0;
    std::uint32_t saveCounter_ = 0;
    int gameOverSpeech_ = 0;
    // The names a save summary points at.
    mutable std::array<std::string, 3> summaryNames_;
    class WorldContext;
    WorldContext* context_;
};

// The program's game object.
CNv7Game& TheGame();
// Binds the game object into the world as its game context.
void BindGameToWorld();

// The base program's own ending and title extras, set by its program at start-up; each setter
// answers the runner it replaces. Without them a complete story ends on the hero's ending film,
// and the title entries where the base title has its cinema and photo studio run the portrait
// salon and the event gallery.
using EndingRunner = void (*)();
EndingRunner SetEndingRunner(EndingRunner runner);
using TitleExtraRunner = void (*)();
TitleExtraRunner SetCinemaRunner(TitleExtraRunner runner);
TitleExtraRunner SetPhotoStudioRunner(TitleExtraRunner runner);

// 1 when the hero being played keeps captured ships in tow (heroes 1 and 4).
int CurrentHeroTowsShips();

}  // namespace nv7
