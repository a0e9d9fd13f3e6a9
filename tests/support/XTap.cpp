// A window test's stand-in for a player's finger under Xvfb: it runs a program and, until that
// program ends, clicks the left mouse button at one pixel of the X screen every quarter second
// (XTest). libX11 and libXtst are loaded at run time, so building it needs neither's headers.
//   discup_xtap X Y PROGRAM [ARGS...]
// Exit code: the program's; 77 when no X display or no XTest is at hand (the program is not run);
// 1 when the program cannot be started.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Display;
using OpenDisplay = Display* (*)(const char*);
using Flush = int (*)(Display*);
using FakeMotion = int (*)(Display*, int screen, int x, int y, unsigned long delay);
using FakeButton = int (*)(Display*, unsigned int button, int isPress, unsigned long delay);

constexpr int kSkipped = 77;
constexpr useconds_t kPress = 50'000, kBetweenTaps = 250'000;

template <class F>
F symbol(void* library, const char* name) {
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: discup_xtap X Y PROGRAM [ARGS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    const auto open = symbol<OpenDisplay>(x11, "XOpenDisplay");
    const auto flush = symbol<Flush>(x11, "XFlush");
    const auto motion = symbol<FakeMotion>(xtst, "XTestFakeMotionEvent");
    const auto button = symbol<FakeButton>(xtst, "XTestFakeButtonEvent");
    Display* display = open ? open(nullptr) : nullptr;
    if (!display || !flush || !motion || !button) {
        std::fprintf(stderr, "discup_xtap: no X display or no XTest\n");
        return kSkipped;
    }
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror("discup_xtap: cannot start the program");
        _exit(1);
    }
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        motion(display, -1, x, y, 0);
        button(display, 1, 1, 0);
        flush(display);
        usleep(kPress);
        button(display, 1, 0, 0);
        flush(display);
        usleep(kBetweenTaps);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
