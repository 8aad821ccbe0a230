/*
 * Drives the program from the title through play and back until it quits. Run shows the title,
 * turns its result into scenes to play, and hands over to PlayLoop, which runs scenes while the
 * global game state says Playing and then handles game over or a completed story. Menu choices
 * pass up as small integers from TitleMenu through RunTitleChoice and RunTitle, and a negative
 * result brings the menu back. The world layer reaches the game through WorldContext, which
 * BindGameToWorld installs. A quit state ends the loops at each level.
 */
#include "game/nv7_game.h"

#include <utility>
#include <vector>

#include "core/bitmap.h"
#include "game/events/event_data.h"
#include "game/events/event_engine.h"
#include "game/title/new_game_screens.h"
#include "game/title/title_pictures.h"
#include "game/title/title_shows.h"
#include "ui/display/display_manager.h"
#include "ui/shell/settings_dialog.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/menu.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/game_seed.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kBackdropLayer = 1;
constexpr int kHeroAtSea = 4;
// Portrait points of a first clear, and again of a first fair clear.
constexpr int kClearPoints = 4;
constexpr int kGameOverMessages[] = {369, 370, 371};
constexpr int kGameOverIntroMessage = 368;
// Upper bound of the item numbers that the collection record can mark as found.
constexpr int kTreasureBits = SSystemData::kItemBits;

constexpr std::string_view kAskQuitText = "結束遊戲，可以嗎？";
constexpr std::string_view kAskRestartText = "改變為所設定的選項，\n可以嗎？";
constexpr std::string_view kTreasureCaption = "已經得到的寶物";
constexpr std::string_view kNoTreasureText = "沒有已經得到的寶物！";

// The values index the text tables and the menu entries, and are compared with what the menu
// returns, so the tables must keep this order. The extras must stay contiguous from kMusicHall to
// kExtraHall, because TitleMenu tests them as a range.
enum TitleEntry {
    kContinue = 0,
    kNewGame = 1,
    kMusicHall = 2,
    kTreasureGallery = 3,
    kPortraitSalon = 4,
    kEventGallery = 5,
    kExtraHall = 6,
    kOptions = 7,
    kQuit = 8,
    kTitleEntries = 9,
    // The base edition's cinema and photo studio stand where the salon and the gallery are.
    kBaseCinema = kPortraitSalon,
    kBasePhotoStudio = kEventGallery,
};

constexpr const char* kTitleTexts[kTitleEntries] = {
    "繼續", "新遊戲", "音樂廳", "寶物陳列館", "攝影沙龍", "事件長廊", "大方送", "選項", "結束遊戲",
};
constexpr const char* kBaseTitleTexts[kTitleEntries] = {
    "載入進度", "開始新遊戲", "音樂廳", "博物館", "電影院", "照相館", "展覽館", "選項", "遊戲結束",
};

// The runners are null until set. Without an ending runner PlayEnding is used; without the other
// two their entries go to the title shows.
EndingRunner g_endingRunner = nullptr;
TitleExtraRunner g_cinemaRunner = nullptr;
TitleExtraRunner g_photoStudioRunner = nullptr;

// Flag i set for each hero whose story was cleared.
std::array<int, 7> ClearedHeroFlags() {
    // Bit i becomes entry i: a mask of binary 101 gives {1, 0, 1, 0, 0, 0, 0}.
    std::array<int, 7> flags{};
    const unsigned cleared = GetSystemData().ClearedHeroes();
    for (int i = 0; i < static_cast<int>(flags.size()); ++i)
        flags[i] = (cleared >> i) & 1u;
    return flags;
}

// The title's backdrop: the plain picture file over the whole screen, nothing when it is missing.
class CTitleBackdrop {
public:
    CTitleBackdrop() {
        CBitmap bitmap;
        // Either failure leaves shown_ false, so the destructor neither hides nor releases a
        // sprite that was never put up.
        if (!bitmap.LoadFileBitmap("startup.nv7") || !sprite_.CreateFromBitmap(bitmap, false))
            return;
        CDisplayManager& display = GetDisplay();
        sprite_.Show({0, 0, display.GetWidth(), display.GetHeight()}, kBackdropLayer);
        shown_ = true;
    }
    ~CTitleBackdrop() {
        if (!shown_) return;
        sprite_.Hide();
        sprite_.Release();
    }
    // A copy would hide and release the same sprite a second time.
    CTitleBackdrop(const CTitleBackdrop&) = delete;
    CTitleBackdrop& operator=(const CTitleBackdrop&) = delete;

private:
    CSurfaceSprite sprite_;
    bool shown_ = false;
};

}  // namespace

// --- The world's view of the game object -----------------------------------------------------

