// The least CPU any X11 client can spend on this machine at a given frame rate: it wakes `rate` times a
// second from a timed poll (as the game's frame loop does), reads the connection, puts one W x H image
// and flushes, drawing nothing. What the game's idle and board figures cost above this is its own work;
// what this costs is the machine's price of a frame (the wake, the socket write, waking the server).
//   xclient_floor RATE WIDTH HEIGHT SECONDS     (WIDTH 0: no image, only the wake and the read)
// Prints one line: puts made, CPU % of one core (this process, user + system) and CPU per frame in us.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static double Seconds(const struct timeval* t) { return (double)t->tv_sec + (double)t->tv_usec / 1e6; }

static double CpuSeconds(void) {
    struct rusage r;
    getrusage(RUSAGE_SELF, &r);
    return Seconds(&r.ru_utime) + Seconds(&r.ru_stime);
}

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: xclient_floor RATE WIDTH HEIGHT SECONDS\n");
        return 2;
    }
    const int rate = atoi(argv[1]), w = atoi(argv[2]), h = atoi(argv[3]);
    const double seconds = atof(argv[4]);
    if (rate < 1 || rate > 1000 || w < 0 || h < 0 || w > 4096 || h > 4096 || !(seconds > 0)) {
        fprintf(stderr, "xclient_floor: RATE 1..1000, WIDTH and HEIGHT 0..4096, SECONDS > 0\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xclient_floor: no X display\n");
        return 1;
    }
    Window win = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1280, 720, 0, 0, 0);
    XMapWindow(d, win);
    XSync(d, False);
    GC gc = XCreateGC(d, win, 0, NULL);
    const size_t n = w > 0 && h > 0 ? (size_t)w * (size_t)h : 1;
    unsigned* px = malloc(n * 4);
    if (!px) return 1;
    for (size_t i = 0; i < n; ++i) px[i] = 0xff2080c0u ^ (unsigned)i;
    XImage* image = w > 0 && h > 0 ? XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), 24, ZPixmap, 0,
                                                  (char*)px, (unsigned)w, (unsigned)h, 32, w * 4)
                                   : NULL;
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    const double cpu0 = CpuSeconds(), t0 = Now();
    int frames = 0;
    while (Now() - t0 < seconds) {
        poll(&p, 1, 1000 / rate);
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
        if (image) {
            px[(size_t)frames % n] ^= 0x010101u;  // a new picture each frame, as a moving one would be
            XPutImage(d, win, gc, image, 0, 0, (frames * 7) % 600, (frames * 3) % 300, (unsigned)w, (unsigned)h);
            XFlush(d);
        }
        ++frames;
    }
    const double cpu = CpuSeconds() - cpu0, wall = Now() - t0;
    printf("%d %.4f %.1f\n", frames, cpu / wall * 100, frames ? cpu / frames * 1e6 : 0.0);
    if (image) {
        image->data = NULL;
        XDestroyImage(image);
    }
    free(px);
    XCloseDisplay(d);
    return 0;
}
