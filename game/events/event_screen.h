#pragma once
// The event screen: while an event scene runs, a sprite screen of its own shows the background
// picture inside a frame of four borders (EvFrame.nv7 pictures 0-3), with the gold box (the
// hero's money; infobox2.nv7 picture 41) at the lower right inside the frame; a modal back view
// keeps the input from the scene behind.
//
// Without a running display every picture stays empty and nothing is shown; the screen still
// opens and closes, so the event engine runs the same headless.

#include <array>
#include <memory>

#include "core/rect.h"

namespace nv7 {

class CSurface;
class CSurfaceSprite;
class CView;

class CEventScreen {
public:
    // The background inside the frame.
    static constexpr SRect kPictureRect{16, 16, 624, 464};
    static constexpr int kBorderPictures = 4;

    CEventScreen();
    ~CEventScreen();
    CEventScreen(const CEventScreen&) = delete;
    CEventScreen& operator=(const CEventScreen&) = delete;

    bool IsShown() const { return m_shown; }
    // Builds and shows the screen; the background starts as what the screen shows now.
    void Show();
    // Draws the background of the screen's start onto the picture again.
    void RestoreBackground();
    // Takes the screen down and releases its pictures.
    void Hide();
    // Releases the pictures (the end of play), shown or not.
    void Release();

    // The background picture the event scripts draw on; none while the screen is not shown.
    CSurfaceSprite* GetPicture() { return m_picture.get(); }
    // The gold box: 0 shows it and draws the money, 1 draws it, 2 hides it.
    void SetGoldBox(int mode);
    bool IsGoldBoxShown() const;

private:
    void DrawMoney();
    void ReleasePictures();

    bool m_shown = false;
    bool m_pushed = false;
    std::unique_ptr<CView> m_backView;
    std::unique_ptr<CSurface> m_back;
    std::unique_ptr<CSurfaceSprite> m_picture;
    std::array<std::unique_ptr<CSurfaceSprite>, kBorderPictures> m_borders;
    std::unique_ptr<CSurfaceSprite> m_goldBox;
};

}  // namespace nv7
