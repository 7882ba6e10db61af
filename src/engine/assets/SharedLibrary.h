#pragma once
// SharedLibrary: a shared library opened while the game runs (SDL_LoadObject) rather than linked, for the
// parts of the library stack that a run needs late or never: the sound stack opens with the first sound,
// the picture decoders with the first downloaded picture, the HTTP client with the first request. Keeping
// them out of the executable's link keeps their own dependencies (TLS, sound servers, image formats) out
// of start-up and out of the memory of a menu that never uses them.
//
//   std::string error;
//   auto lib = SharedLibrary::Open({"libfoo.so.1"}, &error);
//   int (*fooInit)(int) = nullptr;
//   if (lib && lib->Find(fooInit, "foo_init") && lib->Complete()) ...
//
// Closing (destruction) unloads the library when nothing else holds it. Open/close on the main thread;
// the functions found may be called wherever the library allows.
#include <initializer_list>
#include <memory>
#include <string>

namespace engine {

class SharedLibrary {
public:
    // The first of `names` (file names, searched as the system's loader searches) that opens; null with
    // the loader's reason in `error` when none does.
    static std::unique_ptr<SharedLibrary> Open(std::initializer_list<const char*> names, std::string* error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& Name() const { return name_; }

    // Sets `fn` to the library's function `symbol`; false (and `fn` null) when the library has none. The
    // first missing name is kept for Complete().
    template <class Fn>
    bool Find(Fn*& fn, const char* symbol) {
        fn = reinterpret_cast<Fn*>(Address(symbol));
        return fn != nullptr;
    }
    // Every Find so far succeeded; otherwise `error` names the first missing function.
    bool Complete(std::string* error) const;

private:
    SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    void* Address(const char* symbol);

    void* handle_;
    std::string name_;
    std::string missing_;
};

}  // namespace engine
