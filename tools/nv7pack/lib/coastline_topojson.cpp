/*
 * Reads the rings of one named object out of a topology, and whole files that may be
 * gzip-compressed. JsonCursor walks the text once; a fault sets a flag that stays set and ends the
 * loops, so it is enough to test it after the walk. The walk gathers arc references and raw arcs
 * separately, because the members of the topology may come in any order. Only afterwards are the
 * arcs turned into coordinates and joined into rings.
 */
#include "tools/nv7pack/lib/coastline_topojson.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdint>

#include "platform/file_kind.h"

namespace nv7::pack {

namespace {

// A reader for the parts of JSON a topology uses; anything it does not need is skipped.
class JsonCursor {
public:
    // The cursor keeps a view, so the text must outlive it.
    explicit JsonCursor(std::string_view text) : text_(text) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }
    // At the end of the text this gives '\0', which matches none of the characters the callers
    // look for, so they need no end test of their own.
    char Peek() {
        SkipSpace();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // A missing character sets the fault flag and leaves the position where it is; the caller goes
    // on until it next tests the flag.
    void Expect(char c) {
        if (!Take(c)) ok_ = false;
    }

    std::string String() {
        std::string out;
        if (!Take('"')) {
            ok_ = false;
            return out;
        }
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // The character after a backslash is kept as it stands, so an escaped quote does not
            // end the string.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
            out.push_back(text_[pos_++]);
        }
        if (pos_ >= text_.size()) {
            ok_ = false;  // no closing quote: the position stays at the end of the text
            return out;
        }
        ++pos_;
        return out;
    }

    double Number() {
        SkipSpace();
        double value = 0;
        if (pos_ >= text_.size()) {
            ok_ = false;
            return 0;
        }
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        // from_chars does not depend on the locale, so the decimal point is a point everywhere. It
        // does not skip white space, hence SkipSpace before it.
        auto [next, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc()) {
            ok_ = false;
            return 0;
        }
        pos_ += static_cast<std::size_t>(next - begin);
        return value;
    }

    // Any value; nesting is bounded so a hostile file cannot exhaust the stack.
    void Skip(int depth = 0) {
        if (depth > 64) {
            ok_ = false;
            return;
        }
        const char c = Peek();
        if (c == '"') {
            String();
        } else if (c == '{') {
            // Peek has already moved past white space, so the position is on the bracket and one
            // step consumes it.
            ++pos_;
            if (Take('}')) return;
            do {
                String();
                Expect(':');
                Skip(depth + 1);
            } while (ok_ && Take(','));
            Expect('}');
        } else if (c == '[') {
            ++pos_;
            if (Take(']')) return;
            do {
                Skip(depth + 1);
            } while (ok_ && Take(','));
            Expect(']');
        } else if (c == 't' || c == 'f' || c == 'n') {
            // true, false and null are passed over as a run of small letters, without comparing
            // the word.
            while (pos_ < text_.size() && text_[pos_] >= 'a' && text_[pos_] <= 'z')
                ++pos_;
        } else {
            // Whatever starts no other value must be a number; if it is none, Number sets the
            // fault flag, which ends the loops around it.
            Number();
        }
    }

    // Walks the members of an object, calling `member(key)` positioned at each value; the
    // callback must consume the value.
    template <typename F>
    void Members(F&& member) {
        Expect('{');
        if (!ok_ || Take('}')) return;
        do {
            const std::string key = String();
            Expect(':');
            // Without a key and its colon the position is not at a value, so the callback is not
            // called.
            if (!ok_) return;
            member(key);
        } while (ok_ && Take(','));
        Expect('}');
    }

