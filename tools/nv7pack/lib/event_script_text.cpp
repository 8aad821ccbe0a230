/*
 * Turns event script lines into 16-bit command words with Big5 texts, and such a script back into
 * lines. Encoding runs over the same lines twice: the first run records label offsets, the second
 * uses them for jump distances and reports the errors. A dispatcher hands each line to the writer
 * for its command, which appends to one shared buffer, so a writer has to produce the same number
 * of bytes in both runs. Listing walks the script by decoded command lengths, gathers jump
 * targets, then writes the lines, falling back to raw words where a command has no text form. Both
 * directions rely on the same bit positions, so change them together.
 */
#include "tools/nv7pack/lib/event_script_text.h"

#include <algorithm>
#include <cstdio>

#include "game/events/event_check.h"
#include "game/events/event_command.h"
#include "platform/text_codec.h"
#include "tools/nv7pack/lib/big5_text.h"
#include "tools/nv7pack/lib/event_words.h"

namespace nv7::pack {
namespace {

// Flag of the first choice in the low byte of a choose command. It is shifted right by the
// choice's index, so the second choice has 0x40 and the third 0x20.
constexpr int kChoiceMessageBit = 0x80;
// Top bit of the second word of class 0, sub 0: set for "store", clear for "end". The other 15
// bits hold the script id or the value of "end".
constexpr std::uint16_t kStoreBit = 0x8000;

// Eight digits, the "0x" and the closing NUL take 11 characters at most, so the buffer holds the
// largest value.
std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

// The class lies in bits 13-15, the sub-command in bits 8-12 and the low byte below them:
// Command(2, 3, 0x85) is 0x4385. The low value is cut to 8 bits so that it cannot spill into the
// sub-command; class and sub are not cut, so they have to stay within 0-7 and 0-31.
std::uint16_t Command(int klass, int sub, int low) {
    return static_cast<std::uint16_t>((klass << 13) | (sub << 8) | (low & 0xff));
}

void PutU16(Bytes& out, std::uint32_t v) {
    ByteWriter(out).U16le(v);
}

// No length is stored with a text: the NUL is its end, and it counts in the offsets of the texts
// that follow it.
void PutText(Bytes& out, const std::string& big5) {
    ByteWriter(out).Append(big5);
    out.push_back(0);
}

// Evenness is counted from the start of the command, not of the buffer. A command of 13 bytes gets
// one zero byte and becomes 14; one of 14 stays as it is.
void PadEven(Bytes& out, std::size_t start) {
    if ((out.size() - start) % 2 != 0) out.push_back(0);
}

// One script being encoded: two passes, the first to find where the jump labels lie.
class ScriptEncoder {
public:
    // The symbols, the options and the error list are held by reference and must outlive the
    // encoder.
    ScriptEncoder(const EventSymbols& symbols, const EventBuildOptions& options,
                  std::vector<std::string>& errors)
        : m_symbols(symbols), m_options(options), m_errors(errors) {}

    // The label table is kept between the runs while the buffer starts afresh. The offsets of the
    // first run hold in the second because a jump takes four bytes whether or not its target is
    // known yet.
    bool Encode(std::span<const EventLine* const> lines, Bytes& out) {
        for (int pass = 0; pass < 2; ++pass) {
            m_final = pass == 1;
            m_out.clear();
            // Failures of the first run can be dropped: the same line fails again in the second,
            // and there the message is recorded.
            m_ok = true;
            for (const EventLine* line : lines)
                Line(*line);
        }
        // The bytes are handed over on failure too, so the caller has to look at the result before
        // using them.
        out = m_out;
        return m_ok;
    }

private:
    // Messages are kept in the second run alone, otherwise one faulty line would be reported
    // twice. Encoding goes on after a failure, so one build can list several errors. The false it
    // returns lets a bool writer fail in one statement.
    bool Fail(const EventLine& line, const std::string& message) {
        if (m_final) m_errors.push_back(line.where + ": " + message);
        m_ok = false;
        return false;
    }

    // Looks for KEY=VALUE after the mnemonic; the first match wins when a key is repeated. The
    // view points into the line's token, so it is valid as long as the line is.
    std::optional<std::string_view> Option(const EventLine& line, std::string_view key) const {
        for (std::size_t i = 1; i < line.tokens.size(); ++i) {
            if (line.tokens[i].HasValue() && line.tokens[i].Key() == key)
                return line.tokens[i].Value();
        }
        return std::nullopt;
    }
    // The words and texts of the line without '=' after the mnemonic.
    std::vector<const EventToken*> Positionals(const EventLine& line) const {
        std::vector<const EventToken*> out;
        for (std::size_t i = 1; i < line.tokens.size(); ++i) {
            if (!line.tokens[i].HasValue()) out.push_back(&line.tokens[i]);
        }
        return out;
    }
    // A missing key is an error unless a fallback is given; a value that is no number is an error
    // even with one, and then nothing is returned. Callers add value_or(0) so that the command
    // keeps its size after the failure.
    std::optional<long long> Number(const EventLine& line, std::string_view key,
                                    std::optional<long long> fallback = std::nullopt) {
        const auto text = Option(line, key);
        if (!text) {
            if (!fallback) Fail(line, "'" + std::string(key) + "' is missing");
            return fallback;
        }
        const auto v = ParseEventNumber(*text);
        if (!v) Fail(line, "'" + std::string(key) + "' needs a number");
        return v;
    }
    // A quoted text in Big5; one the code page cannot hold is refused.
    std::string Text(const EventLine& line, std::string_view utf8) {
        std::string refusal;
        std::optional<std::string> big5 = ToBig5(utf8, &refusal);
        if (!big5) Fail(line, refusal);
        // A refused text goes on as an empty one, which keeps the encoder running to the next
        // line; the failure is already noted.
        return big5.value_or(std::string());
    }
    // "low=" carries bits of the low byte that a command's own fields do not cover. Its default of
    // 0 matches LowText, which prints nothing for 0.
    int Low(const EventLine& line) { return static_cast<int>(Number(line, "low", 0).value_or(0)); }

