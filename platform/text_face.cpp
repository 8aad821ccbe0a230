#include "platform/text_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/text_codec.h"

namespace nv7::platform {
namespace {

constexpr int kLargestCell = 256;
// The face's embedded strikes that serve a cell of their height (the cell half as wide).
constexpr std::array<int, 2> kStrikeHeights{12, 16};
// Characters of code page 950 the face has no glyph for, and what stands in for them.
constexpr std::array<std::pair<char32_t, char32_t>, 1> kStandIns{{{0xFFE3, 0x203E}}};

std::string g_faceFile;

// The library lives to the very end of the process: faces held by static objects are closed
// during static destruction and must find it still there.
FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library handle = nullptr;
        return FT_Init_FreeType(&handle) == 0 ? handle : nullptr;
    }();
    return library;
}

std::vector<std::filesystem::path> CandidateFiles() {
    if (!g_faceFile.empty()) return {g_faceFile};
    std::vector<std::filesystem::path> files;
    // The system's data folders, and the usual ones after them should the setting leave them
    // out.
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::string list =
        std::string(dirs && *dirs ? dirs : "") + ":/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            const std::filesystem::path fonts =
                std::filesystem::path(list.substr(start, end - start)) / "fonts";
            files.push_back(fonts / "truetype/arphic/uming.ttc");
            files.push_back(fonts / "arphic/uming.ttc");
        }
        start = end + 1;
    }
    return files;
}

// The face of the typeface in the first candidate file that holds it; none when no file does.
FT_Face OpenFace() {
    FT_Library library = FreeType();
    if (!library) return nullptr;
    for (const std::filesystem::path& file : CandidateFiles()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // A collection: look for the face by its family name.
        for (FT_Long index = 0, count = 1; index < count; ++index) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, file.c_str(), index, &face) != 0) break;
            count = face->num_faces;
            if (face->family_name && kTextFaceName == face->family_name) return face;
            FT_Done_Face(face);
        }
    }
    return nullptr;
}

class FreeTypeFace final : public TextFace {
public:
    FreeTypeFace(FT_Face face, int cellWidth, int cellHeight)
        : TextFace(cellWidth, cellHeight), face_(face) {}
    ~FreeTypeFace() override { FT_Done_Face(face_); }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // Chooses the strike or the outline size; false when neither can be set.
    bool SelectSize() {
        const int w = CellWidth();
        const int h = CellHeight();
        if (2 * w == h &&
            std::find(kStrikeHeights.begin(), kStrikeHeights.end(), h) != kStrikeHeights.end()) {
            for (FT_Int i = 0; i < face_->num_fixed_sizes; ++i) {
                if (face_->available_sizes[i].y_ppem == h * 64 && FT_Select_Size(face_, i) == 0) {
                    strike_ = true;
                    break;
                }
            }
        }
        if (!strike_ &&
            FT_Set_Pixel_Sizes(face_, static_cast<FT_UInt>(2 * w), static_cast<FT_UInt>(h)) != 0)
            return false;
        // The baseline splits the cell as the face's ascent and descent split its height,
        // rounded up: the strikes' glyphs, drawn to fill their cells, then fit them exactly.
        const long ascent = face_->ascender;
        const long span = face_->ascender - face_->descender;
        baseline_ =
            span > 0 ? static_cast<int>((static_cast<long>(h) * ascent + span - 1) / span) : h;
        baseline_ = std::clamp(baseline_, 0, h);
        return true;
    }

    const Glyph* GetGlyph(std::uint16_t code) override {
        auto found = cache_.find(code);
        if (found != cache_.end()) return found->second.get();
        std::unique_ptr<Glyph> glyph = Render(code);
        const Glyph* result = glyph.get();
        cache_.emplace(code, std::move(glyph));
        return result;
    }

    void Forget() { cache_.clear(); }

private:
    static bool HasCharacter(std::uint16_t code) {
        if (code < 0x100) return code >= 0x20 && code < 0x7F;
        const unsigned lead = code >> 8;
        return lead >= 0xA1 && lead <= 0xF9;
    }

    FT_UInt GlyphIndex(char32_t cp) const {
        FT_UInt index = FT_Get_Char_Index(face_, cp);
        for (const auto& [missing, standIn] : kStandIns)
            if (index == 0 && cp == missing) index = FT_Get_Char_Index(face_, standIn);
        return index;
    }

    std::unique_ptr<Glyph> Render(std::uint16_t code) const {
        if (!HasCharacter(code)) return nullptr;
        const char32_t cp = Big5CodeToUnicode(code);
        const FT_UInt index = cp ? GlyphIndex(cp) : 0;
        if (index == 0) return nullptr;
        FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO;
        if (!strike_) flags |= FT_LOAD_NO_BITMAP;
        if (FT_Load_Glyph(face_, index, flags) != 0) return nullptr;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.width != 0) return nullptr;

        auto glyph = std::make_unique<Glyph>();
        glyph->width = code < 0x100 ? CellWidth() : 2 * CellWidth();
        glyph->height = CellHeight();
        glyph->mask.assign(
            static_cast<std::size_t>(glyph->width) * static_cast<std::size_t>(glyph->height), 0);
        const int left = slot->bitmap_left;
        const int top = baseline_ - slot->bitmap_top;
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            const int y = top + row;
            if (y < 0 || y >= glyph->height) continue;
            const unsigned char* bits =
                bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
                const int x = left + col;
                if (x < 0 || x >= glyph->width) continue;
                if ((bits[col >> 3] >> (7 - (col & 7))) & 1)
                    glyph->mask[static_cast<std::size_t>(y) *
                                    static_cast<std::size_t>(glyph->width) +
                                static_cast<std::size_t>(x)] = 1;
            }
        }
        return glyph;
    }

    FT_Face face_;
    bool strike_ = false;
    int baseline_ = 0;
    std::unordered_map<std::uint16_t, std::unique_ptr<Glyph>> cache_;
};

// Every face opened, by cell size, kept with its glyphs for the run: text areas make and drop
// their own fonts all the time, and each would otherwise start with a cold cache.
std::map<std::pair<int, int>, std::shared_ptr<FreeTypeFace>>& OpenFaces() {
    static std::map<std::pair<int, int>, std::shared_ptr<FreeTypeFace>> faces;
    return faces;
}

}  // namespace

std::shared_ptr<TextFace> OpenTextFace(int cellWidth, int cellHeight) {
    if (cellWidth < 1 || cellHeight < 1 || cellWidth > kLargestCell || cellHeight > kLargestCell)
        return nullptr;
    auto& faces = OpenFaces();
    const std::pair<int, int> key{cellWidth, cellHeight};
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    FT_Face handle = OpenFace();
    if (!handle) return nullptr;
    auto face = std::make_shared<FreeTypeFace>(handle, cellWidth, cellHeight);
    if (!face->SelectSize()) return nullptr;
    faces[key] = face;
    return face;
}

bool TextFaceAvailable() {
    FT_Face face = OpenFace();
    if (!face) return false;
    FT_Done_Face(face);
    return true;
}

void ClearGlyphCaches() {
    for (auto& [key, face] : OpenFaces())
        face->Forget();
}

void SetTextFaceFile(const std::string& path) {
    g_faceFile = path;
    OpenFaces().clear();
}

}  // namespace nv7::platform