    // Calls `item()` positioned at each element, which it must consume. Every further round needs
    // a comma and no fault, so the loop ends on a broken text too.
    template <typename F>
    void Items(F&& item) {
        Expect('[');
        if (!ok_ || Take(']')) return;
        do {
            item();
        } while (ok_ && Take(','));
        Expect(']');
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

using RingRefs = std::vector<std::int64_t>;

// The nested arc lists of a Polygon or MultiPolygon: every innermost list is one ring.
void ReadArcRefs(JsonCursor& json, std::vector<RingRefs>& rings, int depth) {
    if (depth > 8) {
        json.Fail();
        return;
    }
    json.Expect('[');
    if (!json.Ok() || json.Take(']')) return;
    // The first character tells the level: a '[' means lists within this list, anything else means
    // that this list holds the arc numbers of one ring.
    const char first = json.Peek();
    if (first == '[') {
        do {
            ReadArcRefs(json, rings, depth + 1);
        } while (json.Ok() && json.Take(','));
    } else {
        RingRefs ring;
        do {
            // Arc numbers are whole and far below 2^31; anything else is no reference at all.
            const double ref = json.Number();
            // Written as a negated range so that a NaN fails as well. The test must come before
            // the cast, since casting a double that int64 cannot hold is undefined.
            if (!(ref > -2147483648.0 && ref < 2147483648.0)) {
                json.Fail();
                return;
            }
            ring.push_back(static_cast<std::int64_t>(ref));
        } while (json.Ok() && json.Take(','));
        rings.push_back(std::move(ring));
    }
    json.Expect(']');
}

// Adds the rings of one geometry to `rings`, going down into the members of a collection. The
// depth limit bounds the recursion on deeply nested input.
void ReadGeometry(JsonCursor& json, std::vector<RingRefs>& rings, int depth) {
    if (depth > 8) {
        json.Fail();
        return;
    }
    std::string type;
    // "arcs" may come before "type", so the rings wait here until the whole object is read. Those
    // of other types, such as the arcs of a line, are then dropped.
    std::vector<RingRefs> own;
    json.Members([&](const std::string& key) {
        if (key == "type") {
            type = json.String();
        } else if (key == "arcs") {
            ReadArcRefs(json, own, 0);
        } else if (key == "geometries") {
            json.Items([&] { ReadGeometry(json, rings, depth + 1); });
        } else {
            json.Skip();
        }
    });
    if (type == "Polygon" || type == "MultiPolygon") {
        for (auto& ring : own)
            rings.push_back(std::move(ring));
    }
}

}  // namespace

bool ReadTopoJsonRings(std::string_view text, std::string_view objectName,
                       std::vector<GeoRing>& rings, std::string& error) {
    JsonCursor json(text);
    std::vector<RingRefs> ringRefs;
    std::vector<std::vector<std::array<double, 2>>> arcs;
    bool quantised = false;
    double scale[2] = {1, 1};
    double translate[2] = {0, 0};
    bool foundObject = false;

    json.Members([&](const std::string& key) {
        if (key == "objects") {
            json.Members([&](const std::string& name) {
                if (name == objectName) {
                    foundObject = true;
                    ReadGeometry(json, ringRefs, 0);
                } else {
                    json.Skip();
                }
            });
        } else if (key == "arcs") {
            json.Items([&] {
                std::vector<std::array<double, 2>> arc;
                json.Items([&] {
                    std::array<double, 2> point{};
                    int index = 0;
                    json.Items([&] {
                        const double v = json.Number();
                        // Further coordinates of a point, such as a height, are read and ignored;
                        // fewer than two are a fault.
                        if (index < 2) point[static_cast<std::size_t>(index)] = v;
                        ++index;
                    });
                    if (index < 2) json.Fail();
                    arc.push_back(point);
                });
                arcs.push_back(std::move(arc));
            });
        } else if (key == "transform") {
            // The presence of the member is what marks the arcs as differences. A missing scale or
            // translate keeps its neutral 1 or 0.
            quantised = true;
            json.Members([&](const std::string& part) {
                double* target = part == "scale"       ? scale
                                 : part == "translate" ? translate
                                                       : nullptr;
                if (target == nullptr) {
                    json.Skip();
                    return;
                }
                int index = 0;
                json.Items([&] {
                    const double v = json.Number();
                    if (index < 2) target[index] = v;
                    ++index;
                });
            });
        } else {
            json.Skip();
        }
    });
    // Tested before foundObject, since a fault may have ended the walk before the object was
    // reached.
    if (!json.Ok()) {
        error = "not a readable topology";
        return false;
    }
    if (!foundObject) {
        error = "the topology has no object '" + std::string(objectName) + "'";
        return false;
    }

    // Quantised arcs are stored as differences from the previous point of the same arc.
    if (quantised) {
        for (auto& arc : arcs) {
            double x = 0;
            double y = 0;
            for (auto& point : arc) {
                // The sums stay in quantised units and are scaled only for the result. With scale
                // 0.5 and translate -180, the x values 10 and 2 give sums 10 and 12, and so -175
                // and -174.
                x += point[0];
                y += point[1];
                point = {x * scale[0] + translate[0], y * scale[1] + translate[1]};
            }
        }
    }

    for (const RingRefs& refs : ringRefs) {
        GeoRing ring;
        for (std::int64_t ref : refs) {
            // A negative reference is the ones' complement of an arc's index and means that arc
            // walked backwards: -1 is arc 0 reversed, -3 is arc 2 reversed.
            const std::int64_t index = ref >= 0 ? ref : ~ref;
            if (index < 0 || index >= static_cast<std::int64_t>(arcs.size())) {
                error = "an arc reference lies outside the arcs";
                return false;
            }
            const auto& arc = arcs[static_cast<std::size_t>(index)];
            // Consecutive arcs share their meeting point; it is kept once.
            const std::size_t skip = ring.empty() ? 0 : 1;
            if (ref >= 0) {
                for (std::size_t i = skip; i < arc.size(); ++i)
                    ring.push_back({arc[i][0], arc[i][1]});
            } else {
                for (std::size_t i = skip; i < arc.size(); ++i) {
                    // Counts from the far end: in an arc of 4 points with the shared one skipped,
                    // i = 1 starts at point 2.
                    const auto& p = arc[arc.size() - 1 - i];
                    ring.push_back({p[0], p[1]});
                }
            }
        }
        // Fewer than three points enclose no area, so such a ring is left out without an error.
        if (ring.size() >= 3) rings.push_back(std::move(ring));
    }
    return true;
}

bool ReadMaybeCompressedFile(const std::filesystem::path& path, std::string& out) {
    out.clear();
    // Opened only when it is a file: a named pipe would hold the open until a writer came.
    if (!platform::NotAFileKind(path).empty()) return false;
    // gzopen also reads a file that has no gzip header, passing its bytes on unchanged, so both
    // kinds take the same path.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const int n = gzread(file, buffer, sizeof buffer);
        // gzread gives a negative number on a damaged stream and 0 at the end. After a failure
        // `out` may hold the part read so far.
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    gzclose(file);
    return ok;
}

}  // namespace nv7::pack
