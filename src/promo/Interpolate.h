#pragma once
// Interpolate: one app of the packaged promotion list "table/Interpolate", shown by the rotating tile
// (InterpolateComponent). Its frames live under "Sprite/<id>/".
//
//   { "list": [ { "id": 101, "web": "...", "web_and": "https://...", "cn": "小猫", "en": "Kitty", "hant":
//   "小貓" } ] }
#include <cstdint>
#include <string>

#include "engine/scene/RecordFields.h"

struct Interpolate {
    int32_t id = 0;
    std::string web;  // not read
    std::string cn;
    std::string web_and;  // the link a tap opens
    std::string en;
    std::string hant;

    static const engine::RecordFields<Interpolate>& Fields();
};
