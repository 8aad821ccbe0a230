/*
 * Builds the hero buttons and turns a press into a hero number. A button's child id is its hero,
 * so OnChildCommand can end the modal loop with the id itself and RunCreated only has to sort
 * heroes from everything else. Both views share that path and differ in Create: one activates
 * every button it made, the other only those whose flag is set, laying a mesh sprite over the
 * rest. RunCreated ends in the virtual Detach, which the destructors call again, so teardown has
 * to bear being repeated.
 */
#include "game/title/scenario_select_view.h"

#include "core/message_store.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

namespace {

constexpr const char* kFirstGroupPack = "FirstGrp.nv7";
constexpr int kFramePicture = 0;
constexpr int kFirstPortrait = 6;
constexpr SRect kPortraitRect{8, 16, 120, 160};
constexpr SRect kCancelRect{288, 440, 352, 456};
constexpr int kFirstHeroLine = 118;
constexpr SSize kBalloonCell{8, 16};
constexpr SSize kUsualBalloonCell{6, 12};

// Indexed by hero, not by place: the lower row reads 0, 2, 1, 3 from left to right, and heroes 4
// to 6 stand in the upper row.
constexpr std::array<SPoint, kScenarioHeroes> kButtonPositions = {
    {{48, 256}, {328, 256}, {184, 256}, {464, 256}, {120, 64}, {256, 64}, {392, 64}}};

}  // namespace

CView* AddPackButton(CView* parent, std::uint32_t layer, const SRect& rect, int id,
                     const char* file, int entry, int paletteEntry) {
    auto* button = new CStandardGraphicalButton();
    // Success alone is not enough: the parent owns the button only once it is attached. Otherwise
    // it is still ours to delete.
    if (!button->Create(layer, rect, id, parent, file, entry, -1, paletteEntry, true) ||
        button->GetParent() != parent) {
        delete button;
        return nullptr;
    }
    button->ActivateView();
    return button;
}

SPoint ScenarioButtonPosition(int hero) {
    if (hero < 0 || hero >= kScenarioHeroes) return {};
    return kButtonPositions[static_cast<std::size_t>(hero)];
}

// --- CScenarioButton ---------------------------------------------------------------------------

int CScenarioButton::Create(int hero, SPoint position, CView* parent) {
    hero_ = hero;
    const SRect rect{position.x, position.y, position.x + kSize.cx, position.y + kSize.cy};
    // The result is 1 even without a surface, so the caller has to look at the parent to learn
    // whether the button was attached.
    if (!CSurfaceSpriteView::Create(kScenarioLayer, rect, hero, parent)) return 1;
    // Without the frame the button is transparent: only the portrait shows.
    ClearTransparent(*this);
    // The key is read from pixel (0, 0), so it can be set only after the frame has been drawn
    // there.
    if (DrawBoxPicture(*this, kFirstGroupPack, kFramePicture, kFramePicture))
        SetColorKey(MatchColor({0, 0}, -1));
    const int portrait = kFirstPortrait + hero;
    if (const auto picture = LoadBoxPicture(kFirstGroupPack, portrait, portrait))
        CopySurface(picture.get(), &kPortraitRect, nullptr);
    Invalidate();
    return 1;
}

void CScenarioButton::OnHover(int entered) {
    CButton::OnHover(entered);
    if (!balloon_) return;
    if (!entered) {
        HideSpeechBalloon();
        return;
    }
    // The heroes speak in the profile's larger characters.
    CMesBalloon& balloon = ScreenEffect().GetSpeechBalloon();
    // The balloon is shared through the screen effect, so the larger cell is set just for this
    // call and the usual one put back for its other users.
    balloon.SetCharSize(kBalloonCell);
    ShowSpeechBalloon(GetMessageText(kFirstHeroLine + hero_), GetScreenRect(), 0, 0, nullptr,
                      kScenarioBalloonLayer);
    balloon.SetCharSize(kUsualBalloonCell);
}

int CScenarioButton::Detach() {
    return CSurfaceSpriteView::Detach();
}

// --- CScenarioViewBase -------------------------------------------------------------------------

CScenarioButton* CScenarioViewBase::GetButton(int hero) const {
    // Also null for a valid hero whose button could not be made, so callers must test the result.
    if (hero < 0 || hero >= kScenarioHeroes) return nullptr;
    return buttons_[static_cast<std::size_t>(hero)];
}

