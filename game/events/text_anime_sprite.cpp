/*
 * Keeps a caption on two surfaces of screen size, the sprite's own and a text surface behind it.
 * SetText draws on the text surface and copies the result to the sprite. Slide then only moves the
 * sprite's rectangle, while Dissolve and Wipe change its pixels step by step. To hide by
 * dissolving, the caller empties the text surface with ClearText first, because that effect copies
 * from it.
 */
#include "game/events/text_anime_sprite.h"

#include "game/events/event_pixels.h"
#include "ui/text/surface_text_area.h"

namespace nv7 {

namespace {

constexpr ColorRef kKeyColour = 0xFF00FF;

}  // namespace

CTextAnimeSprite::~CTextAnimeSprite() {
    CTextAnimeSprite::Release();
}

void CTextAnimeSprite::FillKey(CSurface& surface) {
    surface.FillRect(nullptr, surface.ColorToPixel(kKeyColour));
}

bool CTextAnimeSprite::Create(int layer) {
    if (!CSurface::Create(kSize)) return false;
    FillKey(*this);
    SetColorKey(MatchColor({0, 0}, -1));
    Show({0, 0, kSize.cx, kSize.cy}, static_cast<std::uint32_t>(layer));
    SetVisible(0);
    m_text = std::make_unique<CSurface>();
    // If this second surface fails, m_text is null again, and SetText, Dissolve, Wipe and
    // ShowWhole return without doing anything.
    if (!m_text->Create(kSize)) {
        m_text.reset();
        return false;
    }
    FillKey(*m_text);
    m_text->SetColorKey(m_text->MatchColor({0, 0}, -1));
    return true;
}

void CTextAnimeSprite::Release() {
    Hide();
    m_text.reset();
    CSurface::Release();
}

void CTextAnimeSprite::SetText(const char* text, SPoint position, int height) {
    if (!m_text || !IsCreated()) return;
    FillKey(*this);
    FillKey(*m_text);
    CSurfaceTextArea area(m_text.get());
    area.SetFontSize({height / 2, height});
    // The last two values are the right and bottom edges, not a size: text placed at x 100 has 540
    // pixels of width left.
    area.SetRect({position.x, position.y, kSize.cx, kSize.cy});
    area.HomePen();
    area.BeginDraw();
    area.LayoutText(text);
    area.EndDraw();
    CopySurface(m_text.get(), nullptr, nullptr);
    Invalidate();
}

// The sprite keeps its own pixels here, so the caption stays on the screen until a later step
// removes it.
void CTextAnimeSprite::ClearText() {
    if (m_text) FillKey(*m_text);
}

void CTextAnimeSprite::Slide(int kind, int t, int length, bool showing) {
    // Multiplied before dividing, in 64 bits, so that small steps are not lost: t 5 of length 20
    // gives dx 160 and dy 120. A show of kind 1 is then at y -360 and reaches 0 when t equals
    // length. Kinds 1 and 2 leave by the edge they came from, the others by the opposite one.
    const int dx = static_cast<int>(1LL * t * kSize.cx / length);
    const int dy = static_cast<int>(1LL * t * kSize.cy / length);
    SPoint at;
    switch (kind) {
        case 1:
            at = showing ? SPoint{0, dy - kSize.cy} : SPoint{0, -dy};
            break;
        case 2:
            at = showing ? SPoint{0, kSize.cy - dy} : SPoint{0, dy};
            break;
        case 3:
            at = showing ? SPoint{dx - kSize.cx, 0} : SPoint{dx, 0};
            break;
        default:
            at = showing ? SPoint{kSize.cx - dx, 0} : SPoint{-dx, 0};
            break;
    }
    // Invalidated on both sides of the move, so that the old place is redrawn as well as the new
    // one.
    Invalidate();
    SetRect({at.x, at.y, at.x + kSize.cx, at.y + kSize.cy});
    Invalidate();
}

void CTextAnimeSprite::Dissolve(int t, int length, bool showing) {
    if (!m_text) return;
    // A show starts each step from an empty sprite. A hide must not, since it lays the emptied
    // text surface over the caption still there. The phase has 16 steps: t 5 of length 20 gives 4.
    if (showing) FillKey(*this);
    CopyDissolveSteps(*m_text, m_text->GetBounds(), *this, {0, 0}, 0,
                      static_cast<int>(16LL * t / length));
    Invalidate();
}

void CTextAnimeSprite::Wipe(int kind, int t, int length, bool showing) {
    if (!m_text) return;
    const int w = kSize.cx, h = kSize.cy;
    const int dx = static_cast<int>(1LL * t * w / length);
    const int dy = static_cast<int>(1LL * t * h / length);
    SRect part;
    switch (kind) {
        case 13:
            part = showing ? SRect{0, 0, w, dy} : SRect{0, 0, w, h - dy};
            break;
        case 14:
            part = showing ? SRect{0, h - dy, w, h} : SRect{0, dy, w, h};
            break;
        case 15:
            part = showing ? SRect{0, 0, dx, h} : SRect{0, 0, w - dx, h};
            break;
        default:
            part = showing ? SRect{w - dx, 0, w, h} : SRect{dx, 0, w, h};
            break;
    }
    // The hide wipes shrink what the sprite shows, since the text surface is already empty.
    if (showing) {
        FillKey(*this);
        CopyPixels(*m_text, part, *this, {part.left, part.top});
    } else {
        const SRect whole{0, 0, w, h};
        // The strips around the part that stays are painted with the key colour. For kind 13 at t
        // 5 of length 20 the part ends at y 360, and only the strip from 360 to 480 has any area.
        for (const SRect gone : {SRect{0, 0, w, part.top}, SRect{0, part.bottom, w, h},
                                 SRect{0, part.top, part.left, part.bottom},
                                 SRect{part.right, part.top, w, part.bottom}}) {
            SRect cut;
            if (IntersectRects(gone, whole, &cut)) FillRect(&cut, ColorToPixel(kKeyColour));
        }
    }
    Invalidate();
}

void CTextAnimeSprite::ShowWhole() {
    if (!m_text) return;
    Invalidate();
    SetRect({0, 0, kSize.cx, kSize.cy});
    FillKey(*this);
    CopyPixels(*m_text, m_text->GetBounds(), *this, {0, 0});
    Invalidate();
}

}  // namespace nv7
