/*
 * Makes picture and text bytes from a seed, so the same size and seed give the same bytes on every
 * run. Each function owns one generator and draws from it in a fixed sequence, the state being all
 * that links one step to the next. Adding, dropping or moving a single draw therefore changes
 * everything produced after it. The picture is painted in layers that overwrite one another, while
 * the texts are appended word by word and cut to length at the end.
 */
#include "tools/nv7pack/lib/sample_content.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace nv7::pack {

namespace {

class Lcg {
public:
    // The seed is mixed before first use, so neighbouring seeds start far apart.
    explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    std::uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of a generator that wraps at 32 bits repeat after short cycles, so the
        // lowest eight are dropped and 24 bits are returned.
        return state_ >> 8;
    }
    // An n of 0 gives 0 without a draw, which also avoids a division by zero.
    std::uint32_t Below(std::uint32_t n) { return n == 0 ? 0 : Next() % n; }
    // Small values far more often than large ones, as words and characters are used.
    std::uint32_t Skewed(std::uint32_t n) {
        const std::uint32_t a = Below(n);
        const std::uint32_t b = Below(n);
        const std::uint32_t c = Below(n);
        // The least of three draws leans low: with n = 64, a result under 16 comes up in about 58
        // of 100 cases instead of 25.
        return std::min({a, b, c});
    }

private:
    std::uint32_t state_;
};

}  // namespace

Bytes SamplePicture(int width, int height, std::uint32_t seed) {
    Lcg rng(seed);
    // Negative sizes count as 0 and give an empty picture.
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    const std::size_t h = static_cast<std::size_t>(std::max(height, 0));
    Bytes pixels(w * h);
    auto at = [&](std::size_t x, std::size_t y) -> std::uint8_t& { return pixels[y * w + x]; };
    const std::size_t horizon = h * 2 / 5;
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            if (y < horizon) {
                at(x, y) =
                    static_cast<std::uint8_t>(16 + y * 32 / std::max<std::size_t>(horizon, 1));
            } else {
                // Sea: bands that shift with the row, with dithered edges.
                const std::size_t band = (x + (y * 3) / 2 + (rng.Below(4) == 0 ? 1 : 0)) / 24 % 4;
                // Bands are 24 pixels wide and cycle through four values, one step brighter every
                // 16 rows. With h = 480 the horizon is row 192; there x = 24 gives (24 + 288) / 24
                // = 13, band 1, value 65.
                at(x, y) = static_cast<std::uint8_t>(64 + band + (y - horizon) / 16);
            }
        }
    }
    // Filled rectangles (panels, hulls) and circles (sun, shields), some with an outline.
    for (int i = 0; i < 12; ++i) {
        // A shape may reach past the right or lower border, or start exactly on it and stay
        // invisible; the loops below clip it.
        const std::size_t rw = 16 + rng.Below(static_cast<std::uint32_t>(w / 4 + 1));
        const std::size_t rh = 16 + rng.Below(static_cast<std::uint32_t>(h / 4 + 1));
        const std::size_t x0 = rng.Below(static_cast<std::uint32_t>(w + 1));
        const std::size_t y0 = rng.Below(static_cast<std::uint32_t>(h + 1));
        const auto colour = static_cast<std::uint8_t>(128 + rng.Below(96));
        const bool circle = i % 3 == 0;
        for (std::size_t y = y0; y < std::min(h, y0 + rh); ++y) {
            for (std::size_t x = x0; x < std::min(w, x0 + rw); ++x) {
                // Distances are doubled so that the centre needs no fractions. With rw = rh = 20
                // the corner gives 400 + 400, more than 20 * 20, and is left out of the circle.
                const long dx = static_cast<long>(2 * (x - x0)) - static_cast<long>(rw);
                const long dy = static_cast<long>(2 * (y - y0)) - static_cast<long>(rh);
                const long rr = static_cast<long>(std::min(rw, rh));
                if (circle && dx * dx + dy * dy > rr * rr) continue;
                const bool edge = x == x0 || y == y0 || x + 1 == x0 + rw || y + 1 == y0 + rh;
                at(x, y) =
                    edge && !circle ? 255 : static_cast<std::uint8_t>(colour + (y - y0) / 8 % 2);
            }
        }
    }
    // A patch of noise, like a photographed texture.
    for (std::size_t y = h / 2; y < std::min(h, h / 2 + h / 8); ++y) {
        // The noise comes last and covers whatever shapes lie there; at 640 x 480 it fills columns
        // 80-185 of rows 240-299.
        for (std::size_t x = w / 8; x < std::min(w, w / 8 + w / 6); ++x) {
            at(x, y) = static_cast<std::uint8_t>(rng.Next());
        }
    }
    return pixels;
}