class CNv7Game::WorldContext final : public GameContext {
public:
    explicit WorldContext(CNv7Game& game) : game_(game) {}
    // The nv7:: prefix is needed: without it the method would call itself.
    GameState GetGameState() const override { return nv7::GetGameState(); }
    // Once the program is told to quit (the window closed, the system's quit, a replay that
    // stopped), nothing the world or a scene does afterwards takes that back.
    void SetGameState(GameState state) override {
        if (!IsQuitting()) nv7::SetGameState(state);
    }
    void SetGameOverSpeech(bool on) override { game_.SetGameOverSpeech(on); }
    int CurrentHero() const override { return game_.GetHero(); }
    const SSceneDesc& CurrentSceneDesc() const override { return game_.CurrentSceneDesc(); }
    SRect GetSceneViewRect() const override { return game_.GetViewRect(); }
    void PlaySceneBgm() override { game_.PlayBgm(); }
    std::uint32_t EventFileRevision(int hero) const override {
        // The running story's file as it was opened; another hero's as the start-up read it, so
        // that a slot of another hero can be loaded.
        const std::uint32_t loaded = GetEventEngine().GetLoadedRevision();
        // A revision of 0 means the engine has no file open, so even the running hero then gets
        // the start-up revision.
        if (hero == game_.GetHero() && loaded != 0) return loaded;
        return GetEventFileRevision(hero);
    }

private:
    CNv7Game& game_;
};

// Installs the runner and returns the one it replaces, so that a caller can put it back; null
// returns to the built-in ending.
EndingRunner SetEndingRunner(EndingRunner runner) {
    return std::exchange(g_endingRunner, runner);
}

TitleExtraRunner SetCinemaRunner(TitleExtraRunner runner) {
    return std::exchange(g_cinemaRunner, runner);
}

TitleExtraRunner SetPhotoStudioRunner(TitleExtraRunner runner) {
    return std::exchange(g_photoStudioRunner, runner);
}

// The context only stores the reference here, so passing the game before its construction has
// finished does no harm.
CNv7Game::CNv7Game() : context_(new WorldContext(*this)) {}

CNv7Game::~CNv7Game() {
    // The game owns the context, so a reference obtained from Context() must not be used after the
    // game is gone.
    delete context_;
}

GameContext& CNv7Game::Context() {
    return *context_;
}

CNv7Game& TheGame() {
    static CNv7Game game;
    return game;
}

void BindGameToWorld() {
    // The returned set is changed only in its context and bound again, so its other services pass
    // through untouched. In between, the empty set has been handed over.
    WorldServices services = BindWorldServices({});
    services.context = &TheGame().Context();
    BindWorldServices(services);
}

int CurrentHeroTowsShips() {
    const int hero = TheGame().GetHero();
    // Heroes 1 and 4 give 1, the others 0.
    return hero == 1 || hero == 4 ? 1 : 0;
}

// --- Title and play --------------------------------------------------------------------------

int CNv7Game::Run() {
    SetGameState(GameState::Title);
    SetEventEngine(&GetEventEngine());
    int restart = 0;
    do {
        SoundManager().PlayMusic(kTitleTrack, 0, 1);
        // Becomes 1 only for a new game; a loaded one must not go through RunFirstTick again.
        int firstRun = 0;
        bool scenes = false;
        {
            // The backdrop stays up while the menu runs and the scenes are created. The closing
            // brace takes it down before play begins.
            const CTitleBackdrop backdrop;
            const int result = RunTitle();
            if (!IsQuitting()) {
                // When the scenes cannot be created, the flag stays false and the pass ends in the
                // quit state below.
                if (result == 0 || result == 1) scenes = CreateScenes() != 0;
                firstRun = result == 0 ? 1 : 0;
                if (result == 3) restart = 1;
            }
            SoundManager().StopMusic(0);
            SoundManager().StopAllEffects();
        }
        if (scenes) {
            // PlayLoop tests this state before its first pass, so it has to be set first.
            SetGameState(GameState::Playing);
            PlayLoop(firstRun);
        } else {
            // Reached after a quit, a restart request or failed scene creation. It also ends the
            // outer loop, which is how a restart of 1 gets back to the caller.
            SetGameState(GameState::Quit);
        }
        EndPlay();
    } while (!IsQuitting());
    return restart;
}

int CNv7Game::RunTitle() {
    // A load asked for in play goes straight to the chosen slot.
    bool loadRequested = GetGameState() == GameState::LoadRequested;
    while (!IsQuitting()) {
        // PlayLoop leaves the LoadRequested state as it is, so the next title pass arrives here
        // with it and takes choice 0 without showing the menu.
        const int choice = loadRequested ? 0 : TitleMenu();
        // The request counts once: if the load fails, the next round shows the menu instead of
        // trying the same slot forever.
        loadRequested = false;
        if (IsQuitting()) break;
        const int result = RunTitleChoice(choice);
        if (result >= 0) return result;
    }
    return 2;
}