    // Takes a label or a plain number, with or without the leading '@'. `what` is used in the
    // message alone. On an unknown name the result is empty and callers write 0 in its place.
    std::optional<int> Reference(const EventLine& line,
                                 const std::map<std::string, int, std::less<>>& labels,
                                 std::string_view token, const char* what) {
        if (token.starts_with("@")) token.remove_prefix(1);
        const auto v = EventSymbols::Resolve(labels, token);
        if (!v) Fail(line, std::string("unknown ") + what + " '" + std::string(token) + "'");
        return v;
    }

    // Packs a transition into one byte: kind in bits 4-7, variant in bits 2-3, speed in bits 0-1.
    // Without the option the byte is 0, which TransitionText leaves out again.
    int Transition(const EventLine& line) {
        const auto text = Option(line, "transition");
        if (!text) return 0;
        const std::vector<std::string> parts = [&] {
            std::vector<std::string> p;
            std::string_view rest = *text;
            while (true) {
                const std::size_t slash = rest.find('/');
                // Without a further slash the length is npos, so this takes the whole remainder,
                // and the loop ends after it. An empty part between two slashes is kept and counts
                // as a part.
                p.emplace_back(rest.substr(0, slash));
                if (slash == std::string_view::npos) break;
                rest = rest.substr(slash + 1);
            }
            return p;
        }();
        // A single number is the packed byte itself: "transition=54" says the same as
        // "transition=3/1/2".
        if (parts.size() == 1) return static_cast<int>(ParseEventNumber(parts[0]).value_or(0));
        if (parts.size() != 3) {
            Fail(line, "a transition is KIND/VARIANT/SPEED");
            return 0;
        }
        // A part that is no number becomes -1 and is caught by the range check below.
        const long long k = ParseEventNumber(parts[0]).value_or(-1);
        const long long v = ParseEventNumber(parts[1]).value_or(-1);
        const long long s = ParseEventNumber(parts[2]).value_or(-1);
        if (k < 0 || k > 15 || v < 0 || v > 3 || s < 0 || s > 3) {
            Fail(line, "a transition's kind is 0-15, its variant and speed 0-3");
            return 0;
        }
        // For 3/1/2 this is 48 + 4 + 2 = 54, or 0x36.
        return static_cast<int>((k << 4) | (v << 2) | s);
    }

    // A choice or a crew member's text: a quoted text, or @MESSAGE.
    struct Choice {
        // Tells which of the other two members counts: `number` when true, `big5` when false.
        bool message = false;
        int number = 0;
        std::string big5;
    };
    // Quotes decide the form. An unquoted word is looked up as a message even without '@', and an
    // unknown one leaves number 0 after the failure.
    Choice ChoiceOf(const EventLine& line, const EventToken& token) {
        Choice c;
        if (token.quoted) {
            c.big5 = Text(line, token.text);
            return c;
        }
        c.message = true;
        c.number = Reference(line, m_symbols.messages, token.text, "message").value_or(0);
        return c;
    }

    // Writes the command word and the distance from the end of this four-byte command to the
    // target. The target is a label, or "+N" with the distance given directly.
    void Jump(const EventLine& line, int sub) {
        const auto pos = Positionals(line);
        if (pos.size() != 1) {
            Fail(line, "a jump needs one target");
            return;
        }
        const std::string& target = pos[0]->text;
        long long distance = 0;
        if (target.starts_with("+")) {
            // An unreadable number gives -1, which the check in the second run refuses.
            distance = ParseEventNumber(std::string_view(target).substr(1)).value_or(-1);
        } else if (const auto it = m_labels.find(target); it != m_labels.end()) {
            // m_out.size() is still the offset of the jump itself, and the 4 is its own length. A
            // jump at 10 to a label at 20 stores 20 - 10 - 4 = 6.
            distance =
                static_cast<long long>(it->second) - static_cast<long long>(m_out.size()) - 4;
        } else if (m_final) {
            // In the first run a forward label is normally not known yet, so its absence counts as
            // an error in the second run alone. The distance 0 holds the place until then.
            Fail(line, "unknown jump target '" + target + "'");
        }
        // The distance is an unsigned 16-bit word, so a target before the end of the jump cannot
        // be written.
        if (m_final && (distance < 0 || distance > 0xffff)) {
            Fail(line, "a jump goes forward at most 65535 bytes");
            distance = 0;
        }
        PutU16(m_out, Command(0, sub, Low(line)));
        PutU16(m_out, static_cast<std::uint32_t>(distance));
    }

    // Layout: the command word, one value word per choice, then the texts. A value is a message
    // number or the offset of a text from the first byte after the value words. The choices "Yes"
    // and "No" get the values 0 and 4; with 7 bytes of text the command has 2 + 4 + 7 = 13 bytes
    // and is padded to 14.
    void Choose(const EventLine& line) {
        const auto pos = Positionals(line);
        if (pos.size() < 2 || pos.size() > 3) {
            Fail(line, "choose takes two or three choices");
            return;
        }
        const std::size_t start = m_out.size();
        std::vector<Choice> choices;
        int bits = 0;
        for (std::size_t i = 0; i < pos.size(); ++i) {
            choices.push_back(ChoiceOf(line, *pos[i]));
            // The flag tells the reader to take the value as a message number and not as a text
            // offset.
            if (choices.back().message) bits |= kChoiceMessageBit >> i;
        }
        // The sub-command is the number of choices less one, so it is 1 or 2; sub 0 of this class
        // is "click".
        PutU16(m_out, Command(1, static_cast<int>(pos.size()) - 1, bits | Low(line)));
        Bytes data;
        std::vector<std::uint32_t> values;
        for (const Choice& c : choices) {
            // The offset is taken before the text is appended, so it is the place where this text
            // will start.
            values.push_back(c.message ? static_cast<std::uint32_t>(c.number)
                                       : static_cast<std::uint32_t>(data.size()));
            if (!c.message) PutText(data, c.big5);
        }
        // The command ends after the text at the last choice's value, even when that choice
        // names a message: its number must then lead to the end of the texts.
        if (choices.back().message) {
            // The number doubles as an offset into the texts, so it is measured against them.
            const std::uint32_t m = values.back();
            if (m >= data.size()) {
                // Zeros are added until the byte at offset m is itself a NUL. With "Yes" (4 bytes)
                // and @10 the data grows to 11 bytes, and the empty text at 10 closes the command.
                data.resize(m + 1, 0);
            } else {
                // Here m falls inside the texts, and the first NUL from there has to be their last
                // byte. With "Yes" and "No" before it, @5 is accepted, since it reaches the NUL at
                // 6; @2 is refused, since it stops at the NUL at 3. The search finds a NUL because
                // the data ends with one.
                const auto nul = std::find(data.begin() + m, data.end(), std::uint8_t{0});
                if (nul + 1 != data.end())
                    Fail(line, "the last choice's message number points into the choice texts");
            }
        }
        for (std::uint32_t v : values)
            PutU16(m_out, v);
        m_out.insert(m_out.end(), data.begin(), data.end());
        PadEven(m_out, start);
    }

