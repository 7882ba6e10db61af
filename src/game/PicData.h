#pragma once
// PicData: the record behind one card of a board, taken from the object pool under "PicData". The two
// cards of a pair carry the same picture number.
#include <cstdint>
#include <string>

class PicData {
public:
    std::string path;   // picture folder: "animal", "shape", "traffic" or "food"
    int32_t index = 0;  // picture number 1..10
};
