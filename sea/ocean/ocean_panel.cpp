// The ocean panel's commands and input: the buttons' commands, the steering and sail keys, the
// pause, the sail and mode buttons, the buttons' tips, and what the battle and the voyage show
// on the panel.

#include "sea/ocean/ocean_panel.h"

#include <initializer_list>
#include <span>
#include <string>

#include "edition/edition.h"
#include "sea/ocean/discover_title.h"
#include "sea/ocean/ocean_discovery.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/ocean/ocean_voyage.h"
#include "sea/ocean/ship_steering.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/sea_world.h"
#include "ui/sprites/balloon.h"
#include "ui/views/input_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/routes/town_route.h"
#include "world/scene_desc.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kButtonLayer = 101;
constexpr int kSailsFillEffect = 17;
constexpr int kSailTurnDelta = 4;

// A sail button's place among the two, and the step it turns the sails by.
std::size_t SailSide(int command) {
    return command == COceanPanel::kCommandSailsLeft ? 0 : 1;
}
int SailStep(int command) {
    return command == COceanPanel::kCommandSailsLeft ? -kSailTurnDelta : kSailTurnDelta;
}
constexpr int kMostTurnStep = 32;
constexpr int kSailHandlersCabin = 0;
constexpr int kCrewViewLayer = 401;
constexpr int kStopPicture = 27;
constexpr int kShortStopPicture = 28;
constexpr int kSpeedPictures[2] = {29, 30};
constexpr int kSwiftFigurehead = 0;

bool Anchored() {
    return PlayerFleetData().TestFlag(CPlayerFleetData::kStopped) != 0;
}

bool HalfSail() {
    return PlayerFleetData().TestFlag(CPlayerFleetData::kHalfSail) != 0;
}

}  // namespace

COceanPanel::COceanPanel(const SVoyageBinding& binding, COceanVoyage& voyage, COceanBattle& battle,
                         COceanDiscovery& discovery)
    : m_binding(binding), m_voyage(voyage), m_battle(battle), m_discovery(discovery) {}

// Defined here, where SOceanScreen is a complete type: the header just declares it, and destroying
// the unique_ptr needs the full definition.
COceanPanel::~COceanPanel() = default;

// ---- the panel's part of the sink ----

void COceanPanelSink::SetSpeed(int speed) {
    if (SOceanScreen* screen = panel_.GetScreen(); screen && screen->speedBar)
        screen->speedBar->SetSpeed(speed);
}

int COceanPanelSink::GetMaxSpeed() const {
    SOceanScreen* screen = panel_.GetScreen();
    return screen && screen->speedBar ? screen->speedBar->GetMaxSpeed() : 0;
}

void COceanPanelSink::ShowCourse(int heading) {
    if (SOceanScreen* screen = panel_.GetScreen(); screen && screen->wheel)
        screen->wheel->SetCourse(heading);
}

void COceanPanelSink::InvalidateShipState() {
    if (SOceanScreen* screen = panel_.GetScreen(); screen && screen->shipState)
        screen->shipState->Invalidate();
}

void COceanPanelSink::RunDiscoveryCard(int area) {
    RunDiscoverTitleView(area);
}

// ---- the screen's views ----

CView* COceanPanel::GetDefaultChild() const {
    return m_screen ? m_screen->Button(kCommandSystem) : nullptr;
}

CView* COceanPanel::GetShortcutView(int n) const {
    if (!m_screen || n < kCommandRouteMap || n > kCommandSystem) return nullptr;
    return m_screen->Button(n);
}

bool COceanPanel::HasModeButtons() const {
    // The stop button, made first and kept in slot 0 in both layouts, stands for the whole set.
    // ProcessInput, OnWheel and StopAutoMove go by this answer to tell auto-move and patrol from
    // sailing by hand.
    return m_screen && m_screen->modeButtons[0];
}

// m_screen is used untested here, so callers check it first.
void COceanPanel::ShowButtons(std::initializer_list<int> commands, bool shown) {
    for (const int command : commands) {
        CSurfaceSpriteButton* button = m_screen->Button(command);
        if (button == nullptr) continue;
        if (shown)
            button->ActivateView();
        else
            button->DeactivateView();
    }
}

