#pragma once
// Sprite: a picture among the resources, as AssetsManager loads it. `path` is the resource path that an
// Image draws ("animal/3", "ui/next"); the renderer's texture cache decodes the file when it is drawn.
#include <filesystem>
#include <string>

struct Sprite {
    std::string path;
    std::string name;  // the last part of the resource path
    std::filesystem::path file;
};
