/*
 * Opens the first library that loads from a list of names and looks up functions in it,
 * remembering the first one missing, so a caller can do all its lookups and then ask Complete
 * once. Destruction releases the handle, so addresses found through it must not be used
 * afterwards.
 */
#include "engine/assets/SharedLibrary.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(std::initializer_list<const char*> names,
                                                   std::string* error) {
    std::string why;
    for (const char* name : names) {
        if (void* handle = SDL_LoadObject(name))
            return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
        // The reasons of all failed names are joined, since any of them may be the one that
        // matters.
        if (!why.empty()) why += "; ";
        why += SDL_GetError();
    }
    if (error) *error = why.empty() ? "no library named" : why;
    return nullptr;
}

SharedLibrary::~SharedLibrary() {
    SDL_UnloadObject(handle_);
}

void* SharedLibrary::Address(const char* symbol) {
    void* address = SDL_LoadFunction(handle_, symbol);
    if (!address && missing_.empty()) missing_ = symbol;
    return address;
}

bool SharedLibrary::Complete(std::string* error) const {
    if (missing_.empty()) return true;
    if (error) *error = name_ + " has no " + missing_;
    return false;
}

}  // namespace engine
