/*
 * Ties text keys to the members of a switch row. The map is built on the first call, and later
 * calls return a reference to that same object.
 */
#include "promo/NetParams.h"

const engine::RecordFields<NetParams>& NetParams::Fields() {
    static const engine::RecordFields<NetParams> fields =
        engine::RecordFields<NetParams>()
            .Field("id", &NetParams::id)
            .Field("name", &NetParams::name)
            .Field("isShowInter", &NetParams::isShowInter)
            .Field("isShowBanner", &NetParams::isShowBanner)
            .Field("isShowVideo", &NetParams::isShowVideo)
            .Field("isShowSelfAd", &NetParams::isShowSelfAd)
            .Field("isParentCtrl", &NetParams::isParentCtrl);
    return fields;
}
