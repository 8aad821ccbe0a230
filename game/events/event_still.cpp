/*
 * Turns the picture numbers of event scripts into pixels: backgrounds go straight onto a surface,
 * while stills are composed off screen and brought in through a sprite. A still goes through a
 * fixed order: CreatePicture makes the finished picture and a transparent sprite of its size, Show
 * places that sprite, and RevealPicture copies the picture into it. AddStill runs this order and
 * hands the still to the manager's list, which holds it until RemoveAll. Later steps do nothing
 * when an earlier one left no sprite or picture, so a bad number costs only the picture.
 */
#include "game/events/event_still.h"

#include <array>

#include "core/bitmap.h"
#include "edition/edition.h"
#include "game/events/event_back_effect.h"
#include "ui/display/bitmap_draw.h"
#include "ui/figures/person_portrait.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr std::array<const char*, 8> kEventPictureFiles = {
    "EVENTBG1.NV7", "EVENTBG2.NV7", "EVENTBG3.NV7", "EVENTBG4.NV7",
    "EVENTBG5.NV7", "EVENTBG6.NV7", "EVENTBG7.NV7", "EVENTBG8.NV7"};
// Valid picture numbers follow from this count: 0 to 249 in the base edition, 0 to 399 otherwise.
constexpr int kEventPictureFileCount = edition::kIsBase ? 5 : 8;

constexpr int kItemCardCount = edition::kIsBase ? 174 : 208;
constexpr int kStillPersonCount = edition::kIsBase ? 204 : 235;

// The frame laid over a portrait still, and the point of it that holds its transparent colour.
constexpr const char* kPortraitFramePack = "mainbox.nv7";
constexpr SPoint kPortraitFrameKeyPoint{40, 40};
constexpr const char* kEventItemPack = "EvItem.nv7";
constexpr ColorRef kMagenta = 0xFF00FF;

constexpr SSize kScreenSize{640, 480};
constexpr int kStillMargin = 16;

}  // namespace

// The object is built on the first call, so callbacks can be bound at any point of start-up
// without depending on the order of static objects.
SEventPictureCalls& EventPictureCalls() {
    static SEventPictureCalls calls;
    return calls;
}

int EventPictureCount() {
    return kEventPictureFileCount * kEventPicturesPerFile;
}

std::pair<const char*, int> EventPictureEntry(int picture) {
    // Keeps the division below inside the name table. Picture 123 gives 123 / 50 = 2, the third
    // file, and entry 123 % 50 = 23.
    if (picture < 0 || picture >= EventPictureCount()) return {nullptr, 0};
    return {kEventPictureFiles[static_cast<std::size_t>(picture / kEventPicturesPerFile)],
            picture % kEventPicturesPerFile};
}

bool DrawEventPicture(CSurface& surface, int picture) {
    const auto [file, entry] = EventPictureEntry(picture);
    CBitmap bitmap;
    // The null name is tested first, so the loader is not called for a number outside the packs.
    if (file == nullptr || !bitmap.LoadPackBitmap(file, entry)) {
        surface.FillRect(nullptr, surface.ColorToPixel(0));
        return false;
    }
    const int w = surface.GetWidth(), h = surface.GetHeight();
    const int bw = bitmap.Width(), bh = bitmap.Height();
    if (bw == w && bh == h) return StretchToSurface(bitmap, &surface, nullptr, nullptr) != 0;
    // One short side is enough to come here: a 320 x 600 picture for a 640 x 480 surface is
    // fitted, not cut. The black fill comes first because the fitted rectangle may not cover the
    // whole surface.
    if (bw < w || bh < h) {
        surface.FillRect(nullptr, surface.ColorToPixel(0));
        const SRect fit = FitAspectRect({bw, bh}, surface.GetBounds(), 100);
        return StretchToSurface(bitmap, &surface, &fit, nullptr) != 0;
    }
    // Both sides are at least as long as the surface's here, so this part lies inside the picture.
    // An 800 x 600 picture on a 640 x 480 surface loses its right 160 columns and lower 120 rows.
    const SRect part{0, 0, w, h};
    return StretchToSurface(bitmap, &surface, nullptr, &part) != 0;
}