void COceanPanel::ShowToggleFaces(int command, bool second) {
    if (!m_screen) return;
    // The table starts at the attack command: anchor 9 uses entry 2 and half sail 10 entry 3. A
    // command below kCommandAttack would wrap to a huge index, so none may be passed. In an entry,
    // pictures 0 and 1 are the first face and 2 and 3 the second; without picture 2 the button has
    // nothing to switch to.
    const auto i = static_cast<std::size_t>(command - kCommandAttack);
    auto& faces = m_screen->togglePictures[i];
    CSurfaceSpriteButton* button = m_screen->Button(command);
    if (button == nullptr || !faces[2]) return;
    button->SetPictures(second ? faces[2].get() : faces[0].get(),
                        second ? faces[3].get() : faces[1].get());
    button->Redraw();
}

// ---- commands ----

void COceanPanel::OnCommand(int id) {
    // Commands 7 to 12 resume a paused voyage before they act; the command bar and the sail
    // buttons, 0 to 6, leave the pause as it is.
    if (id >= kCommandAttack && m_voyage.IsPaused()) ShowPause(false);
    COceanScreens* screens = GetOceanScreens();
    switch (id) {
        case kCommandRouteMap:
            if (screens) screens->RunSeaAreaMap();
            break;
        case kCommandDeck:
            if (screens) screens->RunDeckPersonnelView();
            // The sail buttons depend on a free sail handler's slot, which may differ after the
            // deck view, so they are worked out again.
            UpdateSailButtons();
            break;
        case kCommandInformation:
            if (screens) screens->RunInformationMenu();
            break;
        case kCommandCrew:
            GetUpCalls().RunCrewView(0, kCrewViewLayer);
            break;
        case kCommandSystem:
            if (screens) screens->RunSystemMenu(1);
            break;
        case kCommandSailsLeft:
        case kCommandSailsRight:
            TurnSailsByClick(id);
            break;
        case kCommandAttack:
            if (screens) screens->CommandAttack(m_battle);
            break;
        case kCommandSearch:
            m_discovery.SearchCommand();
            break;
        case kCommandAnchor:
            ToggleAnchor();
            break;
        case kCommandHalfSail:
            ToggleHalfSail();
            break;
        case kCommandStop:
            EndModeSailing();
            break;
        case kCommandDoubleSpeed:
            m_voyage.SetFlag(COceanVoyage::kFlagDoubleSpeed,
                             (m_voyage.GetFlags() & COceanVoyage::kFlagDoubleSpeed) == 0);
            ShowSpeedFace();
            break;
        default:
            break;
    }
}

void COceanPanel::ToggleAnchor() {
    const bool anchored = PlayerFleetData().ToggleFlag(CPlayerFleetData::kStopped) != 0;
    ShowToggleFaces(kCommandAnchor, anchored);
    if (m_screen && m_screen->wheel) m_screen->wheel->SetAnchored(anchored);
}

void COceanPanel::ToggleHalfSail() {
    const bool half = PlayerFleetData().ToggleFlag(CPlayerFleetData::kHalfSail) != 0;
    ShowToggleFaces(kCommandHalfSail, half);
    // The sound goes with the sails being fully set again, outside battle; the sail buttons are
    // brought up to date in either case, as half sail is one of their conditions.
    if (!half && !CurrentPlace().IsBattle()) GetPresenter().PlayEffect(kSailsFillEffect, 2, 1);
    UpdateSailButtons();
}

void COceanPanel::EndModeSailing() {
    if (CurrentPlace().IsBattle() || CurrentPlace().p2 == 0) return;
    if (m_binding.view) m_binding.view->InvalidateWeather();
    // The mode's name is picked from p2, where 1 is auto-move and any other nonzero value counts
    // as patrol, before EndBattle is called for that mode.
    const char* mode = CurrentPlace().p2 == 1 ? "自動移動" : "警戒";
    CrewSays(m_binding.view, kPostFirstMate,
             edition::kIsBase ? LineOf(2123, 2127) : LineOf(669, 673), {std::string(mode)});
    m_battle.EndBattle(COceanBattle::kBattleNone);
}

void COceanPanel::ShowSpeedFace() {
    // Slot 2 is filled last, so its presence means that slot 1 is there too. Both lie on the same
    // rectangle, so one is hidden before the other is shown; slot 2 stands for double speed.
    if (!m_screen || !m_screen->modeButtons[2]) return;
    const bool fast = (m_voyage.GetFlags() & COceanVoyage::kFlagDoubleSpeed) != 0;
    m_screen->modeButtons[fast ? 1 : 2]->DeactivateView();
    m_screen->modeButtons[fast ? 2 : 1]->ActivateView();
}

