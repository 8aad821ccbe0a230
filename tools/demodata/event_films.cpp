// The event presentation's pictures for the demo folders: event pictures EVENTBG1.NV7-
// EVENTBG8.NV7 (50 to a pack; picture 398 larger and 399 smaller than the 608 x 448 background,
// to show the crop and the bars), the event-item stills of EvItem.nv7 followed by the
// mini-games' pictures, and the films of EVA.NV7:
// a story film that uses every picture command, effect type, caption effect, music and sound
// code; the opening (9) and the seven endings (10-16). The base edition has five picture packs,
// short captions and no sweeps or waits.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/demodata/mini_game_pictures.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/lib/film_writer.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kPicturesPerPack = 50;
constexpr int kFilmCount = 17;

pack::Bytes Labelled(int width, int height, const std::string& label, int entry) {
    Canvas c(width, height, {{0, 0, 0}, EntryColour(entry), {255, 255, 255}}, 1);
    c.Frame(4, 2);
    c.FitLabel(label, 8, 8, width - 8, height - 8, 2, width >= 320 ? 2 * kHugeLabel : kLabel);
    return pack::WriteBmp8(c.Image());
}

bool WritePictures(const std::filesystem::path& folder, int packs) {
    for (int p = 0; p < packs; ++p) {
        std::vector<pack::Bytes> entries;
        for (int e = 0; e < kPicturesPerPack; ++e) {
            const int n = p * kPicturesPerPack + e;
            const int w = n == 398 ? 640 : n == 399 ? 320 : 608;
            const int h = n == 398 ? 480 : n == 399 ? 240 : 448;
            entries.push_back(Labelled(w, h, "場景" + ChineseNumeral(n), n));
        }
        const std::string name = "EVENTBG" + std::to_string(p + 1) + ".NV7";
        if (!pack::WriteLW2File(folder / name, entries)) {
            std::fprintf(stderr, "%s: cannot write the pack\n", name.c_str());
            return false;
        }
    }
    return true;
}

// A film of every kind of record: the prelude loads the pictures, then each effect type in
// turn brings a picture on, followed by the fill, the pans, the waves, the strips, the sweep,
// a wait and a last picture, with captions of every show and hide kind and the music and sound
// codes.
pack::Bytes StoryFilm(bool base) {
    pack::FilmWriter film(base);
    film.Command(1, -1, -1, {0x402010}, 12);
    film.Command(2, -1, 3, {}, 8);
    film.Command(3, -1, 7, {}, 8);
    int f = 0;
    for (int type = 1; type <= 21; ++type, f += 8)
        film.Command(5 + type % 2, f, f + 7, {type, 0, 0, 608, 448, 0, 0, 608, 448}, 44);
    film.Command(4, f, f + 7, {9, 100, 100, 500, 340}, 28);
    f += 8;
    // A pan and zoom, then one whose end lies before the frame it is reached at.
    film.Command(7, f, f + 15, {0, 0, 608, 448, 0, 0, 608, 448, 152, 112, 304, 224, 0, 0, 608, 448},
                 72);
    film.Command(8, f - 40, f - 30,
                 {0, 0, 608, 448, 0, 0, 304, 224, 0, 0, 608, 448, 0, 0, 608, 448}, 72);
    f += 16;
    film.Command16(9, f, f + 15, {f + 23, 1, 24, 32}, {0, 0, 608, 448, 0, 0, 608, 448}, 48);
    f += 24;
    film.Command16(10, f, f + 15, {f + 23, 2, 12, 48}, {0, 0, 608, 448, 0, 0, 608, 448}, 48);
    f += 24;
    for (int direction = 0; direction < 4; ++direction, f += 8)
        film.Command16(11 + direction % 2, f, f + 7, {direction, 96},
                       {0, 0, 608, 448, 0, 0, 608, 448}, 44);
    if (!base) {
        for (int kind = 0; kind < 4; ++kind, f += 16)
            film.Command16(13, f, f + 15, {kind, kind % 2, 160, 3}, {}, 16);
        film.Command(14, f, f + 15, {}, 8);
        f += 16;
    }
    // The strips leave parts of three pictures: the film ends on one whole picture, which the
    // event's windows come up over.
    film.Command(6, f, f + 7, {5, 0, 0, 608, 448, 0, 0, 608, 448}, 44);
    f += 8;
    const int kinds[] = {1, 2, 3, 4, 5, 13, 14, 15, 16, 21, 0};
    int c = 10;
    for (const int kind : kinds) {
        const int hide = kinds[(&kind - kinds + 3) % std::size(kinds)];
        film.Caption(c, c + 20, 40, 360, 24, kind, 8, hide, 6,
                     "字幕" + std::to_string(kind) + "/" + std::to_string(hide));
        c += 24;
    }
    film.Music(0x31, 0, 3);
    film.Music(0x32, 40, 0);
    film.Music(0x33, 60, 0);
    film.Music(0x30, f - 10, 10);
    film.Effect(0x42, 20, 1);
    film.Effect(0x41, 50, 10, 1);
    film.Effect(0x40, 80, 0);
    return film.Entry();
}

// The opening and the endings: a picture dissolving in under a caption, over the title music.
pack::Bytes ShortFilm(bool base, int picture, const std::string& caption) {
    pack::FilmWriter film(base);
    film.Command(2, -1, picture, {}, 8);
    film.Command(5, 0, 31, {5, 0, 0, 608, 448, 16, 16, 624, 464}, 44);
    film.Command(6, 60, 90, {20, 0, 0, 608, 448, 16, 16, 624, 464}, 44);
    film.Caption(10, 100, 60, 400, 24, 3, 10, 5, 10, caption);
    film.Music(0x31, 0, 2);
    film.Music(0x30, 100, 10);
    return film.Entry();
}

bool WriteFilms(const std::filesystem::path& folder, bool base) {
    std::vector<pack::Bytes> entries;
    for (int n = 0; n < kFilmCount; ++n) {
        if (n == 9)
            entries.push_back(ShortFilm(base, 9, "序幕"));
        else if (n >= 10)
            entries.push_back(
                ShortFilm(base, n, NameOr(Names().persons, n - 10, "主角") + "的結局"));
        else
            entries.push_back(StoryFilm(base));
    }
    if (!pack::WriteLW2File(folder / "EVA.NV7", entries)) {
        std::fprintf(stderr, "EVA.NV7: cannot write the pack\n");
        return false;
    }
    std::vector<pack::Bytes> items;
    for (int n = 0; n <= 10; ++n)
        items.push_back(Labelled(160, 120, "事件物品" + ChineseNumeral(n), 40 + n));
    for (SPicture& picture : MiniGamePictures(base))
        items.push_back(std::move(picture.bytes));
    if (!pack::WriteLW2File(folder / "EvItem.nv7", items)) {
        std::fprintf(stderr, "EvItem.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace

bool WriteEventPresentation(const std::filesystem::path& folder) {
    return WritePictures(folder, 8) && WriteFilms(folder, false);
}

bool WriteBaseEventPresentation(const std::filesystem::path& folder) {
    return WritePictures(folder, 5) && WriteFilms(folder, true);
}

}  // namespace nv7::demodata
