/*
 * Runs a portrait slideshow and a movie list, both steered by the shared system data, which is
 * read here but not changed. The portrait path turns the heroes' flags into a list of persons,
 * then loads one picture at a time and shows it on a sprite screen of its own until an ending
 * trigger fires or the program quits. The movie path turns the recorded ruins into a list, plays
 * the chosen movie and reopens the list until it is cancelled.
 */
#include "base_edition/title/ending_extras.h"

#include <algorithm>

#include "base_edition/town/ruins_visit.h"
#include "core/game_state.h"
#include "game/nv7_game.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/box_pictures.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/select_object_view.h"
#include "ui/views/view.h"
#include "world/object_ref.h"
#include "world/presenter.h"
#include "world/save/system_data.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr const char* kPortraitPack = "Portrait.nv7";
// The place in the list is the entry of the portrait pack.
constexpr std::array<int, kPortraitListSize> kPortraitPersons = {
    17, 8, 15, 21, 34, 14, 75, 9, 19, 5, 7,  25, 16, 22, 10,
    18, 4, 11, 24, 13, 20, 6,  1, 23, 3, 76, 12, 0,  2};
// The persons whose portraits wait for the story of hero 0, 1, 2 and 3.
constexpr std::array<std::array<int, 2>, 4> kHeldBack = {{{5, 8}, {24, 75}, {9, -1}, {10, -1}}};

constexpr int kPortraitTop = 64;
constexpr int kWhiteTop = 16;
constexpr int kShowFrames = 90;
constexpr std::uint32_t kTriggers = 15;
constexpr std::uint32_t kEndTriggers = 2 | 8;  // right button, cancel
constexpr std::uint32_t kSlideshowLayer = 1;
constexpr std::uint32_t kMovieListLayer = 401;
constexpr const char* kNoRuinsText = "沒有發現過遺跡！";
constexpr int kStudioHeroes = 4;

// The slideshow's screen: a white ground and the portrait over it, taken down on every way out.
class CSlideshowScreen {
public:
    CSlideshowScreen() {
        const SSpriteScreenState state{0, 1, 0};
        pushed_ = GetDisplay().PushSpriteScreen(&state) != 0;
    }
    // Takes the sprites down before popping the screen they were shown on, and pops only if the
    // push succeeded, so the screen stack stays balanced.
    ~CSlideshowScreen() {
        for (CSurfaceSprite* sprite : {&portrait_, &white_}) {
            sprite->Hide();
            sprite->Release();
        }
        if (pushed_) GetDisplay().PopSpriteScreen();
    }
    CSlideshowScreen(const CSlideshowScreen&) = delete;
    CSlideshowScreen& operator=(const CSlideshowScreen&) = delete;

    bool Create() {
        const int x = (GetDisplay().GetWidth() - kPortraitWidth) / 2;
        const SSize size{kPortraitWidth, kPortraitHeight};
        if (!white_.Create(size) || !portrait_.Create(size)) return false;
        white_.FillRect(nullptr, white_.ColorToPixel(0xFFFFFF));
        // The ground starts 48 pixels above the portrait, at 16 instead of 64, and ends level with
        // it.
        white_.Show({x, kWhiteTop, x + kPortraitWidth, kPortraitTop + kPortraitHeight},
                    kSlideshowLayer);
        ClearTransparent(portrait_);
        portrait_.Show({x, kPortraitTop, x + kPortraitWidth, kPortraitTop + kPortraitHeight},
                       kSlideshowLayer);
        return true;
    }
    void ShowPerson(int person) {
        if (auto picture = LoadPortraitPicture(person))
            portrait_.CopySurface(picture.get(), nullptr, nullptr);
        // The colour key is matched again after the copy because the new picture may bring a
        // different background. When no picture could be made, the previous one stays.
        portrait_.SetColorKey(portrait_.MatchColor({0, 0}, -1));
        portrait_.Invalidate();
    }

private:
    CSurfaceSprite white_;
    CSurfaceSprite portrait_;
    bool pushed_ = false;
};

}  // namespace

std::span<const int> PortraitPersonList() {
    return kPortraitPersons;
}

void GetPortraitPersons(PersonFlags& flags) {
    flags.fill(0);
    for (const int person : kPortraitPersons) {
        if (person >= 0 && person < static_cast<int>(flags.size()))
            flags[static_cast<std::size_t>(person)] = 1;
    }
}

