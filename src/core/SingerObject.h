#pragma once
// SingerObject<T>: the one shape of every plain-class manager. T derives from SingerObject<T>, has a
// constructor without arguments, and is reached through T::inst(), which creates it on first use. The
// instance lives until the process ends. Main thread only: the lazy creation takes no lock.
#include <memory>

template <class T>
class SingerObject {
public:
    static T& inst() {
        if (!_inst) _inst.reset(new T());
        return *_inst;
    }

    // Tests only: forget the instance so the next inst() starts from a fresh one.
    static void ResetInstanceForTests() { _inst.reset(); }

protected:
    SingerObject() = default;
    ~SingerObject() = default;

    static inline std::unique_ptr<T> _inst;
};