    // Two forms share one sub-command. A message reference takes three words: command, number and
    // the "third" value. A quoted text takes the command, the marker kInlineData in place of the
    // number, a word of fields, and the text from byte 6 on.
    void Say(const EventLine& line) {
        const auto pos = Positionals(line);
        if (pos.size() == 1 && !pos[0]->quoted) {
            PutU16(m_out, Command(2, display_op::kMessage, Low(line)));
            PutU16(m_out,
                   static_cast<std::uint32_t>(
                       Reference(line, m_symbols.messages, pos[0]->text, "message").value_or(0)));
            PutU16(m_out, static_cast<std::uint32_t>(Number(line, "third", 0).value_or(0)));
            return;
        }
        if (pos.size() != 1 || !pos[0]->quoted) {
            Fail(line, "say takes @MESSAGE or a quoted text");
            return;
        }
        const std::size_t start = m_out.size();
        // The speaker has no default, so an inline text without "speaker=" is an error; the other
        // fields fall back to 0.
        const long long speaker = Number(line, "speaker").value_or(0);
        const long long kind = Number(line, "kind", 0).value_or(0);
        const long long place = Number(line, "place", 0).value_or(0);
        const long long rest = Number(line, "rest", 0).value_or(0);
        PutU16(m_out, Command(2, display_op::kMessage, Low(line)));
        PutU16(m_out, kInlineData);
        // Speaker in bits 8-15, kind in 6-7, place in 4-5, the rest in 0-3: speaker=5 kind=1
        // place=2 gives 0x0560.
        PutU16(m_out, static_cast<std::uint32_t>(((speaker & 0xff) << 8) | ((kind & 3) << 6) |
                                                 ((place & 3) << 4) | (rest & 0xf)));
        PutText(m_out, Text(line, pos[0]->text));
        PadEven(m_out, start);
    }

    // Layout: command word, flag word, nine value words, the post word at byte 22 (2 + 2 + 18),
    // then the texts from byte 24. The values work as in Choose, with text offsets counted from
    // the first text.
    void Crew(const EventLine& line) {
        const auto pos = Positionals(line);
        if (pos.size() != kCrewLineTexts) {
            Fail(line, "crew takes nine texts, one per personality");
            return;
        }
        const std::size_t start = m_out.size();
        std::uint32_t post = 0;
        // "word22=" gives the post word whole and takes precedence over "post=" and "place=". The
        // listing uses this form, so the word comes back bit for bit.
        if (const auto word = Option(line, "word22")) {
            post = static_cast<std::uint32_t>(ParseEventNumber(*word).value_or(0));
        } else {
            const long long p = Number(line, "post").value_or(0);
            const long long place = Number(line, "place", 0).value_or(0);
            // Posts from 16 up are stored as 0x11, so post=20 and post=16 give the same word,
            // 0x1100. The place goes into bits 6-7: post=3 place=1 gives 0x0340.
            post = static_cast<std::uint32_t>(((p >= 16 ? 0x11 : p) << 8) | ((place & 3) << 6));
        }
        // The message flags of the nine texts take bits 15 down to 7 of this word; "rest="
        // supplies the seven bits below them.
        std::uint32_t bits = static_cast<std::uint32_t>(Number(line, "rest", 0).value_or(0));
        Bytes data;
        std::vector<std::uint32_t> values;
        for (int i = 0; i < kCrewLineTexts; ++i) {
            const Choice c = ChoiceOf(line, *pos[static_cast<std::size_t>(i)]);
            // The first text has bit 15 and the ninth bit 7.
            if (c.message) bits |= 0x8000u >> i;
            values.push_back(c.message ? static_cast<std::uint32_t>(c.number)
                                       : static_cast<std::uint32_t>(data.size()));
            if (!c.message) PutText(data, c.big5);
        }
        PutU16(m_out, Command(2, display_op::kCrewLine, Low(line)));
        PutU16(m_out, bits);
        for (std::uint32_t v : values)
            PutU16(m_out, v);
        PutU16(m_out, post);
        m_out.insert(m_out.end(), data.begin(), data.end());
        PadEven(m_out, start);
    }

    // Black and white fades differ in the sub-command alone. Bit 7 of the low byte means "in" and
    // the code takes the seven bits below it: "in 5" is 0x85 and "out 5" is 0x05.
    void Fade(const EventLine& line, int sub) {
        const auto pos = Positionals(line);
        if (pos.size() != 2 || (pos[0]->text != "in" && pos[0]->text != "out")) {
            Fail(line, "a fade is 'in CODE' or 'out CODE'");
            return;
        }
        const int code = static_cast<int>(ParseEventNumber(pos[1]->text).value_or(0)) & 0x7f;
        PutU16(m_out, Command(2, sub, (pos[0]->text == "in" ? 0x80 : 0) | code));
    }