int CScenarioViewBase::CreateButtons(int balloon) {
    for (int hero = 0; hero < kScenarioHeroes; ++hero) {
        auto* button = new CScenarioButton(balloon);
        button->Create(hero, ScenarioButtonPosition(hero), this);
        if (button->GetParent() != this) {
            // Not attached (no surface): the tree cannot own it.
            delete button;
            continue;
        }
        buttons_[static_cast<std::size_t>(hero)] = button;
    }
    AddPackButton(this, kScenarioLayer, kCancelRect, kScenarioCancelId, kInfoBoxPack,
                  kCancelPicture, 0);
    return 1;
}

int CScenarioViewBase::OnChildCommand(CView*, int id, const STriggerState&) {
    // Ids 0 to 6 are heroes and 7 is cancel; both kinds end the loop, and RunCreated tells them
    // apart.
    if (id >= 0 && id <= kScenarioCancelId) EndModal(id);
    return 1;
}

int CScenarioViewBase::RunCreated(int created) {
    // Stays -1 when creation failed, which the range test at the end turns into kNoHeroChosen.
    int result = -1;
    if (created) {
        ActivateView();
        result = RunModal(-1);
        DeactivateView();
    }
    // Runs after a failed creation too, so whatever was made is taken down.
    Detach();
    // A result of 3 is returned as hero 3; cancel's 7 and a -1 both become 8.
    return result >= 0 && result < kScenarioHeroes ? result : kNoHeroChosen;
}

int CScenarioViewBase::Detach() {
    // The balloon is hidden first because it is not a child and would outlast the buttons. The
    // array holds plain pointers to children, so it is emptied once they are destroyed.
    HideSpeechBalloon();
    DestroyChildren();
    buttons_.fill(nullptr);
    return CView::Detach();
}

// --- CScenarioSelectView -----------------------------------------------------------------------

CScenarioSelectView::~CScenarioSelectView() {
    CScenarioSelectView::Detach();
}

int CScenarioSelectView::Create() {
    if (!CView::Create(-1, nullptr)) return 0;
    CreateButtons(1);
    // CreateButtons leaves the buttons inactive; here every hero may be chosen. Entries are null
    // where a button could not be made.
    for (CScenarioButton* button : buttons_) {
        if (button != nullptr) button->ActivateView();
    }
    return 1;
}

int CScenarioSelectView::Run() {
    return RunCreated(Create());
}

// --- CScenarioMenuView -------------------------------------------------------------------------

CScenarioMenuView::~CScenarioMenuView() {
    CScenarioMenuView::Detach();
}

int CScenarioMenuView::Create(const std::array<int, kScenarioHeroes>& flags) {
    if (!CView::Create(-1, nullptr)) return 0;
    CreateButtons(0);
    for (int hero = 0; hero < kScenarioHeroes; ++hero) {
        CScenarioButton* button = buttons_[static_cast<std::size_t>(hero)];
        if (button == nullptr) continue;
        if (flags[static_cast<std::size_t>(hero)] != 0) {
            button->ActivateView();
            continue;
        }
        // Not offered: seen but out of reach, its portrait behind a black mesh.
        button->SetVisible(1);
        auto veil = std::make_unique<CSurfaceSprite>();
        if (!veil->CSurface::Create({kPortraitRect.Width(), kPortraitRect.Height()})) continue;
        ClearTransparent(*veil);
        veil->FillMesh(nullptr, 0);
        // The veil is a sprite in screen coordinates, not a child of the button, so the portrait's
        // offset is added to the button's screen position. For a button at (48, 256) it covers
        // (56, 272) to (168, 416).
        const SPoint at = button->GetScreenPosition();
        const SPoint from{at.x + kPortraitRect.left, at.y + kPortraitRect.top};
        veil->Show(
            {from.x, from.y, from.x + kPortraitRect.Width(), from.y + kPortraitRect.Height()},
            kScenarioLayer);
        veils_[static_cast<std::size_t>(hero)] = std::move(veil);
    }
    return 1;
}

int CScenarioMenuView::Run(const std::array<int, kScenarioHeroes>& flags) {
    return RunCreated(Create(flags));
}

int CScenarioMenuView::Detach() {
    // DestroyChildren does not reach the veils, as they are not child views; they are taken down
    // here before the base removes the buttons.
    for (auto& veil : veils_) {
        if (!veil) continue;
        veil->Release();
        veil->Hide();
        veil.reset();
    }
    return CScenarioViewBase::Detach();
}

CSurfaceSprite* CScenarioMenuView::GetVeil(int hero) const {
    // Null as well for a hero who is offered, since only the others get a veil.
    if (hero < 0 || hero >= kScenarioHeroes) return nullptr;
    return veils_[static_cast<std::size_t>(hero)].get();
}

}  // namespace nv7
