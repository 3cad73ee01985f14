/* A probe preloaded into the game by bench/bench_game.sh: it counts the
 * pictures the game hands to the display and stamps the first picture of
 * the control panel, so the benchmark can time the start and tell whether an
 * unchanged window is presented again and again. It works on any build of
 * the game, since it only wraps SDL's own present calls.
 *
 * The figures live in a small shared file named by FIZZANT_PROBE_FILE:
 *   word 0: CLOCK_REALTIME nanoseconds of the control panel's first present
 *   word 1: presents so far, of every window
 * Both are unsigned 64-bit words in the machine's byte order.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Rect SDL_Rect;

static volatile uint64_t* probe_words;

static void probe_open(void) {
    static int tried;
    if (tried) return;
    tried = 1;
    const char* path = getenv("FIZZANT_PROBE_FILE");
    if (path == NULL) return;
    const int fd = open(path, O_RDWR);
    if (fd < 0) return;
    void* map = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map != MAP_FAILED) probe_words = (volatile uint64_t*)map;
}

static void probe_note(SDL_Window* window) {
    probe_open();
    if (probe_words == NULL) return;
    probe_words[1] += 1;
    if (probe_words[0] != 0 || window == NULL) return;
    static const char* (*title_of)(SDL_Window*);
    if (title_of == NULL) title_of = (const char* (*)(SDL_Window*))dlsym(RTLD_DEFAULT, "SDL_GetWindowTitle");
    const char* title = title_of != NULL ? title_of(window) : NULL;
    if (title == NULL || strstr(title, "Control Panel") == NULL) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    probe_words[0] = (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*next)(SDL_Renderer*);
    static SDL_Window* (*window_of)(SDL_Renderer*);
    if (next == NULL) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (window_of == NULL) window_of = (SDL_Window * (*)(SDL_Renderer*)) dlsym(RTLD_DEFAULT, "SDL_RenderGetWindow");
    next(renderer);
    probe_note(window_of != NULL ? window_of(renderer) : NULL);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*next)(SDL_Window*);
    if (next == NULL) next = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int result = next(window);
    probe_note(window);
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*next)(SDL_Window*, const SDL_Rect*, int);
    if (next == NULL) next = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int result = next(window, rects, count);
    probe_note(window);
    return result;
}