    // Three words: red sits in the low byte of the command, green and blue share the second word,
    // and the third holds the transition in its high byte, the clear flag in bit 7 and the rest
    // below it.
    void BackgroundColour(const EventLine& line) {
        const auto pos = Positionals(line);
        std::vector<long long> rgb;
        bool clear = false;
        for (const EventToken* t : pos) {
            // "clear" may stand anywhere among the numbers; the numbers themselves count in the
            // order red, green, blue.
            if (t->text == "clear") {
                clear = true;
            } else {
                // A word that is no number becomes -1 and fails the range check, so a misspelt
                // "clear" is refused as well.
                rgb.push_back(ParseEventNumber(t->text).value_or(-1));
            }
        }
        if (rgb.size() != 3 || rgb[0] < 0 || rgb[0] > 255 || rgb[1] < 0 || rgb[1] > 255 ||
            rgb[2] < 0 || rgb[2] > 255) {
            Fail(line, "background-colour takes red, green and blue 0-255");
            return;
        }
        // With transition=1/0/2 and "clear" this is 0x12 << 8 | 0x80 = 0x1280.
        const int third = (Transition(line) << 8) | (clear ? 0x80 : 0) |
                          static_cast<int>(Number(line, "rest", 0).value_or(0) & 0x7f);
        PutU16(m_out, Command(2, display_op::kBackgroundColour, static_cast<int>(rgb[0])));
        PutU16(m_out, static_cast<std::uint32_t>((rgb[1] << 8) | rgb[2]));
        PutU16(m_out, static_cast<std::uint32_t>(third));
    }

    // The top two bits of the second word say which option was given: 0 town, 1 event, 2 ruins, 3
    // none. If a line has more than one of them, the first in this order of tests counts.
    void Background(const EventLine& line) {
        std::uint32_t w = 0;
        if (const auto town = Option(line, "town")) {
            // A town alone has a kind, in bits 10-13 above its ten-bit number: town=5 kind=2 gives
            // 0x0805.
            w = static_cast<std::uint32_t>((Number(line, "kind", 0).value_or(0) & 0xf) << 10) |
                (ParseEventNumber(*town).value_or(0) & 0x3ff);
        } else if (const auto event = Option(line, "event")) {
            w = 0x4000u | (ParseEventNumber(*event).value_or(0) & 0x3ff);
        } else if (const auto ruins = Option(line, "ruins")) {
            w = 0x8000u | (ParseEventNumber(*ruins).value_or(0) & 0x3ff);
        } else if (const auto none = Option(line, "none")) {
            // "none" has no kind either, but its number may use the full 14 bits below the
            // selector.
            w = 0xc000u | (ParseEventNumber(*none).value_or(0) & 0x3fff);
        } else {
            Fail(line, "background takes town=, event=, ruins= or none=");
            return;
        }
        PutU16(m_out, Command(2, display_op::kBackground, Transition(line)));
        PutU16(m_out, w);
    }

    // Has two lengths. With an anchor the command is two words; with a position it is four, X and
    // Y following. Bit 15 of the second word tells them apart.
    void Still(const EventLine& line) {
        const long long kind = Number(line, "kind").value_or(0);
        const long long number = Number(line, "number").value_or(0);
        if (kind < 0 || kind > 3 || number < 0 || number > 255) {
            Fail(line, "a still's kind is 0-3 and its number 0-255");
            return;
        }
        std::uint32_t w = static_cast<std::uint32_t>((kind << 8) | number);
        const std::uint32_t rest = static_cast<std::uint32_t>(Number(line, "rest", 0).value_or(0));
        if (const auto anchor = Option(line, "anchor")) {
            // The anchor takes bits 11-14, which leaves bit 10 alone for "rest". kind=1 number=20
            // anchor=3 gives 0x8000 | 0x1800 | 0x0114 = 0x9914. An anchor wins over "at=" when
            // both are given.
            w |= 0x8000u | ((ParseEventNumber(*anchor).value_or(0) & 0xf) << 11) | (rest & 0x400);
            PutU16(m_out, Command(2, display_op::kStill, Transition(line)));
            PutU16(m_out, w);
            return;
        }
        const auto at = Option(line, "at");
        // A missing "at=" yields an empty list and so meets the same refusal as a position without
        // exactly two parts.
        const std::vector<std::string> xy = at ? SplitEventList(*at) : std::vector<std::string>{};
        if (xy.size() != 2) {
            Fail(line, "a still takes anchor=A or at=X,Y");
            return;
        }
        PutU16(m_out, Command(2, display_op::kStill, Transition(line)));
        // Bit 15 stays clear to mark the form with a position; "rest" may fill bits 10-14, the
        // ones an anchored still uses for the anchor and its own rest bit.
        PutU16(m_out, w | (rest & 0x7c00));
        PutU16(m_out, static_cast<std::uint32_t>(ParseEventNumber(xy[0]).value_or(0)) & 0xffff);
        PutU16(m_out, static_cast<std::uint32_t>(ParseEventNumber(xy[1]).value_or(0)) & 0xffff);
    }

    // Refused for the base edition, so such a line cannot get into a base script. Otherwise three
    // words: command, width, picture.
    void Sweep(const EventLine& line) {
        if (m_options.edition == EventEdition::Base) {
            Fail(line, "the base edition has no curtain sweep");
            return;
        }
        const long long kind = Number(line, "kind", 0).value_or(0);
        const long long speed = Number(line, "speed", 0).value_or(0);
        const long long direction = Number(line, "direction", 0).value_or(0);
        // Kind in bits 6-7, speed in 4-5, direction in 3, and "low=" in the three bits left:
        // kind=1 speed=2 direction=1 gives 0x40 | 0x20 | 0x08 = 0x68.
        const int low = static_cast<int>(((kind & 3) << 6) | ((speed & 3) << 4) |
                                         ((direction & 1) << 3) | (Low(line) & 7));
        PutU16(m_out, Command(2, display_op::kCurtainSweep, low));
        PutU16(m_out, static_cast<std::uint32_t>(Number(line, "width").value_or(0)) & 0xffff);
        PutU16(m_out, static_cast<std::uint32_t>(Number(line, "picture").value_or(0)) & 0xffff);
    }

