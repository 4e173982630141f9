// The program entry: reads the platform's options, opens replay and record files, runs the game.
#include "menu/settings_screen.h"
#include "platform/files/datadir.h"
#include "platform/frame/display.h"
#include "platform/frame/recorder.h"
#include "platform/base/options.h"
#include "platform/input/bindings.h"
#include "platform/settings/settings.h"
#include "shell/extras.h"
#include "shell/overlay.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    const int early = StartSettingsAndOptions(argc, argv);
    if (early >= 0) return early;
    if (!LocateGameData()) return 2;
    if (!StartReplayAndRecord()) return 2;
    afterSceneHook = RunFrameExtras;
    SetSettingsScreenHooks({OpenSettingsScreen, SettingsScreenKey, SettingsScreenPad});
    SetShownPainter(PaintOverGame);
    const int code = WinMain();
    const bool recorded = FinishRecording();
    if (platformOptions.trace > 0) PrintEndOfRun();
    return recorded ? code : kExitRecordingFailed;
}
