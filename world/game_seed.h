#pragma once
// The record a new game starts from: the hero, the player's names, birthday and strengths.

#include <array>
#include <string_view>

namespace nv7 {

class CDllManager;

// A strength code that adds nothing.
inline constexpr int kNoStrength = 11;

class SGameSeed {
public:
    SGameSeed() = default;
    explicit SGameSeed(int heroNumber) { SetHero(heroNumber, 1); }
    virtual ~SGameSeed() = default;
    SGameSeed(const SGameSeed&) = default;
    SGameSeed& operator=(const SGameSeed&) = default;

    // Hero and flag; the names (the hero's built-in names and his force's), birthday and
    // strengths return to the hero's defaults. A number that is no hero leaves them empty.
    void SetHero(int hero, int flag);

    // Copies a Big5 text into one of the name buffers, cut to fit and terminated.
    template <std::size_t N>
    static void CopyName(std::array<char, N>& to, std::string_view text) {
        const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
        to.fill('\0');
        for (std::size_t i = 0; i < n && text[i] != '\0'; ++i)
            to[i] = text[i];
    }

    int flag = 1;  // 1: a fair game started from the title; a load sets the save's fair flag
    int hero = 0;
    std::array<char, 17> firstName{};
    std::array<char, 17> middleName{};
    std::array<char, 17> lastName{};
    std::array<char, 19> forceName{};
    int birthMonth = 0;
    int birthDay = 0;
    std::array<int, 3> strengths{kNoStrength, kNoStrength, kNoStrength};  // codes 0-9
    CDllManager* library = nullptr;  // the world data library in use while a new game is set up
};

}  // namespace nv7
