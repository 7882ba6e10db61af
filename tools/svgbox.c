/* Prints where the visible part of each SVG lies, in its own view-box units, as the game draws it
 * (SDL2_image): "FILE minx miny width height". tools/frame_pictures.py uses it to centre and size
 * every card picture the same way.
 * Build: cc tools/svgbox.c -o /tmp/svgbox $(pkg-config --cflags --libs SDL2_image)
 * Use:   svgbox FILE.svg...
 * Fails if a file does not load or draws nothing. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kSize = 1024 };

/* The view box "minx miny w h" of the root element (0 0 kSize kSize when there is none). */
static void view_box(const char *file, double vb[4]) {
    vb[0] = vb[1] = 0; vb[2] = vb[3] = kSize;
    FILE *f = fopen(file, "rb");
    if (!f) return;
    char head[4096];
    size_t n = fread(head, 1, sizeof head - 1, f);
    fclose(f);
    head[n] = 0;
    const char *v = strstr(head, "viewBox=\"");
    if (v) sscanf(v + 9, "%lf %lf %lf %lf", &vb[0], &vb[1], &vb[2], &vb[3]);
}

int main(int argc, char **argv) {
    int bad = 0;
    for (int i = 1; i < argc; i++) {
        double vb[4];
        view_box(argv[i], vb);
        SDL_RWops *rw = SDL_RWFromFile(argv[i], "rb");
        SDL_Surface *s = rw ? IMG_LoadSizedSVG_RW(rw, kSize, kSize) : NULL;
        if (rw) SDL_RWclose(rw);
        if (!s) { fprintf(stderr, "FAIL %s: %s\n", argv[i], IMG_GetError()); bad++; continue; }
        SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
        for (int y = 0; y < c->h; y++)
            for (int x = 0; x < c->w; x++)
                if (((Uint8 *)c->pixels)[y * c->pitch + x * 4 + 3] > 24) {
                    if (x < x0) x0 = x;
                    if (x > x1) x1 = x;
                    if (y < y0) y0 = y;
                    if (y > y1) y1 = y;
                }
        if (x1 < 0) { fprintf(stderr, "FAIL %s: draws nothing\n", argv[i]); bad++; }
        else {
            double sx = vb[2] / c->w, sy = vb[3] / c->h;
            printf("%s %.3f %.3f %.3f %.3f\n", argv[i], vb[0] + x0 * sx, vb[1] + y0 * sy, (x1 + 1 - x0) * sx,
                   (y1 + 1 - y0) * sy);
        }
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
    }
    return bad ? 1 : 0;
}
