#pragma once
// SpriteFrameCache: the frames of the numbered sprite animations, looked up once per resource path for
// the life of the process. A frame is an object template whose SpriteRenderer holds the frame's picture
// ("Sprite/12/003" → "Sprite/12/pic/003"); the cache keeps the picture's path, or that there is none.
//
// A missing frame is the normal end of a sequence and is not logged. A template without a SpriteRenderer
// (or with an empty sprite) counts as missing and is logged once: it is a mistake in the resources.
// Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class SpriteFrameCache {
public:
    // The picture of the frame at `path`, or null when there is no such frame.
    static const std::string* Find(std::string_view path);
    // How many times a frame was looked up among the resources (cache misses), for tests and benchmarks.
    static size_t LoadCount();
    // Tests: forget everything (the next Find looks again).
    static void Clear();

    // "Sprite/12/0" + 3 padded to `digits` → "Sprite/12/003".
    static std::string FramePath(std::string_view prefix, int index, int digits);
};
