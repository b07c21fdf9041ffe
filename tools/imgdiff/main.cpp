// dino_imgdiff: how far two pictures of the same screen lie apart, for checking a change to the
// renderer. A pixel differs when any of its channels (R, G, B) is more than --tolerance apart;
// a differing pixel counts as an edge pixel when the first picture changes by more than
// --edge within one pixel of it (antialiased rims, where sub-pixel placement decides). The
// pictures match when the share of differing pixels away from edges is at most --share.
//   dino_imgdiff BEFORE.png AFTER.png [--tolerance 4] [--edge 24] [--share 0.001] [--diff OUT.png]
// Prints one line of figures; exit status 0 when they match, 1 when not, 2 on bad input.
// --diff writes the differing pixels red (edges orange) over a faded copy of the first picture;
// --side writes BEFORE, AFTER and that map side by side, of the part --crop X,Y,W,H only if given.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Surface* LoadRgba(const char* file) {
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

const Uint8* At(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
}

int Distance(const Uint8* p, const Uint8* q) {
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s BEFORE.png AFTER.png [--tolerance N] [--edge N] [--share F] [--diff OUT.png] [--side "
                     "OUT.png] [--crop X,Y,W,H]\n",
                     argv[0]);
        return 2;
    }
    int tolerance = 4, edge = 24;
    double share = 0.001;
    std::string diffFile, sideFile;
    SDL_Rect crop{0, 0, 0, 0};
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--tolerance")
            tolerance = std::atoi(argv[i + 1]);
        else if (option == "--edge")
            edge = std::atoi(argv[i + 1]);
        else if (option == "--share")
            share = std::atof(argv[i + 1]);
        else if (option == "--diff")
            diffFile = argv[i + 1];
        else if (option == "--side")
            sideFile = argv[i + 1];
        else if (option == "--crop")
            std::sscanf(argv[i + 1], "%d,%d,%d,%d", &crop.x, &crop.y, &crop.w, &crop.h);
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    SDL_Surface* a = LoadRgba(argv[1]);
    SDL_Surface* b = LoadRgba(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "cannot read %s\n", !a ? argv[1] : argv[2]);
        return 2;
    }
    if (a->w != b->w || a->h != b->h) {
        std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", a->w, a->h, b->w, b->h);
        return 1;
    }
    SDL_Surface* diff = diffFile.empty() && sideFile.empty() ? nullptr : SDL_DuplicateSurface(a);
    long differing = 0, edges = 0, worst = 0, worstAway = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const int d = Distance(At(a, x, y), At(b, x, y));
            Uint8* out = diff ? const_cast<Uint8*>(At(diff, x, y)) : nullptr;
            if (out)
                for (int k = 0; k < 3; ++k) out[k] = static_cast<Uint8>(160 + out[k] / 4);
            worst = std::max<long>(worst, d);
            if (d <= tolerance) continue;
            bool onEdge = false;
            for (int dy = -1; dy <= 1 && !onEdge; ++dy)
                for (int dx = -1; dx <= 1 && !onEdge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= a->w || ny >= a->h) continue;
                    onEdge = Distance(At(a, x, y), At(a, nx, ny)) > edge;
                }
            ++differing;
            if (onEdge)
                ++edges;
            else
                worstAway = std::max<long>(worstAway, d);
            if (out) out[0] = 255, out[1] = onEdge ? 140 : 0, out[2] = 0;
        }
    const double pixels = double(a->w) * a->h;
    const double away = double(differing - edges) / pixels;
    std::printf(
        "%s: %ld of %.0f pixels differ by more than %d (%.3f %%), %ld of them on edges; "
        "away from edges %.4f %%, largest difference %ld (away from edges %ld)\n",
        argv[2], differing, pixels, tolerance, 100.0 * differing / pixels, edges, 100.0 * away, worst, worstAway);
    if (diff && !diffFile.empty() && IMG_SavePNG(diff, diffFile.c_str()) != 0)
        std::fprintf(stderr, "cannot write %s\n", diffFile.c_str());
    if (diff && !sideFile.empty()) {
        if (crop.w <= 0 || crop.h <= 0) crop = {0, 0, a->w, a->h};
        SDL_Surface* side = SDL_CreateRGBSurfaceWithFormat(0, crop.w * 3, crop.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* parts[3] = {a, b, diff};
        for (int k = 0; k < 3 && side; ++k) {
            SDL_Rect to{crop.w * k, 0, crop.w, crop.h};
            SDL_SetSurfaceBlendMode(parts[k], SDL_BLENDMODE_NONE);
            SDL_BlitSurface(parts[k], &crop, side, &to);
        }
        if (!side || IMG_SavePNG(side, sideFile.c_str()) != 0)
            std::fprintf(stderr, "cannot write %s\n", sideFile.c_str());
        if (side) SDL_FreeSurface(side);
    }
    if (diff) SDL_FreeSurface(diff);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return away <= share ? 0 : 1;
}