// The persons come out in ascending number, not in pack order, because they are collected through
// the flags. With heroFlags {1, 0, 1, 1} persons 24 and 75 are left out; the -1 entries only fill
// up the pairs.
std::vector<int> PortraitShowList(const std::array<int, 4>& heroFlags) {
    PersonFlags flags{};
    GetPortraitPersons(flags);
    for (std::size_t hero = 0; hero < heroFlags.size(); ++hero) {
        if (heroFlags[hero] != 0) continue;
        for (const int person : kHeldBack[hero]) {
            if (person >= 0) flags[static_cast<std::size_t>(person)] = 0;
        }
    }
    std::vector<int> persons;
    for (std::size_t person = 0; person < flags.size(); ++person) {
        if (flags[person] != 0) persons.push_back(static_cast<int>(person));
    }
    return persons;
}

// The place in the list is the image number: person 15 stands third, so image 2 is loaded. An
// unlisted person or a failed load gives a picture filled with the transparent colour, and null
// remains for a surface that cannot be made.
std::unique_ptr<CSurface> LoadPortraitPicture(int person) {
    const auto* place = std::find(kPortraitPersons.begin(), kPortraitPersons.end(), person);
    auto surface = std::make_unique<CSurface>();
    if (place != kPortraitPersons.end() &&
        surface->LoadPackImage(kPortraitPack, static_cast<int>(place - kPortraitPersons.begin()),
                               false))
        return surface;
    if (!surface->Create({kPortraitWidth, kPortraitHeight})) return nullptr;
    surface->FillRect(nullptr, surface->ColorToPixel(kTransparentColor));
    return surface;
}

void ShowPortraitSlideshow(const std::array<int, 4>& heroFlags) {
    const std::vector<int> persons = PortraitShowList(heroFlags);
    CSlideshowScreen screen;
    if (persons.empty() || !screen.Create()) return;
    for (std::size_t i = 0; !IsQuitting(); i = (i + 1) % persons.size()) {
        screen.ShowPerson(persons[i]);
        // Goes in as the set of triggers to wait for and comes back as those that fired, so it is
        // set anew in each round. A 0 means the time ran out, and the next portrait follows.
        std::uint32_t fired = kTriggers;
        WaitForTrigger(kShowFrames, &fired);
        if (fired == 0) continue;
        // Waits for the release so that one press does not run through several portraits.
        WaitInputRelease();
        if ((fired & kEndTriggers) != 0) break;
    }
}

void ChooseMovie(std::span<const int> scenes) {
    std::vector<int> shown;
    std::vector<ObjectRef> ids;
    // A scene that is skipped goes into neither vector, so a row of the list indexes both alike.
    for (const int scene : scenes) {
        if (scene < 0 || scene >= kMovieScenes) continue;
        const ObjectRef ref = MakeObjectRef(static_cast<int>(ObjectKind::Remains), scene);
        if (ref == kNoObjectRef) continue;
        shown.push_back(scene);
        ids.push_back(ref);
    }
    const int count = static_cast<int>(ids.size());
    while (count > 0 && !IsQuitting()) {
        const int row =
            RunSelectObjectView(ids.data(), count, nullptr, -1, nullptr, kMovieListLayer);
        if (row < 0 || row >= count || IsQuitting()) break;
        PlayMovieByNumber(shown[static_cast<std::size_t>(row)], true);
    }
}

std::vector<int> DiscoveredMovieScenes(const SSystemData& system) {
    std::vector<int> scenes;
    for (int scene = 0; scene < kMovieScenes; ++scene) {
        if (system.HasRuin(scene)) scenes.push_back(scene);
    }
    return scenes;
}

void RunMovieTheatre() {
    const std::vector<int> scenes = DiscoveredMovieScenes(GetSystemData());
    if (scenes.empty()) {
        GetPresenter().ShowMessage(kNoRuinsText, {});
        return;
    }
    ChooseMovie(scenes);
}

void RunPhotoStudio() {
    SoundManager().PlayMusic(CNv7Game::kPortraitTrack, 0, 1);
    const unsigned cleared = GetSystemData().ClearedHeroes();
    std::array<int, kStudioHeroes> flags{};
    // Unpacks one bit per hero: a value of 5 gives the flags 1, 0, 1, 0, which releases the
    // held-back portraits of heroes 0 and 2.
    for (int hero = 0; hero < kStudioHeroes; ++hero)
        flags[static_cast<std::size_t>(hero)] = (cleared >> hero) & 1u;
    ShowPortraitSlideshow(flags);
}

}  // namespace nv7::base
