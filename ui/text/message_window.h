#pragma once
// Message and talk windows: all dialogue and notices of the game. A text comes as a format
// (a literal text or a numbered message of the message file) with its arguments; it is
// formatted, its codes for the player's names are expanded (ui/text/message_codes.h), and it is
// shown page by page in a box at the bottom of the screen, each page waiting for a click under
// the click-wait marker. A talk box adds the framed portrait of the speaker and his name on a
// name plate. A window may end with a pop-up menu (a yes/no question) instead of the last wait.
//
// Every window is built when called and gone before the call returns. Formats go through the
// bounded formatter (core/format.h): a formatted text holds at most 291 bytes and an expanded
// one 295, each cut between characters, and a format never reads an argument not passed. A box
// picture that cannot be loaded leaves its place empty; the call still waits for its click. A
// quit ends the waits and menus: the call returns 0 (a question answers no).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/format.h"
#include "edition/edition.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CMenuData;
class CPerson;
class CUnreadableFilesWatch;
struct SRequestTemplate;

using FormatArgs = std::span<const FormatArg>;
using FormatArgList = std::initializer_list<FormatArg>;
// Message ids by the speaker's personality (the base edition reads the first 8), and by hero.
using SpeakerMessageTable = std::span<const int, 9>;
using HeroMessageTable = std::span<const int, edition::kHeroCount>;

inline constexpr std::uint32_t kMessageLayer = 701;
inline constexpr std::size_t kFormattedTextSize = 291 + 1;
inline constexpr std::size_t kExpandedTextSize = 295 + 1;

// The box of a message or talk window: a picture of mainbox.nv7 with its text rectangle, in
// which texts are laid out in black 8 x 16 letters, 8 pixels between lines.
class CMessageSurfaceSprite : public CSurfaceSprite {
public:
    static constexpr SSize kBoxSize{464, 128};
    static constexpr int kPlainBox = 2;
    static constexpr int kNamePlateBox = 1;

    ~CMessageSurfaceSprite() override;

    // 0 when the picture cannot be loaded.
    int LoadBox(int entry);
    void SetTextRect(const SRect& rect) { textRect_ = rect; }
    const SRect& GetTextRect() const { return textRect_; }
    // Lays the text out page by page: after each full page a click under the marker, the text
    // field cleared to white, and the rest.
    void PageText(const char* text);

private:
    SRect textRect_;
    SSize fontSize_{8, 16};
    SPoint spacing_{0, 8};
};

// The common bodies. With a menu the result is RunMenu's, else 0.
int ShowMessageBox(CMenuData* menu, const char* format, FormatArgs args);
// Talk placements: 0 portrait bottom left, 1 bottom right, 2 top left, 3 top right (any other:
// 0). Without a speaker it is the message box.
int ShowTalkBox(CMenuData* menu, int placement, const CPerson* speaker, const char* format,
                FormatArgs args);

// Message box; questions answer 1 for yes.
int ShowMessage(const char* format, FormatArgList args = {});
int ShowMessageId(int id, FormatArgList args = {});
int AskYesNo(const char* format, FormatArgList args = {});
int AskYesNoId(int id, FormatArgList args = {});

// Talk box of a person record.
int TalkAt(const CPerson* speaker, int placement, const char* format, FormatArgList args = {});
int Talk(const CPerson* speaker, const char* format, FormatArgList args = {});
int TalkMessage(const CPerson* speaker, int id, FormatArgList args = {});
int TalkYesNoMessage(const CPerson* speaker, int id, FormatArgList args = {});
int TalkMessageForSpeaker(const CPerson* speaker, SpeakerMessageTable table,
                          FormatArgList args = {});
int TalkYesNoMessageForSpeaker(const CPerson* speaker, SpeakerMessageTable table,
                               FormatArgList args = {});

// Spoken by the member of the player's fleet chosen for a ship post (0-15).
int CrewTalkMessage(int post, int id, FormatArgList args = {});
int CrewTalkMessageForSpeaker(int post, SpeakerMessageTable table, FormatArgList args = {});
int CrewAskYesNoForSpeaker(int post, SpeakerMessageTable table, FormatArgList args = {});

// The entry of the hero being played, or of hero 0 to the edition's last (any other value: the
// hero being played); an entry of -1 falls back to the first present one; -1 when none is.
int PickMessageForHero(HeroMessageTable table);
int PickMessageForHeroNumber(HeroMessageTable table, int hero);
// Spoken by the player himself.
int HeroTalkMessage(int id, FormatArgList args = {});
int HeroTalkMessageForHero(HeroMessageTable table, FormatArgList args = {});

// The message box with a notice of the program's own, shown as it stands: neither formatted nor
// expanded, since a file's name may hold the letters the codes are made of.
int ShowNotice(std::string_view text);
// The notice naming the files a screen could not be used without, in the words of the start's
// check of the game folder: "X已損壞。" for a damaged file, "沒有X。" for one that is not there,
// one a line, as many whole lines as a box's text holds; empty without files.
std::string UnreadableFilesNotice(const CUnreadableFilesWatch& watch);
// Tells the player that notice in the message box; nothing without files.
void TellUnreadableFiles(const CUnreadableFilesWatch& watch);

// The caption strip: the text page by page in white 12 x 24 letters over the lower screen,
// each page waiting for a click under the marker, and at the end a last click. Without the
// strip (the screen effects not set up) it still waits for that click.
void ShowCaption(const char* format, FormatArgList args = {});

// A request's client: his bust picture and name from the template, at the bottom right of the
// portrait, always ending with the click wait.
int TalkClientMessage(const SRequestTemplate* client, int id, FormatArgList args = {});

}  // namespace nv7