    // test and apply: a table entry, or a word inline.
    void TableOrInline(const EventLine& line, int klass, WordFamily family,
                       const std::map<std::string, int, std::less<>>& labels, const char* what) {
        const auto pos = Positionals(line);
        if (!pos.empty() && pos[0]->text == "inline") {
            std::uint32_t word = 0;
            std::string error;
            // Passes on what follows the mnemonic and the word "inline"; the test above ensures
            // that the line has at least these two tokens.
            const std::span<const EventToken> rest(line.tokens.data() + 2, line.tokens.size() - 2);
            if (!EncodeEventWord(family, rest, word, error)) {
                Fail(line, error);
                return;
            }
            // This check concerns inline updates in the enhanced edition, and there only when the
            // options ask for it. A result of 0 or more is the person at fault, so 0 counts as a
            // person and not as "none".
            if (family == WordFamily::Update && m_options.edition == EventEdition::Enhanced &&
                m_options.refusePartialPersons) {
                if (const int person = PartialPersonGivenItem(word); person >= 0)
                    Fail(line, "the update " + PartialPersonItemFault(person));
            }
            PutU16(m_out, Command(klass, 0, Low(line)));
            // The marker stands where a table number would be and tells the reader that a 32-bit
            // word follows. The inline form has 8 bytes, the table form 4.
            PutU16(m_out, kInlineData);
            ByteWriter(m_out).U32le(word);
            return;
        }
        if (pos.size() != 1) {
            Fail(line, std::string(what) + " takes one reference or 'inline'");
            return;
        }
        // The reference is a row number of the condition or update table, depending on the labels
        // passed in.
        PutU16(m_out, Command(klass, 0, Low(line)));
        PutU16(m_out,
               static_cast<std::uint32_t>(Reference(line, labels, pos[0]->text, what).value_or(0)));
    }

    // Commands of one word whose low byte is the one positional number.
    bool LowCommand(const EventLine& line, int klass, int sub, int offset = 0) {
        // What is stored is the number less `offset`, and that difference has to fit a byte: with
        // offset 2, "music 5" stores 3. On failure nothing is written. The dispatcher can ignore
        // the result because Fail has already noted the error.
        const auto pos = Positionals(line);
        const auto v = pos.size() == 1 ? ParseEventNumber(pos[0]->text) : std::nullopt;
        if (!v || *v - offset < 0 || *v - offset > 255)
            return Fail(line, "a number 0-255 is needed");
        PutU16(m_out, Command(klass, sub, static_cast<int>(*v - offset)));
        return true;
    }

    // Copies numbers as they are, as bytes or as words, without adding a command word or padding.
    // It stops at the first value that does not fit; those before it remain in the buffer of a
    // script that has already failed.
    void Raw(const EventLine& line, bool bytes) {
        for (const EventToken* t : Positionals(line)) {
            const auto v = ParseEventNumber(t->text);
            if (!v || *v < 0 || *v > (bytes ? 0xff : 0xffff)) {
                Fail(line, "raw values must fit their size");
                return;
            }
            if (bytes)
                m_out.push_back(static_cast<std::uint8_t>(*v));
            else
                PutU16(m_out, static_cast<std::uint32_t>(*v));
        }
    }

    void Line(const EventLine& line);