Bytes SampleEnglishText(std::size_t size, std::uint32_t seed) {
    static constexpr std::array<std::string_view, 64> kWords = {
        "the",    "of",    "and",    "to",       "a",       "in",      "ship",    "sea",
        "port",   "was",   "his",    "captain",  "with",    "for",     "wind",    "sail",
        "on",     "that",  "by",     "from",     "fleet",   "they",    "at",      "trade",
        "as",     "gold",  "east",   "west",     "north",   "south",   "harbour", "crew",
        "cargo",  "storm", "island", "merchant", "sailed",  "towards", "their",   "guns",
        "spices", "silk",  "before", "after",    "morning", "night",   "coast",   "river",
        "king",   "town",  "market", "money",    "voyage",  "map",     "secret",  "old",
        "new",    "many",  "few",    "great",    "small",   "long",    "under",   "over",
    };
    Lcg rng(seed);
    Bytes out;
    out.reserve(size + 16);
    bool startOfSentence = true;
    int wordsInSentence = 0;
    while (out.size() < size) {
        // Words early in the list come up most, so their order shapes the statistics of the text.
        std::string_view word = kWords[rng.Skewed(kWords.size())];
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = word[i];
            if (i == 0 && startOfSentence) c = static_cast<char>(c - 'a' + 'A');
            out.push_back(static_cast<std::uint8_t>(c));
        }
        startOfSentence = false;
        // The chance is drawn only from the sixth word on, so no sentence is shorter than six
        // words unless the final cut ends it.
        if (++wordsInSentence > 5 && rng.Below(6) == 0) {
            out.push_back('.');
            out.push_back(rng.Below(5) == 0 ? '\n' : ' ');
            startOfSentence = true;
            wordsInSentence = 0;
        } else {
            out.push_back(rng.Below(12) == 0 ? ',' : ' ');
            if (out.back() == ',') out.push_back(' ');
        }
    }
    out.resize(size);
    return out;
}

Bytes SampleBig5Text(std::size_t size, std::uint32_t seed) {
    Lcg rng(seed);
    // Words of one to three characters drawn from 1,200 common ones in the A440-AC7E range;
    // texts repeat words, not just characters.
    auto character = [&](Bytes& word) {
        // A lead byte covers 157 trail bytes, 63 from 0x40 and 94 from 0xA1. So n = 63 gives A4
        // A1, and the largest, 1199, gives AB C6.
        const std::uint32_t n = rng.Skewed(1200);
        const std::uint32_t t = n % 157;
        word.push_back(static_cast<std::uint8_t>(0xA4 + n / 157));
        word.push_back(static_cast<std::uint8_t>(t < 63 ? 0x40 + t : 0xA1 + (t - 63)));
    };
    std::vector<Bytes> words(500);
    for (Bytes& word : words) {
        const std::uint32_t length = 1 + rng.Below(3);
        for (std::uint32_t i = 0; i < length; ++i)
            character(word);
    }
    Bytes out;
    out.reserve(size + 8);
    // Everything appended has an even length, line breaks included, so characters stay on even
    // offsets.
    while (out.size() + 1 < size) {
        const std::uint32_t r = rng.Below(24);
        if (r == 0) {
            out.push_back(0xA1);  // full-width full stop
            out.push_back(0x43);
            if (rng.Below(3) == 0) {
                out.push_back('\r');
                out.push_back('\n');
            }
        } else if (r < 3) {
            out.push_back(0xA1);  // full-width comma
            out.push_back(0x41);
        } else {
            const Bytes& word = words[rng.Skewed(static_cast<std::uint32_t>(words.size()))];
            out.insert(out.end(), word.begin(), word.end());
        }
    }
    // An odd size is rounded down, 7 to 6, so the cut cannot split a character.
    out.resize(size & ~std::size_t{1}, 0x20);
    return out;
}

}  // namespace nv7::pack
