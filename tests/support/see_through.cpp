/*
 * Judges windows in two ways: by pixels on the running display and by reading the program's
 * sources as text. CWindowCheck::Expect notes the window's class name and has FindSeeThrough
 * display two frames over opposite backdrops, each compared with the backdrop it was drawn on.
 * FindBackgroundWindows first gathers the bases of the classes, then searches the edition's .cpp
 * files line by line. ViewClassName drops the namespace, so the names in Checked can be compared
 * with the ones found in the sources.
 */
#include "support/see_through.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <typeinfo>

#include "support/golden_frame.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/sprite_view.h"

namespace nv7::test {
namespace {

// The backdrop lies under every sprite a screen shows; its cells are small enough that any
// hole of a window meets both colours.
constexpr std::uint32_t kBackdropLayer = 0;
constexpr int kBackdropCell = 4;
// The two differ widely in each channel (red 16 and 232, green 232 and 24, blue 40 and 200), so
// they stay apart after rounding to a 16-bit pixel.
constexpr ColorRef kBackdropColours[2] = {MakeColorRef(16, 232, 40), MakeColorRef(232, 24, 200)};

void PaintBackdrop(CSurface& backdrop, bool swapped) {
    const int w = backdrop.GetWidth();
    const int h = backdrop.GetHeight();
    const std::uint32_t pixels[2] = {backdrop.ColorToPixel(kBackdropColours[0]),
                                     backdrop.ColorToPixel(kBackdropColours[1])};
    for (int y = 0; y < h; y += kBackdropCell)
        for (int x = 0; x < w; x += kBackdropCell) {
            // Cell column plus cell row, odd or even, picks the colour, and the swap inverts the
            // pick: the cell at x 4, y 0 gives 1 unswapped and 0 swapped.
            const int which = ((x / kBackdropCell + y / kBackdropCell) & 1) ^ (swapped ? 1 : 0);
            const SRect cell{x, y, x + kBackdropCell, y + kBackdropCell};
            backdrop.FillRect(&cell, pixels[which]);
        }
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sources that `set(LIST` ... `)` of cmake/EditionSources.cmake names.
std::set<std::string> EditionList(const std::filesystem::path& tree, const std::string& list) {
    std::set<std::string> sources;
    std::istringstream lines(ReadText(tree / "cmake" / "EditionSources.cmake"));
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (!inside) {
            // The call must open its line, and the rest of that line is dropped, so sources are
            // read from the next line on.
            inside = line.rfind("set(" + list, 0) == 0;
            continue;
        }
        // Comments go first, so a parenthesis inside one does not end the list; words before the
        // real closing parenthesis still count.
        const std::size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        const bool closes = line.find(')') != std::string::npos;
        if (closes) line.erase(line.find(')'));
        std::istringstream words(line);
        for (std::string word; words >> word;)
            sources.insert(word);
        if (closes) break;
    }
    return sources;
}

// Walks up the bases depth first; a class counts as derived from itself. Names carry no namespace,
// so two classes of one name share an entry and could form a loop, which the depth limit breaks
// off.
bool Derives(const std::map<std::string, std::set<std::string>>& bases, const std::string& name,
             const std::string& root, int depth = 0) {
    if (name == root) return true;
    const auto found = bases.find(name);
    if (found == bases.end() || depth > 32) return false;
    for (const std::string& base : found->second)
        if (Derives(bases, base, root, depth + 1)) return true;
    return false;
}

}  // namespace

SSeeThrough FindSeeThrough(const platform::CapturedFrameSink& sink, const SRect& part) {
    CDisplayManager& display = GetDisplay();
    const SSize size{display.GetWidth(), display.GetHeight()};
    CSurfaceSprite backdrop;
    if (!backdrop.Create(size)) {
        ADD_FAILURE() << "no backdrop";
        return {};
    }
    backdrop.Show({0, 0, size.cx, size.cy}, kBackdropLayer);
    const auto shoot = [&](bool swapped, Picture565& pattern) {
        PaintBackdrop(backdrop, swapped);
        // Read back from the surface, so the pattern holds the colours as converted to pixels, not
        // the exact values of kBackdropColours.
        pattern = CaptureSurface(*backdrop.GetVideoSurface());
        backdrop.Invalidate();
        display.RequestFullRedraw();
        display.DisplayFrame();
        return CaptureFrame(sink);
    };
    Picture565 patterns[2];
    // Braced initialisers run left to right, so the first shot is complete before the backdrop is
    // repainted for the second.
    const Picture565 shots[2] = {shoot(false, patterns[0]), shoot(true, patterns[1])};
    backdrop.Hide();
    display.RequestFullRedraw();
    display.DisplayFrame();
    SSeeThrough found;
    const SRect inside = IntersectRectOrEmpty(part, {0, 0, size.cx, size.cy});
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) {
            // A solid pixel keeps its colour in both shots, so it can match one pattern at most:
            // if it happens to have the first backdrop colour it may match the first shot, but the
            // second expects the other colour there.
            if (shots[0].At(x, y) != patterns[0].At(x, y)) continue;
            if (shots[1].At(x, y) != patterns[1].At(x, y)) continue;
            if (found.count++ == 0) found.first = {x, y};
        }
    return found;
}