    const EventSymbols& m_symbols;
    const EventBuildOptions& m_options;
    std::vector<std::string>& m_errors;
    // Label name to byte offset from the start of the script; filled in the first run and read by
    // Jump.
    std::map<std::string, std::uint32_t, std::less<>> m_labels;
    // Bytes of the current run. Its size is the offset of the next command, which labels and jumps
    // rely on.
    Bytes m_out;
    // True in the second run, when the labels are known and messages are recorded.
    bool m_final = false;
    // Result of the current run; Fail clears it.
    bool m_ok = true;
};

// Dispatches one line by its first token, so a line must have at least one. The numbers passed to
// Command are class and sub-command, and ScriptLister::Command has to read the same ones back.
void ScriptEncoder::Line(const EventLine& line) {
    const std::string& m = line.tokens[0].text;
    // A label is one token ending in ':' with a name before it; it writes no bytes and marks the
    // offset of whatever comes next. A lone ":" falls through to the unknown command.
    if (line.tokens.size() == 1 && m.size() > 1 && m.back() == ':') {
        m_labels[m.substr(0, m.size() - 1)] = static_cast<std::uint32_t>(m_out.size());
        return;
    }
    const auto pos = Positionals(line);
    if (m == "end") {
        PutU16(m_out, Command(0, 0, Low(line)));
        // The mask keeps bit 15 clear, since with that bit set the command would read as a
        // "store".
        PutU16(m_out, static_cast<std::uint32_t>(Number(line, "w", 0).value_or(0) & 0x7fff));
    } else if (m == "store") {
        const auto id = pos.size() == 1 ? Reference(line, m_symbols.ids, pos[0]->text, "script id")
                                        : std::nullopt;
        // A single id that cannot be resolved was reported by Reference already; the test on the
        // count avoids a second message for it. "happened" below does the same.
        if (!id && pos.size() != 1) Fail(line, "store takes one script id");
        PutU16(m_out, Command(0, 0, Low(line)));
        // "store 5" gives the second word 0x8005.
        PutU16(m_out, kStoreBit | (static_cast<std::uint32_t>(id.value_or(0)) & 0x7fff));
    } else if (m == "jump" || m == "jump-if-0" || m == "jump-if-1" || m == "jump-if-2") {
        // Plain and conditional jumps are subs 1 to 4 of class 0, in the order of the lister's
        // kJumps.
        Jump(line, m == "jump" ? 1 : m == "jump-if-0" ? 2 : m == "jump-if-1" ? 3 : 4);
    } else if (m == "wait") {
        LowCommand(line, 0, 5);
    } else if (m == "click") {
        PutU16(m_out, Command(1, 0, Low(line)));
    } else if (m == "choose") {
        Choose(line);
    } else if (m == "say") {
        Say(line);
    } else if (m == "crew") {
        Crew(line);
    } else if (m == "black-fade" || m == "white-fade") {
        Fade(line, m == "black-fade" ? display_op::kBlackFade : display_op::kWhiteFade);
    } else if (m == "background-colour") {
        BackgroundColour(line);
    } else if (m == "background") {
        Background(line);
    } else if (m == "clear-stills") {
        PutU16(m_out, Command(2, display_op::kClearStills, Transition(line)));
    } else if (m == "still") {
        Still(line);
    } else if (m == "animation") {
        LowCommand(line, 2, display_op::kAnimation);
    } else if (m == "sweep") {
        Sweep(line);
    } else if (m == "gold-box") {
        const std::string mode = pos.size() == 1 ? pos[0]->text : "";
        // The three names stand for 0, 1 and 2. Other input goes to LowCommand, which takes a
        // number and reports everything else; "end-game" works the same way.
        const int code = mode == "show" ? 0 : mode == "draw" ? 1 : mode == "hide" ? 2 : -1;
        if (code < 0) {
            LowCommand(line, 2, display_op::kGoldBox);
        } else {
            PutU16(m_out, Command(2, display_op::kGoldBox, code));
        }
    } else if (m == "music-stop") {
        LowCommand(line, 3, 0);
    } else if (m == "music") {
        // "scene" is the low byte 255. A track is stored as its number less 2, and the lister adds
        // the 2 again.
        if (pos.size() == 1 && pos[0]->text == "scene")
            PutU16(m_out, Command(3, 1, 255));
        else
            LowCommand(line, 3, 1, 2);
    } else if (m == "effect-stop") {
        LowCommand(line, 3, 2);
    } else if (m == "effect") {
        LowCommand(line, 3, 3);
    } else if (m == "test") {
        TableOrInline(line, 4, WordFamily::Condition, m_symbols.conditions, "condition");
    } else if (m == "happened") {
        PutU16(m_out, Command(4, 1, Low(line)));
        const auto t = pos.size() == 1
                           ? Reference(line, m_symbols.triggers, pos[0]->text, "trigger")
                           : std::nullopt;
        if (!t && pos.size() != 1) Fail(line, "happened takes one trigger record");
        PutU16(m_out, static_cast<std::uint32_t>(t.value_or(0)) & 0xffff);
    } else if (m == "apply") {
        TableOrInline(line, 5, WordFamily::Update, m_symbols.updates, "update");
    } else if (m == "nothing") {
        PutU16(m_out, Command(6, 0, Low(line)));
    } else if (m == "minigame") {
        LowCommand(line, 6, 1);
    } else if (m == "town-scene") {
        const auto mode = Option(line, "mode");
        PutU16(
            m_out,
            Command(6, 2, mode ? 0x80 | (ParseEventNumber(*mode).value_or(0) & 0x7f) : Low(line)));
    } else if (m == "move-fleet") {
        const auto town = Option(line, "town");
        // "hero" is stored as town 255. A missing or unreadable town becomes -1 and is refused by
        // the check below.
        const long long t = town && *town == "hero" ? 255
                            : town                  ? ParseEventNumber(*town).value_or(-1)
                                                    : -1;
        if (t < 0 || t > 255) Fail(line, "move-fleet takes town=N or town=hero");
        PutU16(m_out, Command(6, 3, static_cast<int>(Number(line, "commander").value_or(0))));
        // The town takes the low byte of the second word and "rest" the high byte: town=7 rest=1
        // gives 0x0107.
        PutU16(m_out, static_cast<std::uint32_t>(t & 0xff) |
                          (static_cast<std::uint32_t>(Number(line, "rest", 0).value_or(0)) << 8));
    } else if (m == "join-battle") {
        PutU16(m_out, Command(6, 4, static_cast<int>(Number(line, "commander").value_or(0))));
    } else if (m == "end-game") {
        const std::string how = pos.size() == 1 ? pos[0]->text : "";
        const int code = how == "complete" ? 0 : how == "over" ? 1 : how == "title" ? 2 : -1;
        if (code < 0)
            LowCommand(line, 6, 5);
        else
            PutU16(m_out, Command(6, 5, code));
    } else if (m == "event-fleet") {
        LowCommand(line, 6, 6);
    } else if (m == "skip" || m == "word") {
        // Both names write their numbers unchanged. The number after "skip" is therefore the
        // complete command word, class bits included, which is how the lister prints it.
        Raw(line, false);
    } else if (m == "byte") {
        Raw(line, true);
    } else {
        Fail(line, "unknown command '" + m + "'");
    }
}

// ---- listing ----

std::string Utf8Of(std::string_view big5) {
    return QuoteEventText(platform::Big5ToUtf8(big5));
}

// Reverses ScriptEncoder::Transition: 0x36 gives " transition=3/1/2". Zero gives nothing, since a
// line without the option encodes to 0.
std::string TransitionText(int byte) {
    if (byte == 0) return "";
    return " transition=" + std::to_string(byte >> 4) + "/" + std::to_string((byte >> 2) & 3) +
           "/" + std::to_string(byte & 3);
}

// Leaves out a zero because the encoder takes a missing "low=" as 0. The leading blank lets
// callers append the result directly.
std::string LowText(int low) {
    return low != 0 ? " low=" + std::to_string(low) : "";
}

// Writes a script as lines the encoder reads. It keeps a view of the script and does not own the
// bytes, so they must stay in place while it is used.
class ScriptLister {
public:
    ScriptLister(std::span<const std::uint8_t> script, EventEdition edition)
        : m_script(script),
          m_layout(edition == EventEdition::Base ? kBaseEventLayout : kEnhancedEventLayout) {}

