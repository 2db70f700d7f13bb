// Preloaded into the game by scripts/shot-frames.sh: writes the monotonic time, in nanoseconds,
// of every pass of the game's loop (the poll that finds no more events), one line each, to the
// file named by FRAME_CLOCK_FILE. Built on the fly: g++ -shared -fPIC -o frame-clock.so frame-clock.cpp -ldl
#include <SDL2/SDL_events.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" int SDL_PollEvent(SDL_Event* event) {
    using Poll = int (*)(SDL_Event*);
    static Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    static int out = std::getenv("FRAME_CLOCK_FILE") ? open(std::getenv("FRAME_CLOCK_FILE"), O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    int polled = real(event);
    if (polled == 0 && out >= 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[32];
        int length = std::snprintf(line, sizeof line, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        if (write(out, line, static_cast<size_t>(length)) != length) out = -1;
    }
    return polled;
}