CEventStill::~CEventStill() {
    Hide();
    ReleasePictures();
}

bool CEventStill::DrawPortrait(int person, bool framed) {
    CPerson* record = GetPersonTable().GetPersonRecord(person);
    std::unique_ptr<CSurface> bust = record != nullptr ? CreatePortrait(*record) : nullptr;
    if (!bust) return false;
    // m_picture is replaced only once the bust exists. From here on the result is true, since a
    // frame that cannot be loaded merely leaves the bust unframed.
    m_picture = std::move(bust);
    if (!framed) return true;
    CSurface frame;
    frame.SetSystemMemoryRequest(true);
    if (!frame.LoadIndexedImage(kPortraitFramePack, 0, 0, false)) return true;
    frame.SetColorKey(frame.MatchColor(kPortraitFrameKeyPoint, -1));
    // The frame is drawn over the bust only as far as the bust reaches.
    SRect part;
    // The same rectangle serves as source and destination, so the frame is aligned with the bust's
    // top-left corner.
    if (IntersectRects(frame.GetBounds(), m_picture->GetBounds(), &part))
        m_picture->CopySurface(&frame, &part, &part);
    return true;
}

// On failure m_picture may hold a surface that was allocated but not filled; CreatePicture drops
// it.
bool CEventStill::DrawPicture(const SEventStillDesc& desc) {
    switch (desc.kind) {
        case kStillItemCard: {
            if (desc.number < 0 || desc.number >= kItemCardCount) return false;
            m_picture = std::make_unique<CSurface>();
            if (!m_picture->Create(kItemCardSize)) return false;
            m_picture->FillRect(nullptr, m_picture->ColorToPixel(0));
            // Without a callback the card stays black, and the callback's own result is not looked
            // at: the still counts as drawn either way.
            if (EventPictureCalls().drawItemCard)
                EventPictureCalls().drawItemCard(*m_picture, desc.number);
            return true;
        }
        case kStillPortrait:
            return desc.number >= 0 && desc.number < kStillPersonCount &&
                   DrawPortrait(desc.number, true);
        case kStillEmpty:
            // The base edition shows the person's picture here, unframed.
            if constexpr (edition::kIsBase)
                return desc.number >= 0 && desc.number < kStillPersonCount &&
                       DrawPortrait(desc.number, false);
            m_picture = std::make_unique<CSurface>();
            if (!m_picture->Create({8, 8})) return false;
            m_picture->FillRect(nullptr, m_picture->ColorToPixel(kMagenta));
            m_picture->SetColorKey(m_picture->MatchColor({0, 0}, -1));
            return true;
        case kStillEventItem:
            m_picture = std::make_unique<CSurface>();
            return m_picture->LoadPackImage(kEventItemPack, desc.number, false) != 0;
        default:
            return false;
    }
}

bool CEventStill::CreatePicture(const SEventStillDesc& desc) {
    ReleasePictures();
    m_kind = desc.kind;
    m_number = desc.number;
    const bool valid = DrawPicture(desc);
    if (!valid || !m_picture || !m_picture->IsCreated()) {
        m_picture.reset();
        return false;
    }
    m_sprite = std::make_unique<CSurfaceSprite>();
    // The result tells whether the description was valid, not whether a sprite exists. Show and
    // RevealPicture test the sprite themselves.
    if (!m_sprite->Create({m_picture->GetWidth(), m_picture->GetHeight()})) {
        m_sprite.reset();
        return valid;
    }
    // The sprite starts wholly transparent: filled with a key colour that is then its key.
    std::uint32_t key = m_sprite->ColorToPixel(kMagenta);
    const bool empty = m_kind == kStillEmpty && edition::kIsEnhanced;
    // The empty still lends its key colour to the sprite and loses its own, so the reveal copies
    // its pixels instead of skipping them. They match the sprite's key, and the still stays
    // invisible.
    if (empty && m_picture->GetColorKey(&key)) m_picture->ClearColorKey();
    m_sprite->FillRect(nullptr, key);
    // The key is read back from a filled pixel, so the fill has to come first.
    m_sprite->SetColorKey(m_sprite->MatchColor({0, 0}, -1));
    return valid;
}

