#pragma once
// The text pad: names typed without an input method. The player opens a character group
// (stroke counts, full-width Latin letters, symbols) on the pad, picks a character from a paged
// grid in the separate letter box, edits the line with caret left, caret right and delete, then
// confirms or cancels. Text input of the system stays off.
//
// The edited line works on whole Big5 characters: inserting, deleting, cutting and placing the
// caret never split a double-byte character, and a character that does not fit is refused, so
// no dangling lead byte is ever stored or drawn.

#include <cstdint>
#include <memory>

#include "core/cstring.h"
#include "ui/text/kanji_manager.h"
#include "ui/views/button.h"
#include "ui/views/scroll_bar.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CTextPadView;

// The line's caret: yellow, shown and hidden for 17 frames each.
class CCaretSprite final : public CSurfaceSprite {
public:
    void Update() override;
    void RestartBlink() { counter_ = 0; }

private:
    int counter_ = 0;
};

class CTargetStringView final : public CSurfaceSpriteView, public CString {
public:
    static constexpr int kCharWidth = 8;

    ~CTargetStringView() override;
    // capacity: the longest text in bytes.
    int Create(int capacity, std::uint32_t layer, const SRect& rect, int id, CView* parent);

    int IsSelectable() override { return 0; }
    // The caret goes before the character under the point.
    int OnButtonDown(SPoint point) override;
    void Release() override;
    int Detach() override;

    // Copied and cut to the capacity by whole characters; the caret to the end.
    void SetText(const char* text);
    void SetCaret(int index);
    void CaretLeft();
    void CaretRight();
    void DeleteChar();
    // 1 when inserted; a text that does not fit whole is refused, except that at the end as
    // many whole characters are appended as fit.
    int InsertText(const char* text);
    int GetLength() const;
    int GetCaret() const { return caret_; }
    int GetTextCapacity() const { return capacity_; }
    CCaretSprite* GetCaretSprite() const { return caretSprite_.get(); }
    void Redraw();

private:
    // The character boundary at or before a byte index.
    int BoundaryAtOrBefore(int index) const;
    int NextBoundary(int index) const;

    int capacity_ = 0;
    int caret_ = 0;
    std::unique_ptr<CCaretSprite> caretSprite_;
};

// A cell of the letter box: a button without a picture.
class CLetterSelectButton final : public CPushButton {};

class CLetterSelectView final : public CSurfaceSpriteView {
public:
    static constexpr int kCells = 66;
    static constexpr int kColumns = 11;
    static constexpr int kRowsShown = 6;
    static constexpr int kScrollBarId = 67;

    ~CLetterSelectView() override;
    int Create(CTextPadView* pad, std::uint32_t layer, SPoint position);
    // Opens the group of that name (from the pad's groups).
    void SetGroup(const char* name);
    // Empties the box and gives the focus back to the pad.
    void ClearLetters();

    CView* GetDefaultChild() override;
    void OnShow() override;
    void OnHide() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int ProcessInput(std::uint32_t buttons) override;
    int OnCancel() override;
    void Release() override;
    int Detach() override;

    int GetOpenGroup() const { return group_; }
    int GetPageLetterCount() const { return count_; }
    int GetPageOffset() const;
    CScrollBarView* GetScrollBar() const { return barShown_ ? bar_.get() : nullptr; }

private:
    void ClearPage();
    void DrawPage();
    void ReleaseBar();

    std::unique_ptr<CScrollBarView> bar_;
    bool barShown_ = false;
    CTextPadView* pad_ = nullptr;
    int group_ = -1;
    int count_ = 0;
};

class CTextPadView final : public CSurfaceSpriteView, public CNv7KanjiManager {
public:
    static constexpr int kTargetId = 5;
    static constexpr int kFirstGroupId = 6;
    static constexpr int kGroupCells = 22;
    static constexpr SPoint kDefaultPosition{208, 16};

    ~CTextPadView() override;
    int Create(const char* text, int capacity, std::uint32_t layer, SPoint position);

    CView* FindNeighbour(CView* from, FocusDirection direction) override;
    CView* GetDefaultChild() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Release() override;
    int Detach() override;

    CTargetStringView* GetTarget() const { return target_; }
    CLetterSelectView* GetLetterBox() const { return letters_.get(); }

private:
    CTargetStringView* target_ = nullptr;
    std::unique_ptr<CLetterSelectView> letters_;
};

// Runs the pad on the caller's text (capacity + 1 bytes, capacity the longest text); 1 when
// confirmed (text replaced), 0 when cancelled (text unchanged). position none: (208, 16).
int RunTextPad(char* text, int capacity, std::uint32_t layer, const SPoint* position = nullptr);

}  // namespace nv7
