// The program entry: reads the platform's options, then runs the game.
#include "platform/options.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    const int early = ParsePlatformOptions(argc, argv);
    if (early >= 0) return early;
    return WinMain();
}