std::set<std::string> FindBackgroundWindows(const std::filesystem::path& tree, bool baseEdition) {
    // Each of these folders must exist under the tree, since the directory iterator throws on a
    // missing one.
    static const std::vector<std::string> kFolders = {"ui",      "game",      "combat", "sea",
                                                      "town",    "screens",   "minigames",
                                                      "base_edition"};
    // Which sources the edition's program is built from.
    const std::set<std::string> enhancedOnly = EditionList(tree, "NV7_ENHANCED_ONLY_SOURCES");
    // The base edition leaves out what the list names; the other leaves out the base_edition
    // folder and two single files.
    const auto built = [&](const std::string& source) {
        const bool base = source.rfind("base_edition/", 0) == 0 ||
                          source == "world/fleet/player_town_navigator.cpp" ||
                          source == "ui/shell/settings_program.cpp";
        return baseEdition ? enhancedOnly.count(source) == 0 : !base;
    };
    std::map<std::string, std::set<std::string>> bases;
    std::vector<std::pair<std::string, std::string>> sources;  // (path in the tree, text)
    // Captures a class name and the text between its colon and brace; forward declarations and
    // classes without bases do not match. `class CPanel final : public ui::CView {` gives CPanel
    // and, through baseName, CView.
    const std::regex declaration(R"(\bclass\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{)");
    const std::regex baseName(R"((?:public|private|protected)\s+(?:virtual\s+)?(?:\w+::)*(\w+))");
    for (const std::string& folder : kFolders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree / folder)) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() != ".h" && path.extension() != ".cpp") continue;
            const std::string text = ReadText(path);
            for (std::sregex_iterator d(text.begin(), text.end(), declaration), end; d != end;
                 ++d) {
                const std::string list = (*d)[2];
                for (std::sregex_iterator b(list.begin(), list.end(), baseName); b != end; ++b)
                    bases[(*d)[1]].insert((*b)[1]);
            }
            const std::string relative = path.lexically_relative(tree).generic_string();
            // Bases are taken from the files of both editions, but only sources this edition
            // builds are searched for calls.
            if (path.extension() == ".cpp" && built(relative)) sources.emplace_back(relative, text);
        }
    }
    // A function defined at the start of a line names its class; the calls below it are its.
    const std::regex definition(R"(^[A-Za-z][^;(]*?\b(\w+)::~?\w+\()");
    // No word character, dot or arrow may stand directly before the call, so `SetBackground(`
    // counts and `child->SetBackground(` does not: a window is judged by calls on itself.
    const std::regex ownBackground(R"((^|[^\w.>])SetBackground\()");
    const std::regex wholeCopy(R"((^|[^\w.>])CopySurface\([^;]*,\s*nullptr,\s*nullptr\))");
    std::set<std::string> windows;
    for (const auto& [path, text] : sources) {
        std::istringstream lines(text);
        std::string owner;
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, definition) && m.position(0) == 0) owner = m[1];
            if (owner.empty()) continue;
            if (!std::regex_search(line, ownBackground) && !std::regex_search(line, wholeCopy))
                continue;
            if (Derives(bases, owner, "CSurfaceSpriteView")) windows.insert(owner);
        }
    }
    return windows;
}

std::string ViewClassName(const CView& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free; if it fails, the mangled name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void CWindowCheck::Expect(CModelFlatSpriteView& window) {
    // The qualified call takes that class's rectangle even if the window has its own function of
    // this name. The check then goes through the virtual overload, so an overriding check receives
    // it too.
    Expect(window, window.CModelFlatSprite::GetScreenRect());
}

void CWindowCheck::Expect(CModelFlatSpriteView& window, const SRect& frame) {
    const std::string name = ViewClassName(window);
    // Recorded before the check, so a window with holes still counts as checked.
    checked_.insert(name);
    const SSeeThrough holes = FindSeeThrough(sink_, frame);
    EXPECT_EQ(holes.count, 0) << name << ": the screen behind shows through " << holes.count
                              << " pixels of (" << frame.left << ", " << frame.top << ")-("
                              << frame.right << ", " << frame.bottom << "), the first at ("
                              << holes.first.x << ", " << holes.first.y << ")";
}

std::vector<SWindowCase>& WindowCases() {
    // Built on first use, so it exists even when SWindowCases objects in different sources are
    // constructed before main, in whatever order.
    static std::vector<SWindowCase> cases;
    return cases;
}

SWindowCases::SWindowCases(std::vector<SWindowCase> cases) {
    for (SWindowCase& c : cases)
        WindowCases().push_back(std::move(c));
}

}  // namespace nv7::test
