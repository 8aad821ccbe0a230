/*
 * Turns formats and notices into windows that block until the player has clicked through them or
 * answered. The message, notice and talk windows build their sprites locally and end in one common
 * routine, which shows the box, pages the text, runs the menu or the last wait and takes the box
 * down. The caption instead borrows a strip owned by the screen effects. Paging rests on the
 * layout call handing back the text it could not place, and the paging loops stop when the program
 * is quitting.
 */
#include "ui/text/message_window.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/game_state.h"
#include "core/message_store.h"
#include "core/unreadable_entry.h"
#include "platform/window.h"
#include "ui/figures/person_portrait.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/caption_sprite.h"
#include "ui/sprites/screen_effect.h"
#include "ui/sprites/wait_marker.h"
#include "ui/text/message_codes.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/menu.h"
#include "world/person/person.h"
#include "world/town/request_template.h"

namespace nv7 {

namespace {

constexpr const char* kBoxPack = "mainbox.nv7";
constexpr int kPortraitFrameEntry = 0;
constexpr int kBoxPalette = 0;
constexpr const char* kBustPack = "bustup.nv7";

// The bust of 160 by 208 pixels leaves a border of 8 pixels on each side of this size.
constexpr SSize kPortraitSize{176, 224};
// Where the bust picture sits inside the portrait frame.
constexpr SRect kBustPlace{8, 8, 168, 216};
// The frame's transparent colour is that of a pixel of its open centre.
constexpr SPoint kFrameKeyPixel{40, 40};

// 384 by 64 pixels: 48 letters of 8 across, and three lines of 16 with two gaps of 8. The
// rectangle used under a name plate has the same size, 4 pixels lower.
constexpr SRect kPlainTextRect{48, 28, 432, 92};
constexpr SRect kNamePlateTextRect{48, 32, 432, 96};
constexpr SPoint kNamePen{60, 12};
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
// The marker stands on the bottom edge of the box.
constexpr int kMarkerAtBottom = 2;

constexpr int kScreenWidth = platform::kClientWidth;
constexpr int kScreenHeight = platform::kClientHeight;

SRect RectAt(SPoint at, SSize size) {
    return {at.x, at.y, at.x + size.cx, at.y + size.cy};
}

// The formatted, expanded text of a window.
struct SWindowText {
    // Codes are expanded after formatting, so the text of an inserted argument is searched for
    // codes too.
    SWindowText(const char* format, FormatArgs args, const CPerson* speaker) {
        FormatText(formatted.data(), formatted.size(), format, args);
        ExpandMessageCodes(expanded.data(), expanded.size(), formatted.data(), speaker);
    }
    std::array<char, kFormattedTextSize> formatted{};
    std::array<char, kExpandedTextSize> expanded{};
};

// What both windows do once their pictures stand: show the box, page the text, end with the
// menu or the last wait, and take the box down.
int RunBox(CMessageSurfaceSprite& box, const SRect& place, CMenuData* menu, const char* text) {
    // The tip lies above every layer: it would cover the box.
    HideTipBalloon();
    // Only the showing depends on the picture; the paging and the final wait or menu run in either
    // case.
    if (box.IsCreated()) box.Show(place, kMessageLayer);
    box.PageText(text);
    int result = 0;
    if (menu != nullptr)
        result = RunMenu(*menu);
    else
        WaitClickWithMarker(place, kMarkerAtBottom);
    box.Hide();
    box.Release();
    return result;
}

struct STalkPlace {
    SPoint portrait;
    SPoint box;
};

// Portrait and box share the top or the bottom edge. The box starts at x 176 when the portrait is
// on the left, and at x 0 when it is on the right. The portrait is 224 high and the box 128, so at
// the bottom the box begins 96 pixels lower.
STalkPlace TalkPlace(int placement) {
    const int right = kScreenWidth - kPortraitSize.cx;
    const int bottom = kScreenHeight - kPortraitSize.cy;
    const int boxBottom = kScreenHeight - CMessageSurfaceSprite::kBoxSize.cy;
    switch (placement) {
        case 1:
            return {{right, bottom}, {0, boxBottom}};
        case 2:
            return {{0, 0}, {kPortraitSize.cx, 0}};
        case 3:
            return {{right, 0}, {0, 0}};
        default:
            return {{0, bottom}, {kPortraitSize.cx, boxBottom}};
    }
}

// The bust picture in the portrait frame of mainbox.nv7; either may be missing.
void DrawPortrait(CSurfaceSprite& portrait, CSurfaceBase* bust) {
    if (!portrait.Create(kPortraitSize)) return;
    // Cleared first, so that no undefined pixels remain where neither the bust nor the frame
    // draws.
    portrait.FillRect(nullptr, 0);
    if (bust != nullptr) portrait.CopySurface(bust, &kBustPlace, nullptr);
    CSurface frame;
    if (!frame.LoadIndexedImage(kBoxPack, kPortraitFrameEntry, kBoxPalette, false)) return;
    // The key must be set before the copy. Without it the centre of the frame would be drawn over
    // the bust, which is already in place.
    frame.SetColorKey(frame.MatchColor(kFrameKeyPixel, -1));
    portrait.CopySurface(&frame, nullptr, nullptr);
}

// The talk window: the portrait of `bust`, the box with the name plate.
int RunTalk(CMenuData* menu, int placement, CSurfaceBase* bust, const char* name,
            const char* text) {
    const STalkPlace place = TalkPlace(placement);
    CSurfaceSprite portrait;
    DrawPortrait(portrait, bust);
    if (portrait.IsCreated()) portrait.Show(RectAt(place.portrait, kPortraitSize), kMessageLayer);

    CMessageSurfaceSprite box;
    // The name is written once, before the box is shown. It starts at y 12, above the text
    // rectangle at y 32, and PageText clears just that rectangle, so the name stays through the
    // pages.
    if (box.LoadBox(CMessageSurfaceSprite::kNamePlateBox)) {
        CSurfaceTextArea plate(&box);
        plate.SetTextColor(kBlack);
        plate.SetPen(kNamePen);
        plate.LayoutText(name);
    }
    box.SetTextRect(kNamePlateTextRect);
    const int result = RunBox(box, RectAt(place.box, CMessageSurfaceSprite::kBoxSize), menu, text);
    // Taken down after RunBox has returned, so the portrait stands beside the text and any menu to
    // the end.
    portrait.Hide();
    portrait.Release();
    return result;
}

}  // namespace

// --- the box ---------------------------------------------------------------------------------

CMessageSurfaceSprite::~CMessageSurfaceSprite() {
    Hide();
}

int CMessageSurfaceSprite::LoadBox(int entry) {
    return LoadIndexedImage(kBoxPack, entry, kBoxPalette, false);
}

// A text of five lines in a box that holds three gives two pages: one click here between them,
// then the final click or the menu from RunBox.
void CMessageSurfaceSprite::PageText(const char* text) {
    CSurfaceTextArea area(this);
    area.SetTextColor(kBlack);
    area.SetLineBreakRules(1);
    area.SetSpacing(spacing_);
    area.SetFontSize(fontSize_);
    const char* rest = text;
    while (!IsQuitting()) {
        area.SetRect(textRect_);
        const char* next = area.LayoutText(rest);
        Invalidate();
        // An unmoved pointer means that not one character could be placed, and going on would
        // repeat the same page for ever. The last page returns without a wait because RunBox
        // supplies it.
        if (next == rest || *next == '\0') return;
        rest = next;
        WaitClickWithMarker(GetScreenRect(), kMarkerAtBottom);
        FillRect(&textRect_, ColorToPixel(kWhite));
        Invalidate();
    }
}

// --- the windows -----------------------------------------------------------------------------

int ShowMessageBox(CMenuData* menu, const char* format, FormatArgs args) {
    const SWindowText text(format, args, nullptr);
    CMessageSurfaceSprite box;
    box.LoadBox(CMessageSurfaceSprite::kPlainBox);
    box.SetTextRect(kPlainTextRect);
    const SSize size = CMessageSurfaceSprite::kBoxSize;
    // Centred on the bottom edge: with a client width of 640 the left side would be (640 - 464) /
    // 2 = 88.
    const SPoint at{(kScreenWidth - size.cx) / 2, kScreenHeight - size.cy};
    return RunBox(box, RectAt(at, size), menu, text.expanded.data());
}

int ShowNotice(std::string_view text) {
    // The view need not be terminated. The array starts zeroed and at most 295 of its 296 bytes
    // are filled, so a terminator always remains.
    std::array<char, kExpandedTextSize> shown{};
    text.copy(shown.data(), std::min(text.size(), shown.size() - 1));
    CMessageSurfaceSprite box;
    box.LoadBox(CMessageSurfaceSprite::kPlainBox);
    box.SetTextRect(kPlainTextRect);
    const SSize size = CMessageSurfaceSprite::kBoxSize;
    const SPoint at{(kScreenWidth - size.cx) / 2, kScreenHeight - size.cy};
    return RunBox(box, RectAt(at, size), nullptr, shown.data());
}

std::string UnreadableFilesNotice(const CUnreadableFilesWatch& watch) {
    std::string text;
    for (const CUnreadableFilesWatch::SFile& file : watch.Files()) {
        const std::string line = file.missing ? "沒有" + file.name + "。" : file.name + "已損壞。";
        // The extra 1 counts the line break, even for the first line. The notice therefore stays
        // within 295 bytes and ShowNotice does not cut it. The first line that does not fit ends
        // the list, even if a later one were shorter.
        if (text.size() + line.size() + 1 >= kExpandedTextSize) break;
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

void TellUnreadableFiles(const CUnreadableFilesWatch& watch) {
    const std::string text = UnreadableFilesNotice(watch);
    if (!text.empty()) ShowNotice(text);
}

int ShowTalkBox(CMenuData* menu, int placement, const CPerson* speaker, const char* format,
                FormatArgs args) {
    if (speaker == nullptr) return ShowMessageBox(menu, format, args);
    const SWindowText text(format, args, speaker);
    // May be empty, in which case the frame is drawn without a picture. It is held here until the
    // window has closed.
    const std::unique_ptr<CSurface> bust = CreatePortrait(*speaker);
    const std::string name = speaker->GetSpeakerName();
    return RunTalk(menu, placement, bust.get(), name.c_str(), text.expanded.data());
}

void ShowCaption(const char* format, FormatArgList args) {
    const SWindowText text(format, {args.begin(), args.size()}, nullptr);
    CCaptionSurfaceSprite* strip = ScreenEffect().GetCaption();
    // The strip belongs to the screen effects, so it is hidden at the end but not released.
    if (strip != nullptr && strip->IsCreated()) {
        strip->Hide();
        strip->ShowStrip();
        const char* rest = text.expanded.data();
        while (!IsQuitting()) {
            const char* next = strip->DrawPage(rest);
            // As in PageText, an unmoved pointer ends the loop. The last page leaves without a
            // click of its own, since the wait below serves it.
            if (next == rest || *next == '\0') break;
            rest = next;
            WaitClickWithMarker(strip->GetScreenRect(), kMarkerAtBottom);
        }
    }
    // Uses the whole screen as its rectangle, so it does not need a strip.
    WaitClickWithMarker({0, 0, kScreenWidth, kScreenHeight}, kMarkerAtBottom);
    if (strip != nullptr) strip->Hide();
}

int TalkClientMessage(const SRequestTemplate* client, int id, FormatArgList args) {
    if (client == nullptr) return ShowMessageId(id, args);
    // No person record stands behind a client, so the speaker is null here and the talk window is
    // run directly instead of through ShowTalkBox.
    const SWindowText text(GetMessageText(id), {args.begin(), args.size()}, nullptr);
    CSurface bust;
    bust.LoadPackImage(kBustPack, client->bustUp, false);
    const std::string name(client->name);
    // A picture that did not load is passed as null, so DrawPortrait skips it and draws the frame
    // alone.
    return RunTalk(nullptr, 0, bust.IsCreated() ? &bust : nullptr, name.c_str(),
                   text.expanded.data());
}

}  // namespace nv7
