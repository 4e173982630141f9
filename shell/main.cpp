// The program entry: reads the platform's options, opens replay and record files, runs the game.
#include <cstdlib>
#include <filesystem>
#include "editor/editor.h"
#include "menu/settings_screen.h"
#include "platform/files/datadir.h"
#include "platform/frame/display.h"
#include "platform/frame/recorder.h"
#include "platform/base/options.h"
#include "platform/base/texts.h"
#include "platform/input/bindings.h"
#include "platform/settings/settings.h"
#include "platform/video/text.h"
#include "shell/extras.h"
#include "game/levelpack.h"
#include "game/setup.h"
#include "shell/levelpack.h"
#include "shell/overlay.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    const int early = StartSettingsAndOptions(argc, argv);
    if (early >= 0) return early;
    // A verdict on one level file needs neither the game's content nor a window.
    if (!platformOptions.checkLevelFile.empty())
        return CheckLevelFile(platformOptions.checkLevelFile, platformOptions.checkLevelTarget);
    // The file to edit is named from where the program was started.
    std::string editFile = platformOptions.editFile;
    const bool gameLevel = editFile.size() == 1 && editFile[0] >= '1' && editFile[0] <= '4';
    if (!editFile.empty() && !gameLevel) editFile = std::filesystem::absolute(editFile).string();
    if (!LocateGameData()) return 2;
    // The content check, the pictures and the title's font, made ready on threads of their own
    // while the window opens: the first frame comes sooner.
    PrepareContentAhead();
    if (!PlatformHeadless()) TextLookUpFaceAhead(TitleTextHeights());
    if (gameLevel) editFile = PlayerLevelCopy(editFile[0] - '0');
    if (!platformOptions.editFile.empty() &&
        (editFile.empty() || !OpenEditor(editFile, platformOptions.checkLevelTarget)))
        return 2;
    if (!platformOptions.levelsDir.empty()) {
        if (!UseLevelPack(platformOptions.levelsDir)) return 2;
    } else if (!UseChosenLevelPack()) {
        PrintMessage(TextId::MsgPackNotPlayed, playerSettings.levelPack.c_str());
    }
    if (!StartReplayAndRecord()) return 2;
    afterSceneHook = RunFrameExtras;
    // The editor has its own keys on F1; the settings screen stays the game's.
    if (!EditorOpen())
        SetSettingsScreenHooks({OpenSettingsScreen, SettingsScreenKey, SettingsScreenPad});
    SetShownPainter(PaintOverGame);
    const int code = WinMain();
    const bool recorded = FinishRecording();
    if (platformOptions.trace > 0) PrintEndOfRun();
    // exit() rather than a return, the same thing here: in the browser, where the frames run
    // under Asyncify and nobody sees the last return of main, the page learns from it that the
    // game has ended and offers to play again.
    std::exit(recorded ? code : kExitRecordingFailed);
}
