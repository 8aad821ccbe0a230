#include "ui/shell/settings_dialog.h"

#include <string>

#include "edition/edition.h"
#include "platform/window.h"
#include "platform/window_frame_sink.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/main_window.h"
#include "ui/shell/start_checks.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"

#ifndef NV7_VERSION
#error "NV7_VERSION (the program's version) is given by the build"
#endif

namespace nv7 {
namespace {

using Kind = DialogControlKind;

constexpr std::string_view SettingsCaption() {
    if constexpr (edition::kIsBase) return "Marevia環境設定";
    return "MareviaOstrel環境設定";
}

// The about box names the program it belongs to.
constexpr std::string_view AboutProductText() {
    if constexpr (edition::kIsBase) return "Marevia的版本情報";
    return "MareviaOstrel的版本情報";
}

constexpr std::string_view OkText() {
    if constexpr (edition::kIsBase) return "確定";
    return "OK";
}

constexpr int kGroupPicture = 1;
constexpr int kGroupSea = 2;

std::vector<SDialogControlDesc> SettingsControls() {
    return {
        {kSettingsOk, Kind::DefaultButton, {14, 160, 84, 182}, OkText()},
        {kSettingsCancel, Kind::Button, {92, 160, 162, 182}, "取消"},
        {kSettingsClear, Kind::Button, {210, 86, 290, 108}, "取消設定", true},
        {kSettingsRevert, Kind::Button, {210, 160, 290, 182}, "返回最初"},
        {-1, Kind::Group, {10, 24, 146, 80}, "畫像模式"},
        {kSettingsTypeV,
         Kind::RadioButton,
         {20, 40, 136, 56},
         "Type V",
         false,
         false,
         kGroupPicture},
        {kSettingsTypeS,
         Kind::RadioButton,
         {20, 58, 136, 74},
         "Type S",
         false,
         false,
         kGroupPicture},
        {-1, Kind::Group, {154, 24, 290, 80}, "海上的顯示方式"},
        {kSettings3d, Kind::RadioButton, {164, 40, 280, 56}, "３Ｄ", false, false, kGroupSea},
        {kSettingsPseudo3d,
         Kind::RadioButton,
         {164, 58, 280, 74},
         "模擬３Ｄ",
         false,
         false,
         kGroupSea},
        {kSettingsEmulation, Kind::CheckBox, {14, 88, 200, 104}, "３Ｄ模擬模式(&E)"},
        {kSettingsEightBit, Kind::CheckBox, {14, 108, 200, 124}, "優先使用８位元插圖(&8)"},
        {kSettingsFullScreen, Kind::CheckBox, {14, 128, 200, 144}, "以全螢幕啟動(&F)", true},
        {kSettingsAllUpdate, Kind::CheckBox, {14, 128, 200, 144}, "經常全畫面更新(&A)"},
        {kSettingsWheel, Kind::CheckBox, {14, 148, 200, 164}, "使用舵輪(&W)", true},
        {-1, Kind::Label, {210, 112, 290, 128}, "３Ｄ顯示裝置", true},
        {kSettingsDevices, Kind::Label, {210, 130, 290, 146}, "", true},
    };
}

// The original's dialogs ran in windows of their own while the game stood still; ours are drawn
// by the game's display, which must go on presenting and reading input while one is open, so a
// suspension (the main window's about command sets one) is lifted for the dialog's time. The
// game stands still all the same: its loops wait below the dialog's modal loop.
class DialogActivation {
public:
    // The window's menu opens these dialogs from inside whatever wait the game is in (a logo, a
    // pause that takes no input): the dialog takes the input while it is open, and the wait gets
    // its own state back after.
    DialogActivation()
        : suspended_(AppActivation().IsSuspended()),
          dispatchSuspended_(ViewManager().IsSuspended()) {
        if (suspended_) SetSuspended(false);
        ViewManager().SetSuspended(0);
    }
    DialogActivation(const DialogActivation&) = delete;
    DialogActivation& operator=(const DialogActivation&) = delete;
    ~DialogActivation() {
        ViewManager().SetSuspended(dispatchSuspended_);
        if (suspended_) SetSuspended(true);
    }
    // A dialog needs a started display and frames that step: outside a display pass (the
    // start-up's movie, between passes) it is not shown.
    static bool CanRun() { return GetDisplay().IsInitialized() && CanStepFrame() != 0; }

private:
    bool suspended_;
    int dispatchSuspended_;
};

class CAboutBox final : public CDialogBox {
public:
    static constexpr int kVersion = 1000;
    static constexpr int kTitlePicture = 1019;

