#pragma once
// KeptStringHash: the hash of a text field that a graphic hashes in every frame (a picture's resource path,
// a label's text), kept with a copy of the text it was taken of. Comparing with the copy costs less than
// hashing again, and a field assigned in place (a short text lives inside the string) is still noticed.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class KeptStringHash {
public:
    size_t Of(const std::string& s) {
        if (!known_ || s != text_) {
            text_ = s;
            hash_ = std::hash<std::string>{}(s);
            known_ = true;
        }
        return hash_;
    }

private:
    std::string text_;
    size_t hash_ = 0;
    bool known_ = false;
};

}  // namespace engine
