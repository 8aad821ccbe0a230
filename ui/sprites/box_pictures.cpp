/*
 * Loads pack entries into new surfaces for the widgets, prepares surfaces to be written on, and
 * builds picture buttons. The loaders return null on a failed read, so a half-loaded surface never
 * reaches a caller. The OrPlate variants turn that null into a plate drawn in code, which keeps a
 * screen's layout at the size it was made for.
 */
#include "ui/sprites/box_pictures.h"

#include "core/bitmap.h"
#include "core/rect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

std::unique_ptr<CSurface> LoadBoxPicture(const char* file, int entry, int paletteEntry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadIndexedImage(file, entry, paletteEntry, false)) return nullptr;
    return picture;
}

int DrawBoxPicture(CSurface& surface, const char* file, int entry, int paletteEntry) {
    // The picture is loaded anew on each call and freed on return. A caller that redraws often
    // should hold a surface from LoadBoxPicture instead.
    const std::unique_ptr<CSurface> picture = LoadBoxPicture(file, entry, paletteEntry);
    if (!picture) return 0;
    return surface.CopySurface(picture.get(), nullptr, nullptr);
}

void ClearTransparent(CSurface& surface) {
    // Converted once in this surface's own pixel format, so that the fill and the key are the same
    // value.
    const std::uint32_t key = surface.ColorToPixel(kTransparentColor);
    surface.FillRect(nullptr, key);
    surface.SetColorKey(key);
}

std::unique_ptr<CSurface> MakePlainPlate(SSize size) {
    auto plate = std::make_unique<CSurface>();
    if (!plate->Create(size)) return nullptr;
    DrawListBackground(plate.get());
    return plate;
}

std::unique_ptr<CSurface> LoadBoxPictureOrPlate(const char* file, int entry, int paletteEntry,
                                                SSize size) {
    if (auto picture = LoadBoxPicture(file, entry, paletteEntry)) return picture;
    return MakePlainPlate(size);
}

std::unique_ptr<CSurface> LoadPackPictureOrPlate(const char* file, int entry, SSize size) {
    auto picture = std::make_unique<CSurface>();
    if (picture->LoadPackImage(file, entry, false)) return picture;
    return MakePlainPlate(size);
}

void DrawMoneyField(CSurface& box, std::string_view text) {
    constexpr SPoint kPen{64, 2};
    constexpr SRect kField{64, 2, 161, 18};
    // In a 176 x 16 box the field, which ends at row 18, is cut to (64, 2)-(161, 16).
    const SRect field = IntersectRectOrEmpty(kField, box.GetBounds());
    box.FillRect(&field, box.ColorToPixel(MakeColorRef(0, 0, 0)));
    CSurfaceTextArea area(&box);
    area.BeginDraw();
    area.SetTextColor(MakeColorRef(255, 255, 255));
    area.DrawString(kPen, text);
    area.EndDraw();
}

}  // namespace nv7

namespace nv7 {

CSurfaceSpritePushButton* AddPictureButton(CView* parent, std::uint32_t layer, const SRect& rect,
                                           int id, CSurfaceBase* face) {
    auto* button = new CSurfaceSpritePushButton();
    button->SetPictures(face, nullptr);
    // The button is freed here only when Create fails; after that the caller gets a plain pointer,
    // and `face` must outlive its use by the button.
    if (!button->Create(layer, rect, id, parent, true)) {
        delete button;
        return nullptr;
    }
    button->ActivateView();
    return button;
}

}  // namespace nv7