// The argument works as a switch back: 0 puts the mode buttons up and takes the sailing controls
// away, nonzero does the reverse.
void COceanPanel::SetAutoMoveButtons(int off) {
    if (!m_screen) return;
    SOceanScreen& s = *m_screen;
    if (off == 0) {
        struct SModeButton {
            int command;
            int picture;
            SRect rect;
        };
        const bool swift = HeroFleetCarries(kSwiftFigurehead);
        const SModeButton plain[] = {{kCommandStop, kStopPicture, {500, 434, 636, 462}}};
        // When kSwiftFigurehead is carried, the 136-pixel stop button gives way to a 68-pixel one,
        // and the two speed faces share the other half. Their order fixes the slots: 0 stop, 1
        // normal speed, 2 double speed, as ShowSpeedFace expects.
        const SModeButton withSpeed[] = {
            {kCommandStop, kShortStopPicture, {500, 434, 568, 462}},
            {kCommandDoubleSpeed, kSpeedPictures[0], {568, 434, 636, 462}},
            {kCommandDoubleSpeed, kSpeedPictures[1], {568, 434, 636, 462}}};
        const std::span<const SModeButton> wanted =
            swift ? std::span<const SModeButton>(withSpeed) : std::span<const SModeButton>(plain);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            auto button = std::make_unique<CStandardGraphicalButton>();
            if (!button->Create(kButtonLayer, wanted[i].rect, wanted[i].command, m_sceneView,
                                kPanelPack, wanted[i].picture, wanted[i].picture, 0, true))
                break;
            // The second speed face waits until double speed is on.
            if (i != 2) button->ActivateView();
            s.modeButtons[i] = std::move(button);
        }
    }
    for (int command : {kCommandSailsLeft, kCommandSailsRight}) {
        // The sail buttons are disabled here rather than hidden, since UpdateSailButtons decides
        // whether they are shown.
        if (CSurfaceSpriteButton* button = s.Button(command)) button->SetEnabled(off != 0);
    }
    ShowButtons({kCommandAttack, kCommandSearch, kCommandAnchor, kCommandHalfSail}, off != 0);
    if (off != 0) {
        for (auto& button : s.modeButtons)
            button.reset();
        // The button that could switch double speed off is gone, so the speed must not outlive it.
        m_voyage.SetFlag(COceanVoyage::kFlagDoubleSpeed, false);
    }
}

void COceanPanel::UpdateSailButtons() {
    if (!m_screen) return;
    const bool autoMove = !CurrentPlace().IsBattle() && CurrentPlace().p2 == 1;
    const bool hidden = autoMove || (HalfSail() && PlayerFleetData().FindFreeSlotOfCabinKind(
                                                       kSailHandlersCabin) == kNoPostSlot);
    // The flag and the buttons take the same value, so either the player or the voyage trims the
    // sails. At full sail outside auto-move the buttons are shown, and the cabin slots are not
    // even searched.
    m_voyage.SetFlag(COceanVoyage::kFlagAutoTrim, hidden);
    ShowButtons({kCommandSailsLeft, kCommandSailsRight}, !hidden);
}

// A held button turns the sails by 4 at each call, and the flag remembers it for the release: held
// over three calls gives 12, and TurnSailsByClick then adds nothing. The release's command has to
// come before the next call here, which finds the button up and clears the flag.
void COceanPanel::TurnSailsByHeldButtons() {
    if (!m_screen) return;
    for (const int command : {kCommandSailsLeft, kCommandSailsRight}) {
        CSurfaceSpriteButton* button = m_screen->Button(command);
        const bool held = button != nullptr && button->IsShown() && button->IsPressed();
        m_sailsTurnedByHold[SailSide(command)] = held;
        if (held) m_voyage.TurnSails(SailStep(command));
    }
}

void COceanPanel::TurnSailsByClick(int command) {
    // A press that was over before any frame saw it held still turns the sails its step.
    bool& turned = m_sailsTurnedByHold[SailSide(command)];
    if (!turned) m_voyage.TurnSails(SailStep(command));
    turned = false;
}

// The anchor and half-sail texts name what a click would do, not the present state, so the table
// is built anew at each call: an anchored ship gets 航行. The attack button has no tip in battle.
// The first hovered button found ends the search.
void COceanPanel::ShowButtonTip() {
    if (!m_screen) return;
    const bool sailing = !CurrentPlace().IsBattle();
    const struct {
        int command;
        const char* tip;
    } tips[] = {
        {kCommandSailsLeft, "帆向左"},
        {kCommandSailsRight, "帆向右"},
        {kCommandAttack, sailing ? "開始戰鬥。" : nullptr},
        {kCommandSearch, "探索"},
        {kCommandAnchor, Anchored() ? "航行" : "停泊"},
        {kCommandHalfSail, HalfSail() ? "全開" : "半開"},
    };
    for (const auto& entry : tips) {
        CSurfaceSpriteButton* button = m_screen->Button(entry.command);
        if (entry.tip == nullptr || button == nullptr || !button->IsShown() || !button->IsHovered())
            continue;
        const SRect rect = button->GetScreenRect();
        ShowTipBalloon(entry.tip, {rect.left, rect.top}, 0, 0, static_cast<std::uint32_t>(-4),
                       nullptr);
        return;
    }
}

