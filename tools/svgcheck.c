/* Renders SVG files the way the game does (SDL2_image's IMG_LoadSizedSVG_RW)
 * and writes each as a PNG, so the artwork can be looked at.
 * Build: cc tools/svgcheck.c -o /tmp/svgcheck $(pkg-config --cflags --libs SDL2_image)
 * Use:   svgcheck OUTDIR WIDTH HEIGHT FILE.svg...   (0 keeps the aspect)
 * Fails if any file does not load or renders fully transparent. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
    if (argc < 5) { fprintf(stderr, "usage: %s OUTDIR W H FILE.svg...\n", argv[0]); return 2; }
    int w = atoi(argv[2]), h = atoi(argv[3]), bad = 0;
    for (int i = 4; i < argc; i++) {
        SDL_RWops *rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface *s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
        if (rw) SDL_RWclose(rw);
        if (!s) { fprintf(stderr, "FAIL %s: %s\n", argv[i], IMG_GetError()); bad++; continue; }
        SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        long opaque = 0;
        for (int y = 0; y < c->h; y++)
            for (int x = 0; x < c->w; x++)
                opaque += ((Uint8 *)c->pixels)[y * c->pitch + x * 4 + 3] > 0;
        /* out name: parent dir + file name, e.g. animal_1.png */
        char out[1024], name[512];
        const char *base = strrchr(argv[i], '/');
        base = base ? base + 1 : argv[i];
        const char *p = base - 1;
        while (p > argv[i] && p[-1] != '/') p--;
        snprintf(name, sizeof name, "%.*s_%s", (int)(base > argv[i] ? base - 1 - p : 0), p, base);
        char *dot = strrchr(name, '.'); if (dot) *dot = 0;
        snprintf(out, sizeof out, "%s/%s.png", argv[1], name);
        IMG_SavePNG(c, out);
        printf("%s %dx%d %.0f%% covered\n", out, c->w, c->h, 100.0 * opaque / ((double)c->w * c->h));
        if (opaque == 0) { fprintf(stderr, "FAIL %s: renders empty\n", argv[i]); bad++; }
        SDL_FreeSurface(c); SDL_FreeSurface(s);
    }
    return bad ? 1 : 0;
}
