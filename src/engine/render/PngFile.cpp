/*
 * Encodes the surface into a string in memory, through an SDL stream built from callbacks, and
 * passes the bytes to AtomicFile only once encoding has succeeded. A failed encode therefore never
 * reaches the target file.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>

#include "engine/assets/AtomicFile.h"
#include "engine/render/ImageCodec.h"

namespace engine {
namespace {

// An SDL stream that appends everything written to a string.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which has to outlive it; closing frees the stream alone.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
        // The PNG writer only asks where it is; the stream is always at its end.
        auto* s = static_cast<std::string*>(c->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? Sint64(s->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        // SDL counts objects here, not bytes: size 4 with n 25 appends 100 bytes and returns 25.
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

bool PngFile::Save(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    SDL_RWops* rw = surface ? StringWriter(bytes) : nullptr;
    // SavePng closes the stream whether it succeeds or not, so closing it again here would free it
    // twice.
    if (!rw || !ImageCodec::SavePng(surface, rw) || bytes.empty()) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    return AtomicFile::Write(file, bytes, error);
}

}  // namespace engine