    // Goes over the script three times: to find where commands start, to collect where jumps lead,
    // and to write the lines with the labels in place.
    std::vector<std::string> List() {
        // Commands first, to know which jump targets fall on a command.
        std::vector<std::uint32_t> starts;
        for (std::uint32_t at = 0; at < m_script.size();) {
            const SEventCommand c = DecodeEventCommand(m_script, at, m_layout);
            starts.push_back(at);
            // The start of a command that is cut short is kept in the list, so that the last loop
            // reaches it and writes the remaining bytes raw.
            if (!c.whole) break;
            at += c.length;
        }
        std::map<std::uint32_t, bool> targets;
        for (std::uint32_t at : starts) {
            const SEventCommand c = DecodeEventCommand(m_script, at, m_layout);
            // Subs 1 to 4 of the flow class are the jumps. Their target is counted from the end of
            // the four-byte command, as in the encoder: a jump at 10 with distance 6 leads to 20,
            // which is named L20.
            if (c.whole && c.klass == ScriptClass::Flow && c.sub >= 1 && c.sub <= 4)
                targets[at + 4u + Word(at + 2)] = true;
        }
        std::vector<std::string> lines;
        for (std::uint32_t at : starts) {
            // The label goes before the command at its offset, because the encoder gives a label
            // the offset of what follows it.
            if (targets.count(at)) lines.push_back(Label(at) + ":");
            const SEventCommand c = DecodeEventCommand(m_script, at, m_layout);
            if (!c.whole) {
                RawTail(at, lines);
                break;
            }
            lines.push_back(Command(at, c, targets));
        }
        // A jump may lead to the very end of the script, where no command starts and the loop
        // above prints no label. After a last command that is cut short this label is left out.
        if (targets.count(static_cast<std::uint32_t>(m_script.size())) &&
            (starts.empty() || DecodeEventCommand(m_script, starts.back(), m_layout).whole)) {
            lines.push_back(Label(static_cast<std::uint32_t>(m_script.size())) + ":");
        }
        return lines;
    }

private:
    static std::string Label(std::uint32_t at) { return "L" + std::to_string(at); }
    std::uint16_t Word(std::uint64_t at) const { return ScriptWord(m_script, at); }
    std::string Text(std::uint64_t at) const {
        // A negative length is taken as an empty text, so it does not turn into a huge size in the
        // conversion.
        const std::int64_t n = ScriptTextLength(m_script, at);
        return Utf8Of(std::string_view(reinterpret_cast<const char*>(m_script.data()) + at,
                                       static_cast<std::size_t>(n < 0 ? 0 : n)));
    }
    // `base` is where the command's texts begin; a text's value is its offset from there, while a
    // message number is printed as it is.
    std::string Choice(bool message, std::uint16_t value, std::uint64_t base) const {
        return message ? "@" + std::to_string(value) : Text(base + value);
    }
    // Writes what is left from `at` on as words, and an odd last byte as "byte", so that the
    // encoder restores the same bytes.
    void RawTail(std::uint32_t at, std::vector<std::string>& lines) const {
        for (; at + 1 < m_script.size(); at += 2)
            lines.push_back("word " + Hex(Word(at)));
        if (at < m_script.size()) lines.push_back("byte " + Hex(m_script[at]));
    }
    // Raw form of a single command, for those without a line of their own.
    std::string Words(std::uint32_t at, std::uint32_t length) const {
        std::string out = "word";
        for (std::uint32_t i = 0; i < length; i += 2)
            out += " " + Hex(Word(at + i));
        return out;
    }

    std::string Command(std::uint32_t at, const SEventCommand& c,
                        const std::map<std::uint32_t, bool>& targets) const;

