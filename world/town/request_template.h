#pragma once
// The fixed client templates of the guild's requests: the person to find or escort (key 0), the
// debtor or the criminal (key 1) that a request names, by sea area, with the bust-up picture
// of the client's talk box.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nv7 {

struct SRequestTemplate {
    static constexpr int kNameBytes = 17;  // Big5, without the terminator

    std::string_view name;  // Big5
    std::uint8_t seaArea = 8;
    std::uint8_t key = 0;
    std::uint8_t bustUp = 0;

    // The sum a debt collection involves: what the player must hold and hands over when he
    // reports the request done.
    std::int32_t GetMoneyAmount() const { return 150000 - 10000 * static_cast<std::int32_t>(key); }
};

inline constexpr int kRequestTemplateCount = 100;
inline constexpr int kRequestTemplateNone = 255;

// Template 0-99; none (null) outside.
const SRequestTemplate* GetRequestTemplate(int n);

// Adds a line for every broken rule of the built-in templates: every pair of sea area 0-6 and
// key has seven templates (the Mediterranean, area 1, eight), names are not empty and fit the
// name field, keys are 0 or 1, bust-up entries are pictures a person may have.
void CheckRequestTemplates(std::vector<std::string>& problems);

}  // namespace nv7
