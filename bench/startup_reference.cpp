// The least SDL program that shows a window, for bench/startup.sh to time the game against: the
// game's subsystems, a window of the game's usual size, a renderer, one clear and one present.
// With --picture it also shows a 640 x 480 picture as the game does (a streaming texture in the
// game's 16-bit layout, updated once and copied at twice its size), which is the least any
// program that shows a picture does: on a renderer that compiles its drawing code at the first
// textured copy (OpenGL through Mesa's llvmpipe) that copy costs more than the rest of a present.
#include <SDL.h>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const bool picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 960, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (picture) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                 SDL_TEXTUREACCESS_STREAMING, 640, 480);
        if (!texture) return 1;
        const std::vector<uint16_t> pixels(640 * 480, 0x7BEF);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 2);
        const SDL_Rect whole{0, 0, 1280, 960};
        SDL_RenderCopy(renderer, texture, nullptr, &whole);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