    std::span<const std::uint8_t> m_script;
    const SEventFileLayout& m_layout;
};

// Gives the line for the command at `at`. A case that knows no text form leaves the switch by
// break and ends at the raw words on the last line; a new sub-command therefore stays listed until
// it gets its own case.
std::string ScriptLister::Command(std::uint32_t at, const SEventCommand& c,
                                  const std::map<std::uint32_t, bool>& targets) const {
    // Both words are read before the command's length matters. For a shorter command they belong
    // to what follows it, so a case may use them only if its form includes them.
    const std::uint16_t w2 = Word(at + 2);
    const std::uint16_t w4 = Word(at + 4);
    const int low = c.low;
    switch (c.klass) {
        case ScriptClass::Flow: {
            if (c.sub == 0) {
                if (w2 & kStoreBit) return "store " + std::to_string(w2 & 0x7fff) + LowText(low);
                return "end" + std::string(w2 ? " w=" + std::to_string(w2) : "") + LowText(low);
            }
            static const char* const kJumps[] = {"jump", "jump-if-0", "jump-if-1", "jump-if-2"};
            if (c.sub <= 4) {
                const std::uint32_t target = at + 4u + w2;
                const std::string to =
                    targets.count(target) ? Label(target) : "+" + std::to_string(w2);
                return std::string(kJumps[c.sub - 1]) + " " + to + LowText(low);
            }
            if (c.sub == 5) return "wait " + std::to_string(low);
            break;
        }
        case ScriptClass::Choice: {
            if (c.sub == 0) return "click" + LowText(low);
            std::string out = "choose";
            for (int i = 0; i < c.choices; ++i) {
                out += " " +
                       Choice(low & (kChoiceMessageBit >> i), Word(at + 2u + 2u * i), c.textBase);
            }
            // The flags of the choices are already shown by '@', so they are masked out here: with
            // two choices 0xff >> 2 leaves the low six bits.
            return out + LowText(low & (0xff >> c.choices));
        }
        case ScriptClass::Display:
            switch (c.sub) {
                case display_op::kMessage:
                    // The marker in the second word means that the text follows in the script;
                    // otherwise this word is a message number and the third word is printed when
                    // it is not 0.
                    if (w2 != kInlineData) {
                        return "say @" + std::to_string(w2) + LowText(low) +
                               (w4 ? " third=" + std::to_string(w4) : "");
                    }
                    return "say speaker=" + std::to_string(w4 >> 8) +
                           " kind=" + std::to_string((w4 >> 6) & 3) +
                           " place=" + std::to_string((w4 >> 4) & 3) +
                           ((w4 & 0xf) ? " rest=" + std::to_string(w4 & 0xf) : "") + LowText(low) +
                           " " + Text(at + 6u);
                case display_op::kCrewLine: {
                    const std::uint16_t post = Word(at + 22);
                    // The post word is printed raw and not as post and place, since those two
                    // cannot express all of its bits.
                    std::string out = "crew word22=" + Hex(post);
                    for (int i = 0; i < kCrewLineTexts; ++i) {
                        // Bit 15 belongs to the first text, as in the encoder. The value words
                        // start at byte 4 and the text offsets count from the end of the fixed
                        // part.
                        out += " " + Choice(w2 & (0x8000u >> i), Word(at + 4u + 2u * i),
                                            at + kCrewLineFixedBytes);
                    }
                    return out + ((w2 & 0x7f) ? " rest=" + std::to_string(w2 & 0x7f) : "") +
                           LowText(low);
                }
                case display_op::kBlackFade:
                case display_op::kWhiteFade:
                    return std::string(c.sub == display_op::kBlackFade ? "black-fade"
                                                                       : "white-fade") +
                           ((low & 0x80) ? " in " : " out ") + std::to_string(low & 0x7f);
                case display_op::kBackgroundColour:
                    return "background-colour " + std::to_string(low) + " " +
                           std::to_string(w2 >> 8) + " " + std::to_string(w2 & 0xff) +
                           TransitionText(w4 >> 8) + ((w4 & 0x80) ? " clear" : "") +
                           ((w4 & 0x7f) ? " rest=" + std::to_string(w4 & 0x7f) : "");
                case display_op::kBackground: {
                    static const char* const kKinds[] = {"town", "event", "ruins", "none"};
                    // The top two bits index kKinds, whose order matches the selectors written by
                    // the encoder's Background.
                    const int which = w2 >> 14;
                    std::string out = std::string("background ") + kKinds[which] + "=" +
                                      std::to_string(which == 3 ? (w2 & 0x3fff) : (w2 & 0x3ff));
                    if (which == 0 && (w2 >> 10) & 0xf)
                        out += " kind=" + std::to_string((w2 >> 10) & 0xf);
                    return out + TransitionText(low);
                }
                case display_op::kClearStills:
                    return "clear-stills" + TransitionText(low);
                case display_op::kStill: {
                    std::string out = "still kind=" + std::to_string((w2 >> 8) & 3) +
                                      " number=" + std::to_string(w2 & 0xff);
                    // Bit 15 means anchored; then bits 11-14 are the anchor and the next words are
                    // not part of the command. Otherwise the position follows and bits 10-14 are
                    // printed as "rest".
                    if (w2 & 0x8000) {
                        out += " anchor=" + std::to_string((w2 >> 11) & 0xf);
                        if (w2 & 0x400) out += " rest=" + Hex(w2 & 0x400);
                    } else {
                        out += " at=" + std::to_string(w4) + "," + std::to_string(Word(at + 6));
                        if (w2 & 0x7c00) out += " rest=" + Hex(w2 & 0x7c00);
                    }
                    return out + TransitionText(low);
                }
                case display_op::kAnimation:
                    return "animation " + std::to_string(low);
                case display_op::kCurtainSweep:
                    // Only the six-byte form has a width and a picture. With another length under
                    // the chosen layout the command is listed as raw words.
                    if (c.length != 6) break;
                    return "sweep picture=" + std::to_string(w4) +
                           " kind=" + std::to_string(low >> 6) +
                           " direction=" + std::to_string((low >> 3) & 1) +
                           " speed=" + std::to_string((low >> 4) & 3) +
                           " width=" + std::to_string(w2) + LowText(low & 7);
                case display_op::kGoldBox: {
                    static const char* const kModes[] = {"show", "draw", "hide"};
                    return "gold-box " +
                           (low <= 2 ? std::string(kModes[low]) : std::to_string(low));
                }
                default:
                    break;
            }
            break;
        case ScriptClass::Sound:
            switch (c.sub) {
                case 0:
                    return "music-stop " + std::to_string(low);
                case 1:
                    return low == 255 ? "music scene" : "music " + std::to_string(low + 2);
                case 2:
                    return "effect-stop " + std::to_string(low);
                case 3:
                    return "effect " + std::to_string(low);
                default:
                    break;
            }
            break;
        case ScriptClass::Test:
        case ScriptClass::Update: {
            const bool test = c.klass == ScriptClass::Test;
            // Sub 1 has this meaning for tests alone; an update with sub 1 goes on to the raw
            // words.
            if (test && c.sub == 1) return "happened " + std::to_string(w2) + LowText(low);
            if (c.sub != 0) break;
            const std::string verb = test ? "test" : "apply";
            // Eight bytes mean the inline form, whose 32-bit word is put together from two 16-bit
            // ones, low half first; this reverses the U32le of the encoder.
            if (c.length == 8) {
                return verb + " inline " +
                       DecodeEventWord(
                           test ? WordFamily::Condition : WordFamily::Update,
                           Word(at + 4) | (static_cast<std::uint32_t>(Word(at + 6)) << 16)) +
                       LowText(low);
            }
            return verb + " " + std::to_string(w2) + LowText(low);
        }
        case ScriptClass::Action:
            switch (c.sub) {
                case 0:
                    return "nothing" + LowText(low);
                case 1:
                    return "minigame " + std::to_string(low);
                case 2:
                    return (low & 0x80) ? "town-scene mode=" + std::to_string(low & 0x7f)
                                        : "town-scene" + LowText(low);
                case 3:
                    // The commander is the low byte of the command itself; the second word holds
                    // the town in its low byte, with 255 shown as "hero", and the rest above it.
                    return "move-fleet commander=" + std::to_string(low) + " town=" +
                           ((w2 & 0xff) == 255 ? std::string("hero") : std::to_string(w2 & 0xff)) +
                           ((w2 >> 8) ? " rest=" + std::to_string(w2 >> 8) : "");
                case 4:
                    return "join-battle commander=" + std::to_string(low);
                case 5: {
                    static const char* const kEnds[] = {"complete", "over", "title"};
                    return "end-game " + (low <= 2 ? std::string(kEnds[low]) : std::to_string(low));
                }
                case 6:
                    return "event-fleet " + std::to_string(low);
                default:
                    break;
            }
            break;
        case ScriptClass::Skip:
            return "skip " + Hex(Word(at));
    }
    return Words(at, c.length);
}

}  // namespace

// Numbers are tried first, so a label spelt like a number cannot be reached by its name. A number
// is returned without a check that such a row exists.
std::optional<int> EventSymbols::Resolve(const std::map<std::string, int, std::less<>>& labels,
                                         std::string_view token) {
    if (const auto n = ParseEventNumber(token)) return static_cast<int>(*n);
    const auto it = labels.find(token);
    if (it == labels.end()) return std::nullopt;
    return it->second;
}

// Errors are appended to the list and it is not cleared here, so several scripts can share one. A
// fresh encoder per call keeps the labels of one script out of the next.
bool EncodeEventScript(std::span<const EventLine* const> lines, const EventSymbols& symbols,
                       const EventBuildOptions& options, Bytes& out,
                       std::vector<std::string>& errors) {
    ScriptEncoder encoder(symbols, options, errors);
    return encoder.Encode(lines, out);
}

// The edition selects the file layout used to decode the commands, so it has to be the one the
// script was built for.
std::vector<std::string> ListEventScript(std::span<const std::uint8_t> script,
                                         EventEdition edition) {
    return ScriptLister(script, edition).List();
}

}  // namespace nv7::pack
