/*
 * Builds the client templates from the generated table at compile time, hands them out by number
 * and checks them against the rules the request set-up relies on. The check reports problems as
 * text and changes nothing, so it can run through every template and list all faults at once.
 */
#include "world/town/request_template.h"

#include <array>

#include "worlddata/request_tables.h"

namespace nv7 {

namespace {

constexpr int kSeaAreaCount = 7;
// Inclusive: picture 210 still passes the check.
constexpr int kBustUpMax = 210;

// Evaluated by the compiler, so a generated table with fewer than 100 entries fails the build.
constexpr std::array<SRequestTemplate, kRequestTemplateCount> MakeTemplates() {
    std::array<SRequestTemplate, kRequestTemplateCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& seed = generated::kRequestTemplates[i];
        all[i] = {seed.name, seed.seaArea, seed.key, seed.bustUp};
    }
    return all;
}

constexpr std::array<SRequestTemplate, kRequestTemplateCount> kTemplates = MakeTemplates();

}  // namespace

const SRequestTemplate* GetRequestTemplate(int n) {
    if (n < 0 || n >= kRequestTemplateCount) return nullptr;
    return &kTemplates[static_cast<std::size_t>(n)];
}

void CheckRequestTemplates(std::vector<std::string>& problems) {
    int counts[kSeaAreaCount][2] = {};
    for (int n = 0; n < kRequestTemplateCount; ++n) {
        const SRequestTemplate& t = *GetRequestTemplate(n);
        const std::string where = "request template " + std::to_string(n) + ": ";
        // The size is counted in bytes, and a Chinese character in Big5 takes two of them.
        if (t.name.empty() || t.name.size() > SRequestTemplate::kNameBytes)
            problems.push_back(where + "name empty or longer than 17 bytes");
        if (t.seaArea >= kSeaAreaCount || t.key > 1) {
            problems.push_back(where + "sea area or key out of range");
            // Skips the count below, which would index outside the array. The skipped template
            // also leaves the counts short, so at least one pair is reported too.
            continue;
        }
        if (t.bustUp > kBustUpMax) problems.push_back(where + "bust-up picture out of range");
        ++counts[t.seaArea][t.key];
    }
    for (int area = 0; area < kSeaAreaCount; ++area) {
        // Six areas with 2 x 7 templates and one with 2 x 8 make up the 100.
        const int wanted = area == 1 ? 8 : 7;
        for (int key = 0; key < 2; ++key) {
            if (counts[area][key] != wanted) {
                problems.push_back("request templates: sea area " + std::to_string(area) + " key " +
                                   std::to_string(key) + " has " +
                                   std::to_string(counts[area][key]) + ", " +
                                   std::to_string(wanted) + " expected");
            }
        }
    }
}

}  // namespace nv7
