/*
 * Paints a force's panel once into its own surface and runs it as a modal dialog. The runner
 * creates the panel, which draws the text and portrait and then lays the buttons over them; it is
 * then activated and loops until a command ends it. One knowledge level, worked out from the
 * force's leader, decides both what is drawn and which buttons exist. The panel keeps only the
 * force's number and looks the record up again whenever it needs it. Showing and hiding the panel
 * enter and leave the tip balloon's screen in pairs, and the hover tip over the portrait uses that
 * balloon.
 */
#include "screens/force_information_view.h"

#include <string>
#include <string_view>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "game/management_screens.h"
#include "screens/screen_colours.h"
#include "ui/figures/person_portrait.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kBoxPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kBackgroundPicture = edition::kIsBase ? 18 : 45;
constexpr int kClosePicture = 1;
constexpr SPoint kPortraitAt{240, 16};
constexpr int kTipBelow = 2;

// GDI colours of the relation text.
constexpr ColorRef kHeadedByHero = MakeColorRef(255, 255, 0);
constexpr ColorRef kHeadOfHero = MakeColorRef(255, 192, 0);
constexpr ColorRef kRelationOne = MakeColorRef(0, 255, 255);
constexpr ColorRef kRelationTwo = MakeColorRef(255, 0, 0);

const CForce* ForceRecord(int force) {
    return GetForceTable().GetForceRecord(force);
}

// The relation's text and colour towards the hero's force.
std::string_view RelationText(const CForce& force, ColorRef& colour) {
    const int hero = HeroForceIndex();
    colour = kScreenWhite;
    if (force.GetIndex() == hero) return "—";
    if (force.GetHeadForceIndex() == hero) {
        colour = kHeadedByHero;
        return edition::kIsBase ? "麾下" : "勢力下";
    }
    // The base edition skips this branch, so there the colour for a force above the hero's comes
    // from the relation number alone. The text comes from GetRelationName in either case.
    if (!edition::kIsBase && force.IsHeadOfHeroForce()) {
        colour = kHeadOfHero;
    } else {
        // A relation other than 1 or 2 keeps the white set at the top.
        const int relation = force.GetRelation(hero);
        if (relation == 1) colour = kRelationOne;
        if (relation == 2) colour = kRelationTwo;
    }
    return force.GetRelationName(hero);
}

}  // namespace

// ---- the face ----

int CFaceView::Create(int person, const SRect& rect, int id, CView* parent) {
    person_ = person;
    return CRectView::Create(rect, id, parent);
}

void CFaceView::OnHover(int entered) {
    CButton::OnHover(entered);
    const CPerson* person = GetPersonTable().GetPersonRecord(person_);
    if (entered && person != nullptr) {
        // The tip hangs from the face's lower left corner. Entering with a person number that has
        // no record leaves the balloon as it was; only leaving hides it.
        SPoint anchor = GetScreenPosition();
        anchor.y += Height();
        ShowNameTipBalloon(*person, anchor, kTipBelow, kTipColour, kTipLayer, nullptr);
    } else if (!entered) {
        HideTipBalloon();
    }
}

// ---- the panel ----

CForceInformationView::~CForceInformationView() {
    CForceInformationView::Release();
}

// An answer of 0 or more proves that the force has both a record and a leader. DrawContents and
// AddButtons dereference the two on the strength of that, so a new level must keep to it.
int CForceInformationView::GetKnowledge(int force) {
    const CForce* record = ForceRecord(force);
    const CPerson* leader = record != nullptr ? record->GetLeader() : nullptr;
    if (leader == nullptr) return -1;
    // The player's own record counts as fully known whatever its familiarity; another leader's
    // familiarity of 5 is held to 2.
    return leader->IsPlayer() ? 2 : std::clamp(leader->GetFamiliarity(), 0, 2);
}

int CForceInformationView::Create(int force, int area, std::uint32_t layer,
                                  const SPoint& position) {
    // Set before the drawing and the buttons, which both read it.
    force_ = force;
    if (!CSurfaceSpriteView::Create(
            layer, {position.x, position.y, position.x + kWidth, position.y + kHeight}, -1,
            nullptr))
        return 0;
    DrawContents(area);
    AddButtons();
    return 1;
}

