/*
 * Decides which scripted events happen on an occasion and runs their scripts. RunEvents stores the
 * occasion and place, then WalkTriggers tests the records of the occasion's group in order, runs
 * the script that each result selects and writes the outcome into the record's state word. The
 * event screen opens with the first script and closes after the walk. Scripts can change the
 * place, which RunEvents returns to its caller. Flags, counters and state words are what a save
 * carries, while the records themselves come from the hero's event file.
 */
#include "game/events/event.h"

#include "edition/edition.h"
#include "game/events/event_condition.h"
#include "game/events/event_numbers.h"
#include "game/events/event_script.h"
#include "ui/display/display_manager.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/person/item_links.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/save/save_data_file.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Music the event screen leaves as it is when it restores the scene's track: silence (27) and,
// when it closes, the track of the opening (25).
constexpr int kSilenceTrack = 27;
constexpr int kOpeningTrack = 25;

bool IsPlaying() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

// Town visits of entry modes 9-11 keep their own music.
bool IsTownModeKeepingMusic(const SSceneDesc& place) {
    return place.kind == SceneKind::Town && place.p2 >= 9 && place.p2 <= 11;
}

// The items set event flags when things happen (a product first stored).
class CEventItemLinks : public CItemLinks {
public:
    void SetEventFlag(int flag) override { TheEvent().GetFlagSet().Set(flag, true); }
};

// Null means that TheEvent serves; a bound engine stays the property of whoever bound it.
EventEngine* g_boundEngine = nullptr;

}  // namespace

// ---- the engine and its binding ----

CEvent& TheEvent() {
    // Never deleted, so its destructor doesn't run at program exit, when other static objects may
    // already be gone.
    static CEvent* event = new CEvent();
    return *event;
}

EventEngine& GetEventEngine() {
    return g_boundEngine != nullptr ? *g_boundEngine : TheEvent();
}

// Returns the engine bound before, null if none, so that a caller can put it back later.
EventEngine* BindEventEngine(EventEngine* engine) {
    EventEngine* previous = g_boundEngine;
    g_boundEngine = engine;
    return previous;
}

SEventOccasion PlaceOccasion(const SSceneDesc& place) {
    if (place.kind == SceneKind::Town) return SEventOccasion::InTown(place.p1);
    if (place.kind != SceneKind::Ocean) return {};
    // At sea, the last port of the hero's fleet stands in for the town.
    return SEventOccasion::AtSea(HeroFleetLastPort());
}

void BindEventEngineToWorld() {
    // Takes the set returned by the first call, changes one member and binds it again, so the
    // other members keep their values. The town hooks below are handled the same way.
    WorldServices services = BindWorldServices({});
    services.savedAfterWorld = &TheEvent();
    BindWorldServices(services);
    static CEventItemLinks links;
    BindItemLinks(&links);
    STownHooks hooks = SetTownHooks({});
    hooks.eventWalkRunning = [] { return TheEvent().IsRunning(); };
    SetTownHooks(hooks);
}

// ---- CEvent ----

CEvent::CEvent() = default;
CEvent::~CEvent() = default;

std::string CEvent::GetName() const {
    return "事件";
}

void CEvent::NewGame(const SGameSeed& seed) {
    m_running = false;
    m_screen.Release();
    m_buffer.Free();
    Open(seed.hero);
}

void CEvent::EndPlay() {
    m_buffer.Free();
    CloseImage();
    m_running = false;
    m_screen.Release();
}

bool CEvent::Save(CSaveDataFile& file) {
    return Transfer(file);
}

bool CEvent::Load(CSaveDataFile& file) {
    return Transfer(file);
}

// One routine for both directions, so reading and writing can't drift apart. Its order is the
// save's layout: flag words, counters, then one state word per record. Values pass through a local
// and are set again afterwards, which changes nothing when writing. Damage is reported through the
// file, not through the result.
bool CEvent::Transfer(CSaveDataFile& file) {
    SEventFlags& flags = GetFlagSet();
    for (int i = 0; i < SEventFlags::kWords; ++i)
        file.Transfer(flags.Word(i));
    for (int i = 0; i < kCounters; ++i) {
        std::uint16_t counter = GetCounter(i);
        file.Transfer(counter);
        SetCounter(i, counter);
    }
    for (int n = 0; n < RecordCount(); ++n) {
        std::uint32_t word = GetStateWord(n);
        file.Transfer(word);
        if (!file.IsReading()) continue;
        // Checks both script numbers held in the word. Zero and the game-over number are valid
        // without an index entry; any other must lie inside the index.
        for (const int id : {static_cast<int>(word & trigger_state::kFalseScript),
                             static_cast<int>((word >> trigger_state::kTrueScriptShift) &
                                              trigger_state::kFalseScript)}) {
            if (id != 0 && id != kGameOverScript && id >= GetScriptIndexCount()) file.MarkDamaged();
        }
        SetStateWord(n, word);
    }
    return true;
}

