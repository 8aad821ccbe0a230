#pragma once
// The movie player: plays one of the game's movies into the main window while the frame step
// keeps the program's events flowing, with the display and the music paused for the while.
//
// Movies are looked for on the game disc: the folder named after the disc's label, found as the
// CD audio finds it (platform/audio/cd_audio.h), and without one the game folder itself. The movie
// service (platform/movie.h) decodes in step with the pump and reports the movie's end through
// it; the main window hands the report to OnGraphEvent.
//
// A movie that cannot be found, opened or decoded, or that is cut short, ends PlayMovie as soon
// as that is known, with the display and the music resumed: nothing waits for a movie that is
// not playing.

#include <filesystem>
#include <string_view>

#include "platform/movie.h"
#include "ui/shell/main_window.h"

namespace nv7 {

class CMoviePlayer {
public:
    // Clears the player, stores the window, starts the movie service and finds where the movies
    // are; 1 when ready (the service started), else 0 and every later PlayMovie does nothing.
    int Init(CMainWindow* window);
    // The disc folder of the edition's label, else the game folder; 1 when that folder exists.
    int FindDiscDrive();
    // Opens the movie at `path` into the window's client area and starts it; 1 when it plays.
    // A movie that cannot be opened stops the player and answers 0.
    int Start(const std::filesystem::path& path);
    // The movie's events: its end (or its giving up) stops it.
    void OnGraphEvent();
    // Takes the movie away, then delivers the events that are waiting; the system's quit among
    // them sets the game state to quit and marks the window closed. Playing ends.
    void Stop();
    // Places the picture over the window's client area as it now is.
    void FitVideoWindow();
    // Closes any movie and ends the movie service.
    void Release();

    bool IsPlaying() const { return playing_; }
    bool IsReady() const { return ready_; }
    void SetPlaying(bool on) { playing_ = on; }
    // Where the movies are looked for.
    const std::filesystem::path& DiscRoot() const { return root_; }

private:
    // The window's client area, where the picture goes.
    platform::MovieRect VideoRect() const;

    CMainWindow* window_ = nullptr;
    bool playing_ = false;
    bool ready_ = false;
    std::filesystem::path root_;
};

// The program's one movie player.
CMoviePlayer& MoviePlayer();

// Plays the movie `name` (a game name such as "Data\vant", any letter case) from the disc
// folder. With `skippable`, any held input button or mouse button ends it. Nothing when the
// player is not ready.
void PlayMovie(std::string_view name, bool skippable);

// The start-up's movie step: starts the player and, when it cannot, asks whether to go on
// without movies. False when the program must end.
bool StartProgramMovies();

// Puts the player's answers into the main window's hooks: whether a movie plays, its events,
// and stopping and releasing it when the window goes.
void BindMovieHooks(SMainWindowHooks& hooks);

}  // namespace nv7
