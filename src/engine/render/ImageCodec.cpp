#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/assets/SharedLibrary.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct ImageApi {
    decltype(&::IMG_Load_RW) loadRw = nullptr;
    decltype(&::IMG_SavePNG_RW) savePng = nullptr;
};

// Kept for the life of the process, never closed (not even at exit): the format libraries it loads keep
// what their constructors made.
SharedLibrary* gLibrary = nullptr;
std::string gFailure;  // why the library could not be opened; it is not tried again
ImageApi gApi;

// The functions, opening the library on first use; null with SDL's error set when it cannot.
const ImageApi* Api() {
    if (gLibrary) return &gApi;
    if (gFailure.empty()) {
        auto lib = SharedLibrary::Open({ImageCodec::kLibraries[0], ImageCodec::kLibraries[1]}, &gFailure);
        if (lib) {
            lib->Find(gApi.loadRw, "IMG_Load_RW");
            lib->Find(gApi.savePng, "IMG_SavePNG_RW");
            if (lib->Complete(&gFailure)) gLibrary = lib.release();
        }
        if (!gLibrary) Log::Error("pictures: cannot open the picture decoders (" + gFailure + ")");
    }
    if (gLibrary) return &gApi;
    SDL_SetError("no picture decoders: %s", gFailure.c_str());
    return nullptr;
}

}  // namespace

SDL_Surface* ImageCodec::Load(SDL_RWops* rw) {
    if (!rw) return nullptr;
    const ImageApi* api = Api();
    if (!api) {
        SDL_RWclose(rw);
        SDL_SetError("no picture decoders: %s", gFailure.c_str());
        return nullptr;
    }
    return api->loadRw(rw, 1);
}

bool ImageCodec::SavePng(SDL_Surface* surface, SDL_RWops* rw) {
    if (!rw) return false;
    const ImageApi* api = Api();
    if (!api) {
        SDL_RWclose(rw);
        SDL_SetError("no picture decoders: %s", gFailure.c_str());
        return false;
    }
    return api->savePng(surface, rw, 1) == 0;
}

bool ImageCodec::IsOpen() {
    return gLibrary != nullptr;
}

}  // namespace engine