// The choice and the result use different codes. Choice 0 is load and 1 is new game, while the
// result is 0 for a new game, 1 for a loaded one, 2 to quit, 3 to restart and -1 to show the menu
// again. Run relies on the result 0 to know that a first tick is due.
int CNv7Game::RunTitleChoice(int choice) {
    Presenter& presenter = GetPresenter();
    switch (choice) {
        case 1:
            return StartNewGame();
        case 0:
            return LoadSlot() ? 1 : -1;
        case 2:
            if (!presenter.AskYesNo(kAskQuitText, {})) return -1;
            ShowTitlePicture();
            return 2;
        case 3:
            return presenter.AskYesNo(kAskRestartText, {}) ? 3 : -1;
        default:
            return -1;
    }
}

int CNv7Game::StartNewGame() {
    SGameSeed seed(0);
    // Anything but 1 goes back to the menu, before the seed has touched the world.
    if (RunNewGameScreens(seed) != 1) return -1;
    StartFromSeed(seed);
    return 0;
}

// Returns 0 to load, 1 for a new game, 2 to quit and 3 when the settings were changed. Extras run
// inside the loop and do not leave the menu.
int CNv7Game::TitleMenu() {
    const SSystemData& system = GetSystemData();
    // The extras need both a bound set of shows and at least one cleared hero; kExtraHall also
    // needs a fair clear.
    const bool extras = GetTitleShows() != nullptr && system.AnyHeroCleared();
    const char* const* texts = edition::kIsBase ? kBaseTitleTexts : kTitleTexts;
    std::array<SElementalMenuEntry, kTitleEntries> entries{};
    for (int i = 0; i < kTitleEntries; ++i) {
        entries[i].text = texts[i];
        if (i >= kMusicHall && i <= kEventGallery) entries[i].visible = extras ? 1 : 0;
    }
    entries[kExtraHall].visible = extras && system.AnyFairClear() ? 1 : 0;
    if constexpr (edition::kIsBase) {
        // The base menu's seventh entry ("展覽館") leads to no extra of the base edition.
        entries[kExtraHall].visible = 0;
    }
    entries[kQuit].flags = 1;
    while (!IsQuitting()) {
        // Some extras play their own music, so the title track is started again after them. The
        // check keeps it from restarting when it is already playing.
        if (SoundManager().GetCurrentTrack() != kTitleTrack)
            SoundManager().PlayMusic(kTitleTrack, 0, 1);
        const int choice = RunElementalMenu(entries.data(), kTitleEntries);
        if (IsQuitting()) break;
        switch (choice) {
            case kContinue:
                // Only the choice of slot happens here; RunTitleChoice does the loading once 0 is
                // returned. When no slot is chosen, the menu stays.
                if (ChooseLoadSlot()) return 0;
                break;
            case kNewGame:
                return 1;
            case kOptions:
                // The new settings start a new pass whether or not their file could be written:
                // the game does not tell of a failed write (standard error names the file).
                if (RunSettingsDialog() != kSettingsDialogCancelled) return 3;
                break;
            case kQuit:
                return 2;
            default:
                // Results outside the extras, such as a negative one, just show the menu again.
                // The check also guards the index into entries below.
                if (choice < kMusicHall || choice > kExtraHall) break;
                // The menu leaves the screen before an extra is drawn over the title: the
                // extras keep the screen as it is behind their own sprites.
                GetDisplay().DisplayFrame();
                // An extra with nothing to show is disabled. The entries are local, so it is
                // enabled again the next time TitleMenu is entered.
                if (!RunTitleExtra(choice)) entries[choice].enabled = 0;
                break;
        }
    }
    return 2;
}

// Returns false when no shows are bound or the treasure list is empty. The two runners are tried
// first, so they work without bound shows and take precedence over the salon and event gallery,
// which share their numbers.
bool CNv7Game::RunTitleExtra(int entry) {
    if (entry == kBaseCinema && g_cinemaRunner != nullptr) {
        g_cinemaRunner();
        return true;
    }
    if (entry == kBasePhotoStudio && g_photoStudioRunner != nullptr) {
        g_photoStudioRunner();
        return true;
    }
    TitleShows* shows = GetTitleShows();
    if (shows == nullptr) return false;
    switch (entry) {
        case kMusicHall:
            shows->RunMusicHall();
            return true;
        case kTreasureGallery: {
            SoundManager().PlayMusic(kTreasureTrack, 0, 1);
            // The gallery shows the items' records, which a new game's tables hold.
            StartFromSeed(SGameSeed(0));
            std::vector<int> items;
            // Goes through the numbers in rising order, so the gallery list is sorted: found items
            // 17 and 3 give {3, 17}.
            for (int item = 0; item < kTreasureBits; ++item)
                if (GetSystemData().HasItem(item)) items.push_back(item);
            if (items.empty()) {
                GetPresenter().ShowMessage(kNoTreasureText, {});
                return false;
            }
            shows->RunTreasureGallery(kTreasureCaption, items);
            return true;
        }
        case kPortraitSalon:
            SoundManager().PlayMusic(kPortraitTrack, 0, 1);
            shows->RunPortraitSalon(ClearedHeroFlags());
            return true;
        case kEventGallery:
            shows->RunEventGallery(ClearedHeroFlags());
            return true;
        case kExtraHall:
            shows->RunExtraHall();
            return true;
        default:
            return true;
    }
}

