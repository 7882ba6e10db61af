#pragma once
// NetParams: one row of the publisher's switch table, per app: which ad kinds may show, whether the
// more-games button is visible and whether links that leave the game pass the parent gate first.
// A new record has every switch 0 (all off) and no name.
#include <cstdint>
#include <string>

#include "engine/scene/RecordFields.h"

struct NetParams {
    int32_t id = 0;
    std::string name;
    int32_t isShowInter = 0;   // interstitials may show when not 0
    int32_t isShowBanner = 0;  // the banner may show when 1
    int32_t isShowVideo = 0;   // rewarded videos may show when not 0
    int32_t isShowSelfAd = 0;  // the more-games button is visible when 1
    int32_t isParentCtrl = 0;  // rating and more games pass the parent gate when 1

    static const engine::RecordFields<NetParams>& Fields();
};
