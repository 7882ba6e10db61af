#pragma once
// TextAsset: a text file among the resources ("languageSet" is languageSet.txt), as AssetsManager loads it.
#include <filesystem>
#include <string>

struct TextAsset {
    std::string name;  // the last part of the resource path
    std::string text;
    std::filesystem::path file;
};