// ---- input ----

void COceanPanel::ProcessInput(std::uint32_t buttons) {
    if (HasModeButtons()) return;
    if ((buttons & kSteeringKeys) != 0) {
        const CMobileShip* flagship = GetPresentFlagshipUnit();
        const int target =
            SteeringTarget(buttons, flagship ? flagship->heading : m_voyage.GetCourseHeading());
        if (!Anchored()) {
            m_voyage.TurnCourseTowards(target, m_turnStep);
            // The step doubles while steering is held, 1, 2, 4, 8, 16, 32, then stays at 32; a
            // call without steering keys sets it back to 1. At anchor neither the course nor the
            // step changes here, though the sail keys below are still read.
            if (m_turnStep < kMostTurnStep) m_turnStep *= 2;
            if (m_screen && m_screen->wheel)
                m_screen->wheel->SetCourse(m_voyage.GetCourseHeading());
        }
    } else {
        m_turnStep = 1;
    }
    if ((buttons & InputButtons::kLeftKey) != 0) m_voyage.TurnSails(-kSailTurnDelta);
    if ((buttons & InputButtons::kRightKey) != 0) m_voyage.TurnSails(kSailTurnDelta);
}

void COceanPanel::OnWheel(int delta) {
    if (!HasModeButtons()) m_voyage.TurnSails(static_cast<std::int8_t>(delta));
}

void COceanPanel::ShowPause(bool on) {
    m_voyage.SetPaused(on);
    if (m_screen && m_screen->pause) m_screen->pause->SetPaused(on);
}

void COceanPanel::OnCancel() {
    ShowPause(!m_voyage.IsPaused());
    // Waits for the input to be let go, so that one press does not switch the pause back at once.
    WaitInputRelease();
}

void COceanPanel::OnMapObjectClicked(int unitIndex) {
    const CMobileShip* unit = GetMobileShipTable().GetMobileShip(unitIndex);
    if (unit == nullptr || !unit->IsShipPresent()) return;
    if (CurrentPlace().IsBattle()) {
        // A unit not in action is passed over; ChooseInfoUnit would replace it at the next refresh
        // anyway.
        if (unit->IsInAction() && m_screen && m_screen->frameInfo)
            m_screen->frameInfo->ShowUnit(unitIndex);
        return;
    }
    const CFleet* fleet = GetFleetTable().GetFleetRecord(unit->GetFleetIndex());
    const CForce* force = fleet != nullptr ? fleet->GetForce() : nullptr;
    // A force whose leader has familiarity 0 gives no information. A force found implies a fleet,
    // so fleet is not null below.
    if (force == nullptr || force->GetLeaderFamiliarity() == 0) return;
    HideTipBalloon();
    if (COceanScreens* screens = GetOceanScreens())
        screens->RunFleetInformationView(fleet->GetIndex());
}

// ---- what the battle shows on the screen ----

void COceanPanel::ShowBattleUnit(int unit) {
    if (m_screen && m_screen->frameInfo) m_screen->frameInfo->ShowUnit(unit);
}

void COceanPanel::ClearBattleUnit(int unit) {
    if (m_screen && m_screen->frameInfo) m_screen->frameInfo->ClearUnit(unit);
}

void COceanPanel::ShowBattleControls(bool battle) {
    // Anchor and half sail are not in this list, so this call leaves them as they are when a
    // battle begins or ends.
    if (m_screen) ShowButtons({kCommandCrew, kCommandAttack, kCommandSearch}, !battle);
}

void COceanPanel::StopAutoMove() {
    // Patrol has the mode buttons too, so both modes pass this test; a call while sailing by hand
    // leaves the navigator and the buttons untouched. Otherwise the navigator goes idle before the
    // sailing controls return, and double speed ends with them.
    if (!HasModeButtons()) return;
    if (CTownNavigator* navigator = PlayerFleetData().GetHeroNavigator()) navigator->SetIdle();
    SetAutoMoveButtons(1);
}

}  // namespace nv7
