/*
 * Draws what the close-combat fights are seen on. The base screen loads a picture that sets its
 * own size and keeps a second one as backdrop; the melee screen copies the backdrop in once, or
 * tiles over the picture, while the duel screen shows a movable window of it. The duel's panels,
 * message strips and damage number are separate sprites above the picture, so they can change
 * without redrawing it. Create has to run before the other calls have anything to draw on.
 */
#include "combat/combat_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "combat/melee_rules.h"
#include "core/message_store.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "ui/figures/person_portrait.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/world.h"

namespace nv7 {

namespace {

// The lowest byte is red, so 0x0000FF is red and 0x00FFFF, red with green, is yellow.
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kYellow = 0x00FFFF;
constexpr ColorRef kRed = 0x0000FF;
constexpr SSize kPanelSize{64, 80};
constexpr int kStripWindowWidth = 176;
constexpr int kStripWindowHeight = 128;
constexpr std::uint32_t kMagentaKey = 0xFF00FF;

void WriteText(CSurface& surface, SPoint pen, const char* text, ColorRef color = kWhite) {
    CSurfaceTextArea area(&surface);
    area.FitToSurface();
    area.SetPen(pen);
    area.SetTextColor(color);
    area.BeginDraw();
    area.LayoutText(text);
    area.EndDraw();
}

std::string ForceName(int force) {
    const CForce* record = GetForceTable().GetForceRecord(force);
    return record != nullptr ? record->GetName() : std::string();
}

// A framed portrait drawn into the surface's rectangle, stretched to it.
void DrawPortrait(CSurface& surface, const CPerson& person, const SRect& dest) {
    std::unique_ptr<CSurface> portrait = CreateFramedPortrait(person);
    if (portrait) surface.CopySurface(portrait.get(), &dest, nullptr);
}

}  // namespace

// --- CCombatScreen ----------------------------------------------------------------------------

CCombatScreen::~CCombatScreen() {
    // The class is named because virtual calls in a destructor reach no derived override; the duel
    // screen therefore frees its own sprites in its own destructor first.
    CCombatScreen::Release();
}

int CCombatScreen::Create(int kind) {
    kind_ = kind;
    LoadCombatPicture(*this, kind == 1 ? kCombatMeleeScreenEntry : kCombatDuelScreenEntry);
    // If the picture did not load, the size is raised to 1 by 1 so that the rectangle is not
    // empty. Create answers 1 even then, so callers test IsCreated.
    const SSize size{std::max(GetWidth(), 1), std::max(GetHeight(), 1)};
    Show({kOrigin.x, kOrigin.y, kOrigin.x + size.cx, kOrigin.y + size.cy}, kCombatScreenLayer);
    backdrop_ = std::make_unique<CSurface>();
    LoadCombatPicture(*backdrop_, kind == 1 ? kCombatDeckEntry : kCombatDuelBackdropEntry);
    return 1;
}

void CCombatScreen::Release() {
    backdrop_.reset();
    Hide();
    CSurface::Release();
}

// --- CCombatCrewScreen ------------------------------------------------------------------------

int CCombatCrewScreen::Create(int commander, bool lineUp) {
    CCombatScreen::Create(1);
    if (!IsCreated()) return 1;
    if (lineUp) {
        CSurface tile;
        if (LoadCombatPicture(tile, kCombatLineUpTileEntry)) {
            const SSize t{tile.GetWidth(), tile.GetHeight()};
            // Five columns by four rows give the twenty line-up slots. The tile's own size sets
            // the spacing: with a tile 80 wide, column 2 runs from 12 + 160 = 172 to 252.
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 5; ++column) {
                    const SRect dest{12 + column * t.cx, 136 + row * t.cy, 12 + (column + 1) * t.cx,
                                     136 + (row + 1) * t.cy};
                    CopySurface(&tile, &dest, nullptr);
                }
        }
    } else if (backdrop_ && backdrop_->IsCreated()) {
        const SRect dest{32, 176, 432, 376};
        CopySurface(backdrop_.get(), &dest, nullptr);
    }
    // A commander of no force leads pirates.
    const CPerson* record = GetPersonTable().GetPersonRecord(commander);
    // A commander without a record is treated like one without a force, so record is not null
    // where the force's name is looked up.
    const bool forceless = record == nullptr || record->GetForce() == edition::kForceNone;
    const std::string enemy = forceless ? std::string("海盜") : ForceName(record->GetForce());
    WriteText(*this, {24, 34}, enemy.c_str());
    WriteText(*this, {312, 34}, ForceName(HeroForceIndex()).c_str());
    Invalidate();
    return 1;
}

// --- CCombatSingleScreen ----------------------------------------------------------------------

CCombatSingleScreen::~CCombatSingleScreen() {
    CCombatSingleScreen::Release();
}

