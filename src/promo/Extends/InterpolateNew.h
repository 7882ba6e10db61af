#pragma once
// Zel::Extends::InterpolateNew: one promoted app of the cross-promotion catalogue. The download gives
// every field but `filterApp` and `pos`, which are read from the texts of the members "filterApp" and
// "pos" (kept in `filterApp_str` and `pos_str`) once the table is parsed (FillLists).
#include <cstdint>
#include <string>

#include "engine/scene/RecordFields.h"
#include "promo/Extends/InterpolateNewTemp.h"

namespace Zel::Extends {

struct InterpolateNew {
    int32_t id = 0;       // the app's id in the publisher's tables; the icon's file name
    std::string web;      // not read
    std::string cn;       // title in Chinese and traditional Chinese
    std::string web_and;  // the Google Play link
    std::string en;       // title in every other language
    std::string hant;     // not read by the tile
    int32_t weight = 0;   // order key, ascending
    std::string filterApp_str;
    InterpolateNewTemp filterApp;  // apps this record must not be shown in
    int32_t state = 0;             // badge: InterpolateNewMgr::State
    std::string andID;             // package name, for every store but Google Play and TapTap
    int32_t adIcon = 0;            // 1 shows the ad marker
    std::string pos_str;
    InterpolateNewTemp pos;  // screen positions (InterpolateNewMgr::PosType) the record may appear in
    std::string tapId;       // TapTap id, decimal digits
    int32_t group = 0;

    // Reads filterApp and pos from their texts; a text that does not parse gives an empty list (logged).
    void FillLists();

    // The downloaded members; "filterApp" and "pos" land in the *_str fields.
    static const engine::RecordFields<InterpolateNew>& Fields();
};

}  // namespace Zel::Extends