void CEvent::LoadState(CSaveDataFile& file) {
    // A save belongs to the hero of its header: his event file holds the records it saved.
    const int hero = static_cast<int>(file.HeaderInfo().hero);
    // The right hero's records must be open before reading, because RecordCount decides how many
    // state words Transfer takes from the file.
    if (!IsLoaded() || GetHero() != hero) NewGame(SGameSeed(hero));
    Load(file);
}

std::function<void()> CEvent::KeepForRestore() {
    // Copies only the CEventData part of the object. The returned function writes that copy back
    // through this, so it must not outlive the engine.
    CEventData kept = *this;
    return [this, kept] { static_cast<CEventData&>(*this) = kept; };
}

// Outside the playing state nothing runs and the place comes back as it was given. The occasion is
// cleared last because CloseEventScreen still reads its group to decide about the music.
SSceneDesc CEvent::RunEvents(const SEventOccasion& occasion, const SSceneDesc& place) {
    m_place = place;
    if (IsPlaying()) {
        m_occasion = occasion;
        m_running = true;
        WalkTriggers();
        CloseEventScreen();
        m_running = false;
        m_occasion = SEventOccasion{};
    }
    return m_place;
}

SSceneDesc CEvent::RunEventsHere(const SEventOccasion& occasion) {
    return RunEvents(occasion, GetGameContext().CurrentSceneDesc());
}

// Each record has a script for when it fires and one for when it doesn't; either may be 0 for
// none. The loop tests the game state again before each record, so a script that ends the game
// also ends the walk.
void CEvent::WalkTriggers() {
    const SCalendar calendar(GetWorld().GetTickCount());
    m_stopWalk = false;
    const int group = m_occasion.group;
    if (group < 0 || group >= kEventGroups) return;
    bool scriptRan = false;
    const int first = GroupFirst(group);
    for (int n = first; n < first + GroupCount(group) && IsPlaying(); ++n) {
        std::uint32_t state = GetStateWord(n);
        STriggerRecord record;
        // A disabled or unreadable record is passed over whole: it runs neither script and its
        // state stays as it is.
        if ((state & trigger_state::kDisabled) || !GetTriggerRecord(n, record)) continue;
        const bool evaluated = EvaluateTrigger(record, calendar);
        // A latched record whose tests still hold doesn't fire again and takes its other script.
        // The latch is released once the tests fail, which lets the record fire the next time they
        // hold.
        const bool fired = evaluated && !(state & trigger_state::kLatched);
        if (!evaluated) {
            state &= ~trigger_state::kLatched;
            SetStateWord(n, state);
        }
        const int script =
            static_cast<int>((fired ? state >> trigger_state::kTrueScriptShift : state) &
                             trigger_state::kFalseScript);
        if (script != 0) {
            // Tells the screen whether an earlier script of this walk has used it and left things
            // to reset.
            OpenEventScreen(scriptRan);
            scriptRan = true;
            m_place.eventFlag = 1;
            RunScript(script, n, fired);
        }
        if (fired) {
            // The script may have rewritten the record's scripts.
            state = GetStateWord(n) | trigger_state::kHappened;
            // A once-only record is disabled after firing, and a rising-edge one is latched until
            // its tests have failed.
            if (record.word1 & trigger_test::kOnce) state |= trigger_state::kDisabled;
            if (record.word1 & trigger_test::kRisingEdge) state |= trigger_state::kLatched;
            SetStateWord(n, state);
        }
        // Looked at only after the state word is written, so the record that stopped the walk
        // still counts as happened.
        if (m_stopWalk) break;
    }
}

// Every test must hold. A test whose offset is 0 is absent and passes.
bool CEvent::EvaluateTrigger(const STriggerRecord& record, const SCalendar& calendar) const {
    return MatchesOccasion(record) && OutcomeListsHold(record) && DateHolds(record, calendar) &&
           BattleOutcomeHolds(record) && TownSetHolds(record) && FlagTestsHold(record) &&
           (record.conditions == 0 || CheckConditionRefs(*this, record.conditions, record.end));
}