SSize CEventStill::GetSize() const {
    return m_sprite ? SSize{m_sprite->GetWidth(), m_sprite->GetHeight()} : SSize{};
}

void CEventStill::Show(SPoint position, int layer) {
    if (!m_sprite) return;
    m_sprite->Show({position.x, position.y, position.x + m_sprite->GetWidth(),
                    position.y + m_sprite->GetHeight()},
                   static_cast<std::uint32_t>(layer));
}

void CEventStill::Hide() {
    if (m_sprite) m_sprite->Hide();
}

void CEventStill::RevealPicture(const SEventTransition& transition) {
    if (!m_sprite || !m_picture) return;
    if (transition.speedShift == 4) {
        m_sprite->CopySurface(m_picture.get(), nullptr, nullptr);
        m_sprite->Invalidate();
    } else {
        CEventBackEffect effect;
        effect.SetTarget(m_sprite.get());
        effect.SetPicture(m_picture.get());
        effect.RunTransition(transition);
    }
    // The key must last until the transition ends, because unrevealed parts show the background
    // through it. Afterwards a picture pixel of the key colour has to be drawn like the others.
    if (!(m_kind == kStillEmpty && edition::kIsEnhanced)) m_sprite->ClearColorKey();
}

void CEventStill::ReleasePictures() {
    m_sprite.reset();
    m_picture.reset();
}

SPoint PlaceEventStill(SSize size, const SEventStillDesc& desc) {
    if (desc.anchored == 0) return {desc.x, desc.y};
    const int left = kStillMargin;
    const int centre = (kScreenSize.cx - size.cx) / 2;
    const int right = kScreenSize.cx - size.cx - kStillMargin;
    const int top = kStillMargin;
    const int middle = (kScreenSize.cy - size.cy) / 2;
    const int bottom = kScreenSize.cy - size.cy - kStillMargin;
    const int anchor = desc.x;
    if (anchor < 1 || anchor > 9) return {centre, middle};
    // Anchor 3 gives column 2 and row 0, the bottom right: a 272 x 256 card lands at x = 640 - 272
    // - 16 = 352 and y = 480 - 256 - 16 = 208.
    const int column = (anchor - 1) % 3;
    const int row = (anchor - 1) / 3;  // 0 the bottom row of the keypad
    return {column == 0   ? left
            : column == 1 ? centre
                          : right,
            row == 0   ? bottom
            : row == 1 ? middle
                       : top};
}

CEventStillManager::~CEventStillManager() {
    RemoveAll();
}

// Shows the sprite before revealing it, so the transition is seen on screen. A still that could
// not be made is listed as well, with no sprite and a size of zero. The returned pointer stays
// owned by the list and is dead after RemoveAll.
CEventStill* CEventStillManager::AddStill(const SEventStillDesc& desc,
                                          const SEventTransition& transition, int layer) {
    auto still = std::make_unique<CEventStill>();
    still->CreatePicture(desc);
    still->Show(PlaceEventStill(still->GetSize(), desc), layer);
    still->RevealPicture(transition);
    AddHead(still.get());
    return still.release();
}

void CEventStillManager::RemoveAll() {
    while (CSimpleLink* head = Head()) {
        // Unlinking comes before deletion, so the list does not keep a pointer to a freed still.
        Remove(head);
        delete static_cast<CEventStill*>(head);
    }
}

}  // namespace nv7
