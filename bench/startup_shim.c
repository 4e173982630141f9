/* Preloaded into a program by bench/startup.sh: at the program's first SDL_RenderPresent it lets
 * the present happen and ends the process at once, so that the run's wall time is the way to
 * the first picture and nothing after. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>

typedef void (*PresentFn)(void*);

/* SDL's own declaration, repeated so as not to need SDL's headers. */
void SDL_RenderPresent(void* renderer);

void SDL_RenderPresent(void* renderer) {
    PresentFn real = (PresentFn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    _exit(0);
}
