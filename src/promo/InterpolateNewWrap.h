#pragma once
// InterpolateNewWrap: the game's side of the catalogue: the app id and content server the entry starts
// InterpolateNewMgr with (the running app's group first, nothing waits for the result).
#include <cstdint>
#include <string>

#include "core/SingerObject.h"

class InterpolateNewWrap : public SingerObject<InterpolateNewWrap> {
public:
    std::string serverUrl;
    int32_t appId = 6;

    void Init(int32_t appID, int32_t androidPlatform);
    void Init(int32_t androidPlatform);

private:
    friend class SingerObject<InterpolateNewWrap>;
    InterpolateNewWrap();
};