    bool Open() {
        return Build(
            {320, 168}, edition::kWindowTitle,
            {
                {1, Kind::DefaultButton, {236, 134, 306, 156}, "OK"},
                {-1, Kind::Label, {176, 30, 316, 46}, AboutProductText()},
                {kVersion, Kind::Label, {176, 52, 316, 68}, AboutVersionText()},
                {1016, Kind::Label, {176, 74, 316, 90}, ""},
                {kTitlePicture, Kind::Picture, {10, 28, 170, 148}, "TitleButton", false, true},
            });
    }

protected:
    int OnCommand(int id) override {
        if (id == 1 || id == 2) EndModal(id == 1 ? 1 : 0);
        return 1;
    }
    // Entry 0 of Title.nv7 stretched over the whole picture control; nothing when it is missing.
    void DrawPicture(int id, const SRect& rect) override {
        if (id != kTitlePicture) return;
        CSurface title;
        if (!title.LoadPackImage("Title.nv7", 0, false)) return;
        Panel().CopySurface(&title, &rect, nullptr);
    }
};

}  // namespace

CSettingsDialog::CSettingsDialog() = default;

bool CSettingsDialog::Open() {
    if (!Build({300, 192}, SettingsCaption(), SettingsControls())) return false;
    atOpening_ = Settings();
    FillControls();
    return true;
}

void CSettingsDialog::FillControls() {
    // The device list is hidden; it still names the devices the display offers.
    std::string devices;
    for (const CD3DDeviceData* d = GetDisplay().GetDeviceList(); d != nullptr; d = d->next) {
        if (!d->usable) continue;
        if (!devices.empty()) devices += '\n';
        devices += d->name;
    }
    if (CDialogControl* list = Control(kSettingsDevices)) list->SetText(devices);
    const SSettings& s = Settings();
    SetChecked(kSettingsTypeV, s.surfaceOnVideo != 0);
    SetChecked(kSettingsTypeS, s.surfaceOnVideo == 0);
    SetChecked(kSettings3d, s.rendering3d != 0);
    SetChecked(kSettingsPseudo3d, s.rendering3d == 0);
    SetChecked(kSettingsEmulation, s.onlyEmulation3d != 0);
    SetChecked(kSettingsEightBit, s.expect8BitTexture != 0);
    SetChecked(kSettingsFullScreen, s.fullScreen != 0);
    SetChecked(kSettingsAllUpdate, s.forceAllUpdate != 0);
    SetChecked(kSettingsWheel, s.useWheel != 0);
    Enable(kSettingsClear, ReadEnvironmentFlag() != 0);
    Redraw();
}

void CSettingsDialog::ReadControls() {
    SSettings& s = Settings();
    s.surfaceOnVideo = IsChecked(kSettingsTypeV) ? 1 : 0;
    s.rendering3d = IsChecked(kSettings3d) ? 1 : 0;
    s.useWheel = IsChecked(kSettingsWheel) ? 1 : 0;
    s.onlyEmulation3d = IsChecked(kSettingsEmulation) ? 1 : 0;
    s.expect8BitTexture = IsChecked(kSettingsEightBit) ? 1 : 0;
    s.fullScreen = IsChecked(kSettingsFullScreen) ? 1 : 0;
    s.forceAllUpdate = IsChecked(kSettingsAllUpdate) ? 1 : 0;
}

int CSettingsDialog::OnCommand(int id) {
    switch (id) {
        case kSettingsOk:
            ReadControls();
            EndModal(WriteSettings() != 0 ? kSettingsDialogSaved : kSettingsDialogNotSaved);
            break;
        case kSettingsCancel:
            // The controls are only read on OK: the record keeps its values.
            EndModal(0);
            break;
        case kSettingsClear:
            DeleteSettings();
            Settings() = atOpening_;
            FillControls();
            break;
        case kSettingsRevert:
            Settings() = atOpening_;
            FillControls();
            break;
        default:
            break;
    }
    return 1;
}

int RunSettingsDialog() {
    const DialogActivation activation;
    if (!DialogActivation::CanRun()) return 0;
    CSettingsDialog dialog;
    if (!dialog.Open()) return 0;
    return dialog.Run();
}

int RunSettingsDialogOnOwnDisplay() {
    CMainWindow& window = MainWindow();
    const bool madeWindow = !platform::MainWindowExists();
    if (madeWindow) {
        if (!window.Create(false)) return kSettingsDialogNoDisplay;
    } else {
        window.SetScreenMode(false);
    }
    CDisplayManager& display = GetDisplay();
    const SSpriteScreenState state{0, 1, MakeColorRef(0, 0, 0)};
    int result = kSettingsDialogNoDisplay;
    if (display.Initialize(&platform::MainWindowFrameSink(), false, &state)) {
        display.SetPointerSource([] { return SPoint{InputManager().x, InputManager().y}; });
        platform::ShowSystemCursor(false);
        InputManager().Initialize(false);
        CAppActivation& activation = AppActivation();
        const bool tracking = activation.IsTracking();
        activation.Reset();
        activation.SetTracking(true);
        ViewManager().Start();
        result = RunSettingsDialog();
        ViewManager().Stop();
        activation.SetTracking(tracking);
        InputManager().Release();
        display.SetPointerSource(nullptr);
        display.Release();
        platform::ShowSystemCursor(true);
    } else {
        ReportStartProblem("the display for the settings dialog could not start");
    }
    if (madeWindow) platform::DestroyMainWindow();
    return result;
}

const char* AboutVersionText() {
    return "Version " NV7_VERSION;
}

void ShowAboutBox() {
    const DialogActivation activation;
    if (!DialogActivation::CanRun()) return;
    CAboutBox box;
    if (box.Open()) box.Run();
}

}  // namespace nv7