int CCombatSingleScreen::Create(CPerson* first, CPerson* second) {
    first_ = first;
    second_ = second;
    CCombatScreen::Create(0);
    // The offset is reset before the first drawing; 128 is the middle of 0 to 256, so neither side
    // starts with an advantage.
    stripOffset_ = kStripStart;
    DrawStrip();
    if (IsCreated() && first_ != nullptr && second_ != nullptr) {
        WriteText(*this, {28, 146}, GetCombatName(*second_).c_str());
        WriteText(*this, {348, 258}, first_->GetFirstName().c_str());
    }
    firstPanel_ = std::make_unique<CSurfaceSprite>();
    secondPanel_ = std::make_unique<CSurfaceSprite>();
    for (auto* panel : {firstPanel_.get(), secondPanel_.get()}) {
        panel->Create(kPanelSize);
        // The key is converted by the panel itself, after Create, because it has to equal the
        // pixel value DrawStatusPanel fills with.
        panel->SetColorKey(panel->ColorToPixel(kMagentaKey));
    }
    // Sprites are placed on the display, texts and portraits on the picture. With the picture at
    // (16, 32), this panel covers it from (384, 168).
    firstPanel_->Show({400, 200, 400 + kPanelSize.cx, 200 + kPanelSize.cy}, kCombatMarkLayer);
    secondPanel_->Show({80, 200, 80 + kPanelSize.cx, 200 + kPanelSize.cy}, kCombatMarkLayer);
    RefreshPanel(1);
    RefreshPanel(0);
    firstStrip_ = std::make_unique<CCombatMesSprite>();
    firstStrip_->Create({32, 336}, true);
    secondStrip_ = std::make_unique<CCombatMesSprite>();
    secondStrip_->Create({128, 64}, false);
    damage_ = std::make_unique<CDamageAnimeSprite>();
    damage_->Create();
    if (IsCreated() && first_ != nullptr && second_ != nullptr) {
        DrawPortrait(*this, *first_, {368, 288, 448, 384});
        DrawPortrait(*this, *second_, {16, 32, 96, 128});
    }
    Invalidate();
    return 1;
}

// Every pointer is tested because this can run before Create and again from the destructor. The
// duel's sprites go before the picture they lie on.
void CCombatSingleScreen::Release() {
    for (auto* panel : {firstPanel_.get(), secondPanel_.get()})
        if (panel != nullptr) {
            panel->Hide();
            panel->CSurface::Release();
        }
    firstPanel_.reset();
    secondPanel_.reset();
    firstStrip_.reset();
    secondStrip_.reset();
    damage_.reset();
    CCombatScreen::Release();
}

void CCombatSingleScreen::RefreshPanel(int side) {
    CSurfaceSprite* panel = side == 1 ? firstPanel_.get() : secondPanel_.get();
    const CPerson* person = side == 1 ? first_ : second_;
    if (panel == nullptr || person == nullptr) return;
    DrawStatusPanel(*panel, *person);
    panel->Invalidate();
}

int CCombatSingleScreen::SetStripOffset(int offset) {
    // Judged on the offset asked for, before clamping: a move from 4 to 0 is drawn at 0 but
    // answers 0, which tells the caller the edge is reached.
    const int inside = offset > 0 && offset < kStripEnd ? 1 : 0;
    stripOffset_ = std::clamp(offset, 0, kStripEnd);
    DrawStrip();
    return inside;
}

void CCombatSingleScreen::DrawStrip() {
    if (!IsCreated() || !backdrop_ || !backdrop_->IsCreated()) return;
    // At the largest offset, 256, the window's right edge is at 256 + 176 = 432, so the backdrop
    // has to be at least that wide.
    const SRect source{stripOffset_, 0, stripOffset_ + kStripWindowWidth, kStripWindowHeight};
    const SRect dest{144, 144, 144 + kStripWindowWidth, 144 + kStripWindowHeight};
    CopySurface(backdrop_.get(), &dest, &source);
    Invalidate();
}

void CCombatSingleScreen::ShowMessage(int side, const char* text, int frames) {
    if (CCombatMesSprite* strip = GetStrip(side)) strip->Show(text, frames);
}

void CCombatSingleScreen::ShowDamage(bool firstStruck, int value) {
    if (damage_) damage_->Show(firstStruck, value);
}

void DrawStatusPanel(CSurface& panel, const CPerson& person) {
    if (!panel.IsCreated()) return;
    // Wipes the old figures; what stays in the key colour lets the picture show through.
    panel.FillRect(nullptr, panel.ColorToPixel(kMagentaKey));
    const auto number = [](int n) { return RingStrings().Format("%6s", FullWidthNumber(n)); };
    WriteText(panel, {18, 2}, number(person.GetLevel()));
    WriteText(panel, {18, 18}, number(person.GetSkill(5)));
    WriteText(panel, {2, 66}, std::string(person.GetMoodName()).c_str());
    const int life = person.GetLife();
    // At least 1, so the division below cannot be by zero. The percentage is rounded down: with a
    // maximum of 200, a life of 39 gives 19 and red, 40 gives 20 and yellow, 100 gives 50 and
    // white.
    const long long maxLife = std::max(person.GetBaseSkill(0, false), 1);
    const long long percent = static_cast<long long>(life) * 100 / maxLife;
    WriteText(panel, {18, 34}, number(life), percent < 20 ? kRed : percent < 50 ? kYellow : kWhite);
    const int condition = person.GetCondition();
    WriteText(panel, {2, 50}, std::string(person.GetConditionName()).c_str(),
              condition == 2   ? kYellow
              : condition == 3 ? kRed
                               : kWhite);
}

void SayDuelLineList(CCombatSingleScreen& screen, int side, int frames,
                     std::span<const int, 9> table, std::span<const FormatArg> args) {
    const CPerson* speaker = side == 1 ? screen.GetFirst() : screen.GetSecond();
    const int message = PickMessageForSpeaker(speaker, table);
    // A negative number means there is no line for this speaker, and his strip is left as it is.
    if (message < 0) return;
    std::array<char, 1024> line{};
    FormatText(line.data(), line.size(), GetMessageText(message), args);
    screen.ShowMessage(side, line.data(), frames);
}

}  // namespace nv7
