/*
 * Joins the claims of one edition into a list, and compares a list pair by pair for readers that
 * disagree about a picture. The two steps share no state. The comparison knows nothing of
 * editions, so claims of both in one list would be checked against each other.
 */
#include "tools/demodata/picture_claims.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "tools/demodata/steps.h"

namespace nv7::demodata {

std::vector<SPictureClaim> PictureClaims(Folders edition) {
    std::vector<SPictureClaim> claims = InfoBox2Claims(edition);
    // Any value other than kBase takes the enhanced edition's claims.
    const auto more = edition == Folders::kBase
                          ? std::vector{DockPackClaims(), DeckScreenClaims()}
                          : std::vector{CombatScreenClaims(), MiniGameClaims()};
    for (const std::vector<SPictureClaim>& pack : more)
        claims.insert(claims.end(), pack.begin(), pack.end());
    return claims;
}

namespace {

// The programs open a pack by its name whatever its letter case.
std::string Folded(const std::string& name) {
    std::string folded = name;
    // Taking unsigned char matters: tolower is undefined for a negative char.
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

std::string Described(const SPictureClaim& c) {
    return c.reader + " (" + std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
           c.role + ")";
}

}  // namespace

std::vector<std::string> PictureClashes(std::span<const SPictureClaim> claims) {
    std::vector<std::string> clashes;
    // Starting j after i meets each pair once; three claims that all differ give three lines.
    for (std::size_t i = 0; i < claims.size(); ++i)
        for (std::size_t j = i + 1; j < claims.size(); ++j) {
            const SPictureClaim& a = claims[i];
            const SPictureClaim& b = claims[j];
            if (a.entry != b.entry || Folded(a.pack) != Folded(b.pack)) continue;
            // Readers and marks may differ; 64 x 64 against 64 x 48 clashes even with equal roles.
            if (a.width == b.width && a.height == b.height && a.role == b.role) continue;
            clashes.push_back(a.pack + " " + std::to_string(a.entry) + ": " + Described(a) +
                              " and " + Described(b));
        }
    return clashes;
}

}  // namespace nv7::demodata
