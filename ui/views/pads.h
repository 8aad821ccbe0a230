#pragma once
// Three small modal pads through which the player picks a number by clicking: an amount as a
// count of steps (investments), the music or sound-effect volume with its on/off switch, and a
// month and day (the birthday of a new game). Each is a sprite view over a box picture with
// sprite buttons as children, run modally and released by its Run function. All three are used
// at layer 401.

#include <cstdint>
#include <memory>

#include "ui/views/sprite_button.h"

namespace nv7 {

inline constexpr std::uint32_t kPadLayer = 401;

class CInvestmentPadView final : public CSurfaceSpriteView {
public:
    static constexpr int kCellCount = 20;

    ~CInvestmentPadView() override;
    // 0 for a step of 0 or when the pad cannot be made.
    int Create(int step, int maximum, std::uint32_t layer);
    void ChooseCell(int cell);
    // The amount chosen, or 0 when cancelled.
    int Run();

    int IsModal() override { return 1; }
    int IsDraggable() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;
    int Detach() override;

    int GetChosenCell() const { return chosen_; }
    int GetHighestCell() const { return highest_; }

private:
    int step_ = 0;
    int chosen_ = -1;
    int highest_ = 0;
    bool shown_ = false;
    std::unique_ptr<CSurface> cellFace_;
    std::unique_ptr<CSurface> okFace_;
    std::unique_ptr<CSurface> cancelFace_;
};

class CVolumePadView final : public CSurfaceSpriteView {
public:
    static constexpr int kMusic = 0;
    static constexpr int kSoundEffects = 1;
    static constexpr int kCellCount = 8;
    // No piece to resume.
    static constexpr int kNoMusic = 27;

    explicit CVolumePadView(int which) : which_(which) {}
    ~CVolumePadView() override;
    int Create(std::uint32_t layer);
    void SetVolume(int volume);
    void SwitchOn(int on);

    int IsModal() override { return 1; }
    int IsDraggable() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;
    int Detach() override;

    int GetVolume() const { return volume_; }
    int IsOn() const { return on_; }
    // The music piece a pad switched off, played again when one switches it on; shared by all
    // pads for the program's run.
    static int& PieceToResume();

private:
    void UpdateCells();

    int which_;
    int volume_ = -1;
    int on_ = 1;
    std::unique_ptr<CSurface> faces_[5];
};

class CDatePadView final : public CSurfaceSpriteView {
public:
    static constexpr int kDayCells = 31;

    explicit CDatePadView(bool february29) : february29_(february29) {}
    ~CDatePadView() override;
    int Create(std::uint32_t layer);
    // Wraps below 0 and above 11; the day is kept inside the month.
    void SetMonth(int month);
    void SetDay(int day);
    // The month and day the pad opens with.
    void Start(int month, int day);
    void Redraw();
    int MonthLength(int month) const;

    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;
    int Detach() override;

    int GetMonth() const { return month_; }
    int GetDay() const { return day_; }

private:
    bool february29_;
    int month_ = -1;
    int day_ = 0;
    std::unique_ptr<CSurface> background_;
    std::unique_ptr<CSurface> faces_[3];
};

// The amount chosen (a multiple of step), or 0 when cancelled or nothing could be chosen.
int RunInvestmentPad(int step, int maximum, std::uint32_t layer);
// which 0 music, 1 sound effects; 1 when confirmed, 0 when cancelled.
int RunVolumeSetting(int which, std::uint32_t layer);
// Month 0-11 and 0-based day, in and out; 1 with both written back, 0 when the game quits.
int RunDatePad(int& month, int& day, bool february29, bool confirm, std::uint32_t layer);

}  // namespace nv7
