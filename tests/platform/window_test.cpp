/*
 * Drives the window, the message boxes and the settings store without a desktop. Window cases
 * queue scripted events, and PumpEvents turns them into calls on a Recorder, whose log is compared
 * as a whole, so a missing, extra or misplaced call fails. The message box case queues an answer
 * beforehand and inspects the boxes recorded afterwards. The settings case writes a key, damages
 * its file by hand and reads it through a second object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"
#include "platform/window.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"

namespace nv7 {
namespace {

using platform::ScriptedEventKind;

// Writes down every call, in order.
class Recorder : public platform::WindowEvents {
public:
    void OnActivate(bool active, bool minimized) override {
        log.push_back(std::string("activate ") + (active ? "1" : "0") + (minimized ? "m" : ""));
    }
    void OnAppActivate(bool active) override { log.push_back(active ? "app 1" : "app 0"); }
    void OnExpose() override { log.push_back("expose"); }
    void OnClose() override {
        log.push_back("close");
        // Pumps from inside a handler: the nested call delivers what is still queued before the
        // outer one goes on.
        if (nestedPump) platform::PumpEvents();
    }
    void OnDestroy() override { log.push_back("destroy"); }
    void OnCommand(int command) override { log.push_back("command " + std::to_string(command)); }
    std::vector<std::string> log;
    bool nestedPump = false;
};

TEST(Window, DesktopEventsReachTheHandlersInTheOrderOfASwitch) {
    test::HeadlessPlatform headless;
    Recorder recorder;
    ASSERT_TRUE(platform::CreateMainWindow("t", false, &recorder));
    platform::PumpEvents();  // the first expose of a new window
    recorder.log.clear();
    // Losing the focus tells the window first, then the application; gaining it goes the other way
    // round. The second loss in a row logs nothing. Minimizing and restoring log no application
    // change, and the restore also brings an expose.
    for (auto kind : {ScriptedEventKind::FocusLost, ScriptedEventKind::FocusLost,
                      ScriptedEventKind::FocusGained, ScriptedEventKind::Minimized,
                      ScriptedEventKind::Restored, ScriptedEventKind::CloseRequested}) {
        platform::ScriptWindowEvent({kind});
    }
    EXPECT_TRUE(platform::PumpEvents());
    const std::vector<std::string> expected = {"activate 0",  "app 0",      "app 1",  "activate 1",
                                               "activate 0m", "activate 1", "expose", "close"};
    EXPECT_EQ(recorder.log, expected);
    // A close request is only reported; the window stays until DestroyMainWindow, which calls
    // OnDestroy without a further pump.
    EXPECT_TRUE(platform::MainWindowExists());
    platform::DestroyMainWindow();
    EXPECT_EQ(recorder.log.back(), "destroy");
    EXPECT_FALSE(platform::MainWindowExists());
}

TEST(Window, AHandlerMayPumpAgainAndQuitStaysPosted) {
    test::HeadlessPlatform headless;
    Recorder recorder;
    recorder.nestedPump = true;
    ASSERT_TRUE(platform::CreateMainWindow("t", true, &recorder));
    platform::ScriptWindowEvent({ScriptedEventKind::CloseRequested});
    platform::ScriptWindowEvent({ScriptedEventKind::MenuKey, 'X'});
    platform::ScriptWindowEvent({ScriptedEventKind::Quit});
    platform::ScriptWindowEvent({ScriptedEventKind::Exposed});
    // No menu is set: the menu key does nothing. The nested pump inside OnClose takes the rest;
    // painting comes after the queued events.
    EXPECT_FALSE(platform::PumpEvents());
    // The log is not cleared after creation, so the new window's first expose is in it beside the
    // scripted one.
    const std::vector<std::string> expected = {"close", "expose", "expose"};
    EXPECT_EQ(recorder.log, expected);
    // Quit is a lasting state, not an event used up by one pump: the nested pump met it, the outer
    // one reported it, and later ones do too until ClearQuit.
    EXPECT_FALSE(platform::PumpEvents());
    platform::ClearQuit();
    EXPECT_TRUE(platform::PumpEvents());
}

TEST(Window, MenuKeysGiveTheirCommandsInEitherCase) {
    test::HeadlessPlatform headless;
    Recorder recorder;
    ASSERT_TRUE(platform::CreateMainWindow("t", false, &recorder));
    // 'A' finds 'a' and gives 9, 'x' gives 7, and 'q' has no item and gives no command.
    const platform::WindowMenuItem menu[] = {{'x', 7}, {'a', 9}};
    platform::SetWindowMenu(menu);
    for (char key : {'A', 'x', 'q'})
        platform::ScriptWindowEvent({ScriptedEventKind::MenuKey, key});
    platform::PumpEvents();
    const std::vector<std::string> expected = {"command 9", "command 7", "expose"};
    EXPECT_EQ(recorder.log, expected);
}

TEST(Window, PresentedFramesAreCapturedRowByRow) {
    test::HeadlessPlatform headless;
    Recorder recorder;
    std::uint16_t pixels[2][3] = {{1, 2, 0xFFFF}, {4, 5, 0xFFFF}};  // pitch 6 bytes, 2 shown
    platform::PresentFrame(&pixels[0][0], 2, 2, 6);
    EXPECT_EQ(platform::PresentedFrameCount(), 0) << "no window, nothing shown";
    ASSERT_TRUE(platform::CreateMainWindow("t", false, &recorder));
    platform::PresentFrame(&pixels[0][0], 2, 2, 6);
    platform::PresentFrame(&pixels[0][0], 2, 2, 2);  // pitch too small: refused
    EXPECT_EQ(platform::PresentedFrameCount(), 1);
    // The 0xFFFF column lies inside the pitch but beyond the width of 2; reading the memory
    // straight through would give 1, 2, 0xFFFF, 4.
    const std::vector<std::uint16_t> expected = {1, 2, 4, 5};
    EXPECT_EQ(platform::LastPresentedFrame().pixels, expected);
}

TEST(MessageBox, ScriptedAnswersAndDefaults) {
    test::HeadlessPlatform headless;
    using platform::MessageBoxAnswer;
    using platform::MessageBoxButtons;
    using platform::MessageBoxIcon;
    // One answer is queued and the first box takes it. The later boxes fall back on their
    // defaults, No for YesNo and Ok for Ok.
    platform::ScriptMessageBoxAnswer(MessageBoxAnswer::Yes);
    EXPECT_EQ(
        platform::ShowMessageBox("q1", "c", MessageBoxButtons::YesNo, MessageBoxIcon::Exclamation),
        MessageBoxAnswer::Yes);
    EXPECT_EQ(platform::ShowMessageBox("q2", "c", MessageBoxButtons::YesNo, MessageBoxIcon::None),
              MessageBoxAnswer::No);
    EXPECT_EQ(platform::ShowMessageBox("m", "c", MessageBoxButtons::Ok, MessageBoxIcon::None),
              MessageBoxAnswer::Ok);
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 3u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text, "q1");
    // The buttons speak the game's language, the close box's "是" and "否" above all.
    const auto big5 = [](const char8_t* utf8) {
        // A u8 literal is char8_t in C++20, so the cast passes the same bytes on as char.
        return platform::Utf8ToBig5(reinterpret_cast<const char*>(utf8));
    };
    const std::vector<std::string> yesNo = {big5(u8"是"), big5(u8"否")};
    const std::vector<std::string> ok = {big5(u8"確定")};
    EXPECT_EQ(platform::ShownMessageBoxes()[1].buttonWords, yesNo);
    EXPECT_EQ(platform::ShownMessageBoxes()[2].buttonWords, ok);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].icon, MessageBoxIcon::Exclamation);
}

TEST(SettingsStore, TypedValuesSurviveReopeningAndBadLinesAreSkipped) {
    test::TempFolder folder;
    const char* key = "Software\\Maker\\Game";
    EXPECT_FALSE(platform::SettingsKey::Exists(key));
    platform::SettingsKey settings;
    // Open does not make a missing key; Create does.
    EXPECT_FALSE(settings.Open(key));
    ASSERT_TRUE(settings.Create(key));
    // Above 2147483647, so a signed 32-bit round trip would change it.
    EXPECT_TRUE(settings.WriteNumber("Full Screen", 4000000000u));
    // The file is read by lines, so the line break inside the text must not end its entry.
    EXPECT_TRUE(settings.WriteText("Name", "a\\b\nc"));
    // Refused because '=' parts the name from the value in the file.
    EXPECT_FALSE(settings.WriteNumber("a=b", 1));
    EXPECT_TRUE(settings.WriteNumber("Gone", 1));
    EXPECT_TRUE(settings.Delete("Gone"));

    auto path = platform::SettingsKey::PathOf(key);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), folder.Path() / "config" / "Software" / "Maker");
    std::string text = test::ReadFileText(*path);
    // A number with a letter after it, a line of no known form, and a value beyond 32 bits: each
    // must be skipped without losing the good entries before them.
    text += "number Broken=12x\nweird line\nnumber Big=99999999999\n";
    ASSERT_TRUE(platform::WriteWholeFile(*path, text.data(), text.size()));

    // A new object, so the values come from the changed file and not from what settings holds.
    platform::SettingsKey again;
    ASSERT_TRUE(again.Open(key));
    EXPECT_EQ(again.ReadNumber("Full Screen"), 4000000000u);
    EXPECT_EQ(again.Read("Name")->text, "a\\b\nc");
    EXPECT_FALSE(again.ReadNumber("Name")) << "a text is not a number";
    for (const char* missing : {"Gone", "Broken", "Big"})
        EXPECT_FALSE(again.Read(missing)) << missing;
    // Parts of a key become folders, so an empty key, a \"..\" part, an empty part and a forward
    // slash all give no path.
    for (const char* bad : {"", "Software\\..\\x", "Software\\\\x", "a/b"}) {
        EXPECT_FALSE(platform::SettingsKey::PathOf(bad)) << bad;
    }
}

}  // namespace
}  // namespace nv7