// The group decides which occasion field is compared with the record's value. In the default case
// selector 0 names a town, with 255 for any, 1 compares the town's culture and the remaining one
// its sea area. A town visit must match its entry mode first.
bool CEvent::MatchesOccasion(const STriggerRecord& record) const {
    const int value = trigger_test::MatchValue(record.word1);
    const int selector = trigger_test::Selector(record.word1);
    const SEventOccasion& o = m_occasion;
    switch (record.group) {
        case kGroupItemFound:
        case kGroupNearTown:
            return o.p1 == value;
        case kGroupBattleStart:
        case kGroupBattleEnd:
        case kGroupFleetMet:
            if (selector == 0) return o.p3 == value;
            if (selector == 1) return o.p4 == value;
            if (selector == 2) return o.p5 == value;
            return true;
        case kGroupTownVisit:
            if (o.p2 != trigger_test::EntryMode(record.word1)) return false;
            [[fallthrough]];
        default: {
            if (selector == 0) return value == 255 || value == o.p1;
            if (selector == 3) return true;  // the town set, tested with it
            const CTown* town = GetTownTable().GetTownRecord(o.p1);
            if (town == nullptr) return false;
            return selector == 1 ? town->GetCultureIndex() == value
                                 : town->GetSeaAreaIndex() == value;
        }
    }
}

bool CEvent::OutcomeListsHold(const STriggerRecord& record) const {
    if (record.outcomes == 0) return true;
    const auto file = Image();
    // The high byte counts the records that must have happened, the low byte those that must not.
    // For 0x0201 two required numbers follow at offsets 2 and 4 and one forbidden number at 6.
    const std::uint16_t counts = ReadU16At(file, record.outcomes);
    const int mustHave = counts >> 8;
    const int mustNot = counts & 0xff;
    std::uint32_t p = record.outcomes + 2;
    for (int i = 0; i < mustHave; ++i, p += 2) {
        if (!HasHappened(ReadU16At(file, p))) return false;
    }
    for (int i = 0; i < mustNot; ++i, p += 2) {
        if (HasHappened(ReadU16At(file, p))) return false;
    }
    return true;
}

// Year, month, day and tick are compared each on its own, not as one date. Mode 1 wants them
// equal, mode 2 wants none past the wanted value and mode 3 none before it.
bool CEvent::DateHolds(const STriggerRecord& record, const SCalendar& calendar) const {
    const int mode = trigger_test::DateMode(record.word1);
    if (mode == 0) return true;
    const std::uint32_t date = ReadU32At(Image(), record.date);
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    int month = static_cast<int>((date >> 16) & 0xff);
    int day = static_cast<int>((date >> 8) & 0xff);
    // Month 12 and day 31 stand for the player's birthday, and 255 leaves a field open: 0x050C1FFF
    // means year 5, on the birthday, at any tick.
    if (month == 12) month = player.GetBirthMonth();
    if (day == 31) day = player.GetBirthDay();
    const int wanted[4] = {static_cast<int>(date >> 24), month, day, static_cast<int>(date & 0xff)};
    const int now[4] = {calendar.year, calendar.month, calendar.day, calendar.tick};
    for (int i = 0; i < 4; ++i) {
        constexpr int kAny = 255;
        if (wanted[i] == kAny || now[i] == kAny) continue;
        if (mode == 1 && wanted[i] != now[i]) return false;
        if (mode == 2 && wanted[i] < now[i]) return false;
        if (mode == 3 && wanted[i] > now[i]) return false;
    }
    return true;
}

bool CEvent::BattleOutcomeHolds(const STriggerRecord& record) const {
    if (record.battle == 0) return true;
    // Bit 31 allows outcome 0, bit 30 outcome 1 ...; no bit allows any.
    const std::uint32_t mask = ReadU32At(Image(), record.battle) & 0xf0000000u;
    if (mask == 0) return true;
    const int outcome = m_occasion.p2;
    // A mask of 0x50000000 has bits 30 and 28 set and so allows outcomes 1 and 3.
    return outcome >= 0 && outcome <= 3 && (mask & (0x80000000u >> outcome)) != 0;
}

bool CEvent::TownSetHolds(const STriggerRecord& record) const {
    if (record.townSet == 0) return true;
    const int town = m_occasion.p1;
    const int words = kEditionEventLayout.townSetWords;
    if (town < 0 || town >= 32 * words) return false;
    // The words are stored highest first. With four words, town 40 is bit 8 of the word at offset
    // 8.
    const std::uint32_t word = ReadU32At(Image(), record.townSet + 4u * (words - 1 - town / 32));
    return (word & (1u << (town % 32))) != 0;
}

