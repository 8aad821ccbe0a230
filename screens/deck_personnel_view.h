#pragma once
// The deck posting screen: the flagship's cross-section with a figure for every officer in his
// room, where the player seats officers in rooms (posts), moves them between rooms, takes them
// off, applies or saves named formations, or, in its second mode, opens a person's information.
// It is the one place where the flagship's post slots are edited by hand. After 20 days at sea
// some officers complain about their posts when it opens; during the rats sea event rats sit in
// some rooms.
//
// A person is held while he is being moved: picked up from a room or from the unposted list,
// then seated by a click on a room (the one sitting there is held next) or dropped. A refused
// seat never changes the slots. Without a flagship the screen is not built.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/deck_ship_view.h"
#include "ui/figures/character.h"
#include "ui/sprites/sprite.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

class CPerson;

// A button of two faces from the deck pack; the first shows while its attention flag is set.
class CDeckFaceButton : public CSurfaceSpritePushButton {
public:
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent, int firstPicture,
               const char* tip);
    void SetAttention(bool on);
    bool HasAttention() const { return attention_; }
    void OnHover(int entered) override;
    void Release() override;

private:
    std::array<std::unique_ptr<CSurface>, 2> faces_;
    const char* tip_ = "";
    bool attention_ = true;
};
// Mode button: its first face while the screen is in posting mode.
class CDeckModeButton final : public CDeckFaceButton {};
// No-post button: its first face while somebody is unposted.
class CDeckNoPostButton final : public CDeckFaceButton {};

class CDeckPersonnelView final : public CView, public CDeckCellTalk {
public:
    static constexpr int kCloseId = 2;
    static constexpr int kNoPostId = 3;
    static constexpr int kModeId = 101;
    static constexpr int kFirstFormationId = 102;
    static constexpr int kRegisterId = 106;
    static constexpr int kListId = 108;
    static constexpr int kNoSlot = 32;
    static constexpr int kMaxRats = 3;
    static constexpr int kMaxComplainers = 8;

    CDeckPersonnelView();
    ~CDeckPersonnelView() override;

    // The whole screen at the layer: built, reviewed, run until closed, detached.
    int Run(std::uint32_t layer);
    // 1 when built; 0 without a flagship or when the deck cannot be made.
    int Create(std::uint32_t layer);
    int IsModal() override { return 1; }
    int NavigateFocus(std::uint32_t buttons) override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    CView* GetCancelView() override;
    int OnCancel() override;
    int OnShortcut(int n) override;
    int Detach() override;
    std::string CellRemark(int position, int person) override;

    void OnCellClicked(int position);
    void PickUnpostedPerson();
    void DropHeldPerson();
    void RegisterFormation();
    void ReviewPostings();
    void PickComplainers();
    void ShowComplainers();
    void UpdateFigures();
    void UpdateCellBoxes();
    void UpdateModeButtons();
    void DrawModeTitle();
    // Everything a command in posting mode brings up to date, the held figure last.
    void AfterPostingCommand();

    bool HasUnpostedPersons() const;
    bool IsComplainer(int person) const;
    bool HasRat(int position) const;
    int GetHeldPerson() const { return heldPerson_; }
    int GetHeldSlot() const { return heldSlot_; }
    bool IsPostingMode() const { return postingMode_; }
    int GetTalkMode() const { return talkMode_; }
    int GetRatCount() const { return ratCount_; }
    int GetRatPosition(int i) const { return ratPositions_[static_cast<std::size_t>(i)]; }
    const std::vector<int>& GetComplainers() const { return complainers_; }
    CDeckShipView* GetShipView() const { return shipView_.get(); }
    CSurfaceSpriteStringButton* GetFormationButton(int n) const;
    CSurfaceSpriteStringButton* GetListButton() const { return listButton_.get(); }
    CDeckNoPostButton* GetNoPostButton() const { return noPostButton_.get(); }
    CDeckModeButton* GetModeButton() const { return modeButton_.get(); }
    CCabinBoxSprite* GetBox(int position) const;
    CCharacter* GetFigureOf(int person);
    CCharacter* GetHeldFigure() const { return heldFigure_.get(); }

private:
    void PlaceRats(std::uint32_t layer);
    void ShowFormationButtons();
    void RefuseSeat(int person, int kind);
    void SeatHeldPerson(int position, int kind);
    void TakeHeldFigure();
    void ReleaseHeldFigure();
    int CrewIndex(int person) const;
    SPoint FigurePoint(int position) const;
    void MoveFigureSmoothly(CCharacter& figure, SPoint target);
    void ReleaseAll();

    SPoint lastPointer_{-1, -1};
    std::unique_ptr<CDeckShipView> shipView_;
    std::array<std::unique_ptr<CSurfaceSpriteStringButton>, 5> formationButtons_;
    std::unique_ptr<CSurfaceSpriteStringButton> listButton_;
    std::unique_ptr<CDeckNoPostButton> noPostButton_;
    std::unique_ptr<CDeckModeButton> modeButton_;
    std::unique_ptr<CStandardGraphicalButton> closeButton_;
    std::array<std::unique_ptr<CCabinBoxSprite>, kDeckCellCount> boxes_;
    CSurfaceSprite title_;
    bool postingMode_ = true;
    int talkMode_ = 0;
    int heldPerson_;
    int heldSlot_ = kNoSlot;
    bool closed_ = false;
    std::uint32_t layer_ = 1;
    std::vector<int> crew_;
    std::vector<int> complainers_;
    CCharacterManager figures_;
    std::unique_ptr<CCharacter> heldFigure_;
    std::array<std::unique_ptr<CCharacter>, kMaxRats> ratFigures_;
    std::array<int, kMaxRats> ratPositions_{};
    int ratCount_ = 0;
};

// Which figure action a posted person plays in a room of the kind.
int ActionForCabinKind(int kind);
// The rooms of the flagship in which the rats of the sea event sit: one per size-class step,
// each drawn among the rooms of its range (fewer rats where a range has no room).
std::vector<int> PlaceDeckRats(const CShipBase& ship);
// Pushes a sprite screen of its own, runs the posting screen and pops it again.
void RunDeckPersonnelView();

}  // namespace nv7

#endif
