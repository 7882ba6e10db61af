/* firstframe: starts a program and reports when its window first shows a drawn picture.
 *   firstframe CMD [ARGS...]        (FIRSTFRAME_TRACE=1: keeps the program's stderr, see below)
 * Finds the top-level window whose _NET_WM_PID is the child's, polls its pixels about every 0.3 ms, and
 * prints "PID MS" once the window's image is no longer a single colour (the first drawn frame). The
 * program keeps running; the caller stops it. Bench tool only (X11, as under Xvfb). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int ignore(Display *d, XErrorEvent *e) { (void)d; (void)e; return 0; }

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long pid_of(Display *d, Window w, Atom pidAtom) {
    Atom type; int format; unsigned long n, after; unsigned char *data = NULL; long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && n == 1)
        pid = (long)*(unsigned long *)data;
    if (data) XFree(data);
    return pid;
}

static int viewable(Display *d, Window w, long *area) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
    *area = (long)a.width * a.height;
    return 1;
}

/* The largest viewable window of `pid` among the root's children and their children (toolkits keep an
 * unmapped leader window too, and may nest a frame). */
static Window find(Display *d, Window w, Atom pidAtom, long pid, int depth, long *best) {
    long area = 0;
    Window got = 0;
    if (pid_of(d, w, pidAtom) == pid && viewable(d, w, &area) && area > *best) {
        *best = area;
        got = w;
    }
    if (depth > 2) return got;
    Window root, parent, *kids = NULL; unsigned int n = 0, i;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return got;
    for (i = 0; i < n; ++i) {
        Window k = find(d, kids[i], pidAtom, pid, depth + 1, best);
        if (k) got = k;
    }
    if (kids) XFree(kids);
    return got;
}

static int drawn(Display *d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 2 || a.height < 2) return 0;
    XImage *img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long first = XGetPixel(img, 0, 0);
    int varied = 0;
    for (int y = 0; y < a.height && !varied; y += 2)
        for (int x = 0; x < a.width; x += 2)
            if (XGetPixel(img, x, y) != first) { varied = 1; break; }
    XDestroyImage(img);
    return varied;
}

int main(int argc, char **argv) {
    if (argc < 2) { fprintf(stderr, "usage: firstframe CMD [ARGS...]\n"); return 2; }
    Display *d = NULL;
    for (int i = 0; i < 100 && !(d = XOpenDisplay(NULL)); ++i) usleep(50000);  /* a server still starting */
    if (!d) { fprintf(stderr, "firstframe: no display\n"); return 1; }
    XSetErrorHandler(ignore);
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        /* FIRSTFRAME_TRACE set: the program's stderr is kept, and it is given our clock's start so that
         * Tinsu's start-up trace (TINSU_TRACE_STARTUP) counts from the same moment. */
        int trace = getenv("FIRSTFRAME_TRACE") != NULL;
        if (trace) {
            char start[64];
            snprintf(start, sizeof start, "%.3f", t0);
            setenv("TINSU_TRACE_STARTUP", start, 1);
        }
        FILE *null = fopen("/dev/null", "w");  /* the caller reads our lines, not the program's */
        if (null) {
            dup2(fileno(null), 1);
            if (!trace) dup2(fileno(null), 2);
        }
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    while (now_ms() - t0 < 20000) {
        long best = 0;
        Window w = find(d, DefaultRootWindow(d), pidAtom, pid, 0, &best);
        if (w && drawn(d, w)) {
            printf("%d %.1f\n", (int)pid, now_ms() - t0);
            fflush(stdout);
            return 0;
        }
        usleep(300);
    }
    printf("%d nan\n", (int)pid);
    return 0;
}