bool CEvent::FlagTestsHold(const STriggerRecord& record) const {
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t at = record.flagTests[static_cast<std::size_t>(i)];
        if (at == 0) continue;
        // Each of the four offsets leads to a mask of flags, and its position in the array decides
        // how the mask is tested.
        const SEventFlags mask = SEventFlags::FromFlagWord(ReadU32At(Image(), at));
        const SEventFlags set = GetFlagSet().And(mask);
        const bool holds = i == 0   ? set.Equals(mask)    // all set
                           : i == 1 ? !set.IsEmpty()      // any set
                           : i == 2 ? set.IsEmpty()       // none set
                                    : !set.Equals(mask);  // not all set
        if (!holds) return false;
    }
    return true;
}

void CEvent::RunScript(int id, int record, bool outcome) {
    if (id == 0) return;
    if (id == kGameOverScript) {
        GetGameContext().SetGameState(GameState::GameOver);
        GetGameContext().SetGameOverSpeech(true);
        return;
    }
    // Each entry of the index runs one script; bit 15 goes on with the next entry, and the chain
    // stops at the end of the index.
    for (int entry = id; IsPlaying(); ++entry) {
        const int value = GetScriptIndexEntry(entry);
        // No entry at this index: the chain has run past the end.
        if (value < 0) return;
        RunIndexedScript(value, record, outcome);
        // Bit 14 asks for a frame to be displayed once this script has run.
        if (value & 0x4000) GetDisplay().DisplayFrame();
        if (!(value & 0x8000)) return;
    }
}

// The low 12 bits are the script number and bits 12 and 13 its source. 0x9005 is script 5 from the
// open event file, with bit 15 telling RunScript to go on; source 2 loads the script into
// m_buffer, and other sources run nothing.
void CEvent::RunIndexedScript(int entry, int record, bool outcome) {
    const int n = entry & 0xfff;
    const int source = (entry >> 12) & 3;
    std::span<const std::uint8_t> script;
    if (source == 1) {
        if (!GetScript(n, script)) return;
    } else if (source == 2) {
        if (!m_buffer.Load(GetHero(), n)) return;
        script = m_buffer.Commands();
    } else {
        return;
    }
    RunScriptCommands(*this, script, record, outcome);
}

void CEvent::OpenEventScreen(bool again) {
    SoundManager().StopAllEffects();
    if (!m_screen.IsShown()) {
        // Taken only when the screen first opens, before a script can change the music, so that
        // the scene's own track can be restored later.
        m_rememberedTrack = SoundManager().GetCurrentTrack();
        m_screen.Show();
        return;
    }
    if (!again) return;
    // A later script of the same walk starts clean: stills gone, the scene's track back unless a
    // case below keeps the music, and the background restored.
    ClearStills();
    const int group = m_occasion.group;
    const bool keepMusic = GetGameContext().CurrentSceneDesc().kind == SceneKind::Ocean ||
                           group == kGroupInTown || group == kGroupAtSea ||
                           m_rememberedTrack == kSilenceTrack || IsTownModeKeepingMusic(m_place);
    if (!keepMusic) RestoreTrack();
    m_screen.RestoreBackground();
}

void CEvent::CloseEventScreen() {
    // If no script ran, the screen never opened and there is nothing to restore.
    if (!m_screen.IsShown()) return;
    SoundManager().FadeOutLoopingEffects();
    const int group = m_occasion.group;
    const bool keepMusic = m_rememberedTrack == kSilenceTrack ||
                           m_rememberedTrack == kOpeningTrack || IsTownModeKeepingMusic(m_place) ||
                           group == kGroupBattleStart || group == kGroupFleetMet ||
                           group == kGroupInTown || group == kGroupAtSea;
    if (!keepMusic) RestoreTrack();
    ClearStills();
    GetPresenter().HideCaption();
    m_screen.Hide();
    GetPresenter().ClearMask();
}

void CEvent::RestoreTrack() const {
    SoundManager().PlayMusic(m_rememberedTrack, 0, 1);
}

void CEvent::SetPlace(const SSceneDesc& desc) {
    if (desc.kind == SceneKind::Town) {
        if (m_place.kind != SceneKind::Town || m_place.p2 != desc.p2)
            ShowTownBackground(desc.p1, desc.p2, SEventTransition{0, 0, 4});
        ClearStills();
    }
    // RunEvents returns this place, so a script that sets it sends the caller to another scene.
    // The flag is set again because the new description may arrive without it.
    m_place = desc;
    m_place.eventFlag = 1;
}

}  // namespace nv7
