#pragma once
// The base edition's person panel: a 448 x 224 panel of two pages over a list of persons, the
// first with the person's numbers (force, title, level, experience, life, condition, mood and
// the six attributes), the second with sex, sign, the ten skills and the five equipment items.
// The page shown is shared by every panel, so a new panel opens on the page last used. The
// previous and next buttons page through the list, wrapping at both ends; an empty list is
// never shown.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/rect.h"
#include "ui/views/sprite_view.h"

namespace nv7 {
class CPerson;
}

namespace nv7::base {

class CPersonInformationView final : public CSurfaceSpriteView {
public:
    static constexpr int kWidth = 448;
    static constexpr int kHeight = 224;
    // Children 1-5 (equipment) and 9-18 (skills) belong to page 1.
    static constexpr int kFirstEquipId = 1;
    static constexpr int kFirstSkillId = 9;
    static constexpr int kCloseId = 19;
    static constexpr int kPageId = 20;
    static constexpr int kPreviousId = 21;
    static constexpr int kNextId = 22;
    // A full name longer than this goes on two lines.
    static constexpr std::size_t kOneLineName = 44;

    ~CPersonInformationView() override;
    // The panel at the top-left (none: centred) for persons[start]; 0 when the list is empty or
    // the surface cannot be made.
    int Create(std::span<const int> persons, int start, const SPoint* position,
               std::uint32_t layer);
    void OnShow() override;
    void OnHide() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;
    void Release() override;

    // The current person's record; none for a number without one.
    CPerson* GetPersonRecord() const;
    void DrawPage();
    void ShowPageButtons();
    void ShowPage(int page);
    // Below 0 the last entry, past the end the first.
    void ShowListEntry(int n);

    int GetEntry() const { return entry_; }
    int GetCount() const { return static_cast<int>(persons_.size()); }
    static int GetPage();
    // The name lines: the full name, or the first and middle name over the last name.
    static std::vector<std::string> NameLines(const CPerson& person);

private:
    void DrawFirstPage(const CPerson& person);
    void DrawSecondPage(const CPerson& person);

    std::vector<int> persons_;
    int entry_ = 0;
    bool inScreen_ = false;
};

// Runs the panel over the list from persons[start]; nothing for an empty list.
void ShowPersonInformation(std::span<const int> persons, int start, const SPoint* position,
                           std::uint32_t layer);

}  // namespace nv7::base
