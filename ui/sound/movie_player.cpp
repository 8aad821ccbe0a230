#include "ui/sound/movie_player.h"

#include "core/game_state.h"
#include "edition/edition.h"
#include "platform/audio/cd_audio.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/movie.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/sound/sound_manager.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"

namespace nv7 {

int CMoviePlayer::Init(CMainWindow* window) {
    platform::CloseMovie();
    playing_ = false;
    ready_ = false;
    window_ = window;
    if (!platform::MovieServiceStart() || !FindDiscDrive()) return 0;
    ready_ = true;
    return 1;
}

int CMoviePlayer::FindDiscDrive() {
    if (auto disc = platform::FindDiscFolder(edition::kCdLabel)) {
        root_ = *disc;
        return 1;
    }
    // Without the disc the movies are looked for beside the other data.
    root_ = platform::GameFolder();
    std::error_code ec;
    return std::filesystem::is_directory(root_, ec) ? 1 : 0;
}

platform::MovieRect CMoviePlayer::VideoRect() const {
    SClientRect client{0, 0, platform::kClientWidth, platform::kClientHeight};
    if (window_ != nullptr) client = window_->ClientRect();
    return {client.left, client.top, client.right - client.left, client.bottom - client.top};
}

int CMoviePlayer::Start(const std::filesystem::path& path) {
    // Without the window there is nothing to play into, and nobody to hear of the movie's end.
    if (path.empty() || !platform::MainWindowExists() || !platform::OpenMovie(path, VideoRect())) {
        Stop();
        return 0;
    }
    platform::RunMovie();
    return 1;
}

void CMoviePlayer::OnGraphEvent() {
    int event = 0;
    while (playing_ && platform::NextMovieEvent(event)) {
        // A movie given up as undecodable ends as one played to its end does: nothing else
        // would ever end it.
        if (event == platform::kMovieComplete || event == platform::kMovieErrorAbort) {
            Stop();
            return;
        }
    }
}

void CMoviePlayer::Stop() {
    platform::CloseMovie();
    // What the movie's window kept waiting is delivered now (the window drops the Alt keys
    // while playing is still set).
    if (!platform::PumpEvents()) {
        SetGameState(GameState::Quit);
        if (window_ != nullptr) window_->MarkClosed();
    }
    playing_ = false;
}

void CMoviePlayer::FitVideoWindow() {
    if (platform::MovieIsOpen()) platform::SetMovieRect(VideoRect());
}

void CMoviePlayer::Release() {
    platform::MovieServiceStop();
    ready_ = false;
}

CMoviePlayer& MoviePlayer() {
    static CMoviePlayer player;
    return player;
}

void PlayMovie(std::string_view name, bool skippable) {
    CMoviePlayer& player = MoviePlayer();
    if (!player.IsReady()) return;
    player.SetPlaying(true);
    SoundManager().PauseMusic();
    GetDisplay().SetPaused(1);
    const auto path = platform::FindFileIn(player.DiscRoot(), name);
    if (player.Start(path.value_or(std::filesystem::path{}))) {
        const CInputManager& input = InputManager();
        while (!IsQuitting() && player.IsPlaying()) {
            if (skippable &&
                (input.GetButtons(true) != 0 || input.leftButton != 0 || input.rightButton != 0))
                break;
            ViewManager().StepFrame();
        }
    }
    player.Stop();
    GetDisplay().SetPaused(0);
    SoundManager().ResumeMusic();
}

bool StartProgramMovies() {
    if (MoviePlayer().Init(&MainWindow())) return true;
    return platform::ShowMessageBox("影像無法播放，要繼續嗎？", edition::kWindowTitle,
                                    platform::MessageBoxButtons::YesNo,
                                    platform::MessageBoxIcon::Exclamation) ==
           platform::MessageBoxAnswer::Yes;
}

void BindMovieHooks(SMainWindowHooks& hooks) {
    hooks.moviePlaying = [] { return MoviePlayer().IsPlaying(); };
    hooks.movieEvents = [] { MoviePlayer().OnGraphEvent(); };
    hooks.releaseMovie = [] {
        // Only a playing movie has events to drain; the player itself goes either way.
        if (MoviePlayer().IsPlaying()) MoviePlayer().Stop();
        MoviePlayer().Release();
    };
}

}  // namespace nv7