void CForceInformationView::DrawContents(int area) {
    CBitmap background;
    if (background.LoadIndexedBitmap(kBoxPack, kBackgroundPicture, 0))
        DrawBitmap(&background, nullptr, nullptr);
    else
        FillRect(nullptr, ColorToPixel(MakeColorRef(0, 0, 0)));
    const int k = GetKnowledge(force_);
    // Only the background stays for a missing force or leader; below this line the record and its
    // leader exist.
    if (k < 0) return;
    const CForce& force = *ForceRecord(force_);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    // At level 0 the name is masked, while the home town below is shown at every level.
    text.DrawString({20, 18}, k == 0 ? std::string("？") : force.GetName());
    if (const CTown* home = force.GetHomeTown()) {
        text.DrawString({20, 50}, "根據地");
        text.DrawString({84, 50}, home->GetName());
    }
    if (k >= 1) {
        // No area, or one without a record, leaves out this row only; the other rows keep their
        // places.
        if (const SSeaArea* sea = area != kNoArea ? GetSeaArea(area) : nullptr) {
            text.SetPen({20, 82});
            text.Format("勢力值(%s)", sea->name);
            text.SetPen({162, 82});
            text.Format("%10s", FullWidthNumber(force.GetAreaPower(area)));
        }
        text.DrawString({20, 106}, "綜合勢力值");
        text.SetPen({162, 106});
        text.Format("%10s", FullWidthNumber(force.GetTotalPower()));
        text.DrawString({20, 130}, "金幣");
        text.SetPen({60, 130});
        // The exact money needs level 2; at level 1 a question mark stands in the same field.
        text.Format("%22s枚", k == 2 ? FullWidthNumber(ShownMoney(force.GetMoney())) : "？");
        text.DrawString({20, 162}, "關係");
        ColorRef colour = kScreenWhite;
        // The call also fills the colour used below. The length counts bytes: 4 bytes start at x
        // 76, 6 at 70, 7 also at 70 because -1 / 2 is 0, and 8 at 64.
        const std::string relation(RelationText(force, colour));
        // Centred in six half-width cells; the division truncates toward zero.
        const int x = 70 + 6 * ((6 - static_cast<int>(relation.size())) / 2);
        text.SetTextColor(colour);
        text.DrawString({x, 162}, relation);
        text.SetTextColor(kScreenWhite);
        text.DrawString({132, 162}, "友好度");
        // Goodwill is measured towards the hero's force, so that force itself gets a dash.
        if (force.IsHeroForce()) {
            text.DrawString({194, 162}, "—");
        } else {
            text.SetPen({182, 162});
            text.Format("%6s", FullWidthNumber(force.GetGoodwill(HeroForceIndex())));
        }
    }
    text.EndDraw();
    // The portrait is drawn even at level 0, where the name is hidden.
    if (auto portrait = CreateFramedPortrait(*force.GetLeader())) {
        const SRect to{kPortraitAt.x, kPortraitAt.y, kPortraitAt.x + portrait->GetWidth(),
                       kPortraitAt.y + portrait->GetHeight()};
        CopySurface(portrait.get(), &to, nullptr);
    }
}

// A button whose Create fails is deleted here; one that succeeds belongs to the panel until
// DestroyChildren.
void CForceInformationView::AddButtons() {
    const std::uint32_t layer = GetLayer();
    const CForce* force = ForceRecord(force_);
    if (GetKnowledge(force_) == 2) {
        const CPerson* leader = force->GetLeader();
        auto portrait = CreateFramedPortrait(*leader);
        // Without a portrait the face button still gets an area of 80 x 96. Otherwise it covers
        // exactly what DrawContents drew at the same corner, so the two must move together.
        const int w = portrait ? portrait->GetWidth() : 80;
        const int h = portrait ? portrait->GetHeight() : 96;
        auto* face = new CFaceView();
        if (face->Create(force->GetLeaderIndex(),
                         {kPortraitAt.x, kPortraitAt.y, kPortraitAt.x + w, kPortraitAt.y + h},
                         kFaceId, this))
            face->ActivateView();
        else
            delete face;
        auto* button = new CSurfaceSpriteStringButton();
        if (button->Create(layer, {248, 136, 312, 152}, kLeaderId, this, "總司令資訊", true))
            button->ActivateView();
        else
            delete button;
    }
    // Added at every level, even -1, since it is the only button that ends the modal loop.
    auto* close = new CStandardGraphicalButton();
    if (close->Create(layer, {256, 160, 304, 176}, kCloseId, this, kButtonPack, kClosePicture, -1,
                      0, true))
        close->ActivateView();
    else
        delete close;
}

void CForceInformationView::OnShow() {
    CSurfaceSpriteView::OnShow();
    // The flag keeps the calls paired: a second OnShow does not enter the balloon's screen twice,
    // and OnHide leaves it only after an entry.
    if (!inScreen_) ScreenEffect().GetTipBalloon().EnterScreen();
    inScreen_ = true;
}

void CForceInformationView::OnHide() {
    CSurfaceSpriteView::OnHide();
    if (inScreen_) {
        HideTipBalloon();
        ScreenEffect().GetTipBalloon().LeaveScreen();
    }
    inScreen_ = false;
}

int CForceInformationView::OnChildCommand(CView* /*child*/, int id,
                                          const STriggerState& /*trigger*/) {
    // The face and the leader button do the same thing and keep the panel open; any other id ends
    // the loop with that id as its result.
    if (id == kFaceId || id == kLeaderId) {
        const CForce* force = ForceRecord(force_);
        const CPerson* leader = force != nullptr ? force->GetLeader() : nullptr;
        if (leader != nullptr) {
            const int person = force->GetLeaderIndex();
            GetManagementScreens().ShowPersonInformation({&person, 1}, 0, GetLayer());
        }
        return 1;
    }
    EndModal(id);
    return 1;
}

int CForceInformationView::Detach() {
    DestroyChildren();
    return CSurfaceSpriteView::Detach();
}

void CForceInformationView::Release() {
    // Makes a second call harmless: the runner releases the panel and the destructor then does so
    // again.
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

void RunForceInformationView(int force, const SPoint& position, std::uint32_t layer, int area) {
    CForceInformationView panel;
    if (panel.Create(force, area, layer, position)) {
        panel.ActivateView();
        panel.RunModal(-1);
        panel.DeactivateView();
    }
    panel.Release();
}

}  // namespace nv7
