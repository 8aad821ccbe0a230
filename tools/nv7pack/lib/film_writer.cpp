/*
 * Builds one animation entry from records that are collected in four lists and joined at the end.
 * Each adding method lays out its fields in little-endian order and passes the bytes through
 * Record, which pads them and stamps the length. Entry only reads the lists, so it can be called
 * at any time and gives what has been added so far, in the order of the calls.
 */
#include "tools/nv7pack/lib/film_writer.h"

#include <algorithm>

namespace nv7::pack {

namespace {

// Grows the buffer when the field lies past its end, so callers can write arguments without sizing
// it first.
void Put16(Bytes& b, std::size_t at, std::int64_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void Put32(Bytes& b, std::size_t at, std::int64_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, (v >> 16) & 0xFFFF);
}

// Leaves bytes 0-1 free for the length that Record fills in.
Bytes Head(int a, int b, int c) {
    Bytes out(8);
    Put16(out, 2, a);
    Put16(out, 4, b);
    Put16(out, 6, c);
    return out;
}

}  // namespace

Bytes FilmWriter::Record(Bytes b) {
    // Rounds up to whole 4-byte units, at least one: 10 bytes become 12 and the stored length is
    // 3. It must run last, as bytes added later would not be counted.
    b.resize((std::max<std::size_t>(b.size(), 4) + 3) / 4 * 4);
    Put16(b, 0, static_cast<std::int64_t>(b.size() / 4));
    return b;
}

void FilmWriter::Command(int opcode, int start, int end, const std::vector<std::int64_t>& args,
                         std::size_t least) {
    Bytes b = Head(opcode, start, end);
    for (std::size_t i = 0; i < args.size(); ++i)
        Put32(b, 8 + 4 * i, args[i]);
    b.resize(std::max(b.size(), least));
    commands_.push_back(Record(std::move(b)));
}

void FilmWriter::Command16(int opcode, int start, int end, const std::vector<int>& args16,
                           const std::vector<std::int64_t>& args32, std::size_t least) {
    Bytes b = Head(opcode, start, end);
    for (std::size_t i = 0; i < args16.size(); ++i)
        Put16(b, 8 + 2 * i, args16[i]);
    // The 32-bit arguments follow directly without alignment: after three 16-bit ones they start
    // at offset 14.
    const std::size_t at = 8 + 2 * args16.size();
    for (std::size_t i = 0; i < args32.size(); ++i)
        Put32(b, at + 4 * i, args32[i]);
    b.resize(std::max(b.size(), least));
    commands_.push_back(Record(std::move(b)));
}

void FilmWriter::Caption(int first, int last, int x, int y, int height, int showKind,
                         int showLength, int hideKind, int hideLength, std::string_view text) {
    // In the longer form the seven 16-bit fields fill offsets 8 to 21, bytes 22-23 stay zero and
    // the text starts at 24.
    Bytes b(baseCaptions_ ? 8 : 24);
    Put16(b, 4, first);
    Put16(b, 6, last);
    if (!baseCaptions_) {
        const int fields[] = {x, y, height, showKind, showLength, hideKind, hideLength};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            Put16(b, 8 + 2 * i, fields[i]);
    }
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    captions_.push_back(Record(std::move(b)));
}

void FilmWriter::Music(int code, int frame, int value) {
    music_.push_back(Record(Head(code, frame, value)));
}

void FilmWriter::Effect(int code, int frame, int value, int second) {
    Bytes b = Head(code, frame, value);
    Put16(b, 8, second);
    effects_.push_back(Record(std::move(b)));
}

Bytes FilmWriter::Entry() const {
    Bytes b(32);
    Put32(b, 0, kMagic);
    const std::vector<Bytes>* lists[] = {&commands_, &captions_, &music_, &effects_};
    for (std::size_t l = 0; l < 4; ++l) {
        Put16(b, 8 + 2 * l, static_cast<std::int64_t>(lists[l]->size()));
        // The current size is where this list's first record will land, counted from the start of
        // the entry. The first offset is thus 32, and an empty list shares its offset with the
        // next one.
        Put32(b, 16 + 4 * l, static_cast<std::int64_t>(b.size()));
        for (const Bytes& r : *lists[l])
            b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

}  // namespace nv7::pack