// Resets the hero, the fair flag, the save counter, the world and the event engine. The world has
// to come before the fleet step at the end, which looks up the hero's fleet in the new tables. The
// treasure gallery calls this too, so any game held in memory is replaced.
void CNv7Game::StartFromSeed(const SGameSeed& seed) {
    fair_ = seed.flag;
    hero_ = seed.hero;
    saveCounter_ = 0;
    GetWorld().NewGame(seed);
    GetEventEngine().NewGame(seed);
    if (hero_ == kHeroAtSea) {
        // This hero's story begins at sea.
        if (const CFleet* fleet = GetHeroFleet())
            GetFleetTable().SetOceanSlot(0, fleet->GetIndex(), kSideOwn);
        GetFleetTable().GetPlayerFleetData().ClearDepartureTick();
    }
}

// Runs one scene after another until something changes the state from Playing, then deals with the
// state it finds. A load request or a quit matches neither branch and is left for Run.
void CNv7Game::PlayLoop(int firstRun) {
    SetEventEngine(&GetEventEngine());
    while (GetGameState() == GameState::Playing) {
        if (firstRun) RunFirstTick();
        RunScene(firstRun);
        // The switch waits until RunScene has returned, so a scene that asks for another one is
        // not replaced while it is still running.
        if (HasPendingScene()) SwitchScene();
        firstRun = 0;
    }
    // Sound and smoke left over from the last scene are stopped before the ending or the title
    // takes the screen.
    SoundManager().StopMusic(0);
    SoundManager().StopAllEffects();
    ScreenEffect().GetSmokeManager().Clear();

    const auto backToTitle = [] {
        // A quit during the closing screens must survive, or Run would show the title again.
        if (!IsQuitting()) SetGameState(GameState::Title);
    };
    if (GetGameState() == GameState::GameOver) {
        if (gameOverSpeech_) ShowGameOverSpeech();
        // Cleared so that the speech does not carry over to a later game over.
        gameOverSpeech_ = 0;
        ShowGameOver();
        backToTitle();
    } else if (GetGameState() == GameState::StoryComplete) {
        if (g_endingRunner != nullptr)
            g_endingRunner();
        else
            PlayEnding(hero_, 1);
        backToTitle();
        // Not tied to the quit check: closing the program during the ending still records the
        // clear.
        FinishStory();
    }
}

void CNv7Game::ShowGameOverSpeech() {
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    // A missing force record gives an empty name instead of a null access.
    const std::string forceName = force != nullptr ? force->GetName() : std::string();
    const std::string playerName = GetPersonTable().GetPlayerPerson().GetFullName();
    Presenter& presenter = GetPresenter();
    const MessageArg args[] = {forceName, playerName};
    // The first message takes the force name and then the player name, in that order; the three
    // that follow take no arguments.
    presenter.ShowMessageId(kGameOverIntroMessage, args);
    for (const int message : kGameOverMessages)
        presenter.ShowMessageId(message, {});
}

void CNv7Game::FinishStory() {
    // Runs before the hero check, so the collection is updated and written below even for a hero
    // number out of range.
    UpdateCollectionRecord();
    SSystemData& system = GetSystemData();
    if (hero_ >= 0 && hero_ < edition::kHeroCount) {
        const unsigned bit = 1u << hero_;
        const bool firstClear = (system.ClearedHeroes() & bit) == 0;
        // Both conditions are read before either mark is set, so the first cannot hide the second.
        // A hero's first clear, if fair, earns 4 + 4 = 8 points. A plain clear earns 4, a later
        // fair one the other 4, and further clears nothing.
        const bool firstFairClear = fair_ != 0 && (system.FairClearedHeroes() & bit) == 0;
        if (firstFairClear) {
            system.AddPortraitPoints(kClearPoints);
            system.SetHeroCleared(hero_, true);
        }
        if (firstClear) {
            system.AddPortraitPoints(kClearPoints);
            system.SetHeroCleared(hero_, false);
            system.UnlockHeroPortraits(hero_);
        }
    }
    WriteSystemData();
}

// Run calls this at the end of each pass, even when the title led to no play, so both steps must
// cope with nothing having been started.
void CNv7Game::EndPlay() {
    GetEventEngine().EndPlay();
    DeleteScenes();
}

}  // namespace nv7
