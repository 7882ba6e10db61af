#pragma once
// InterpolateNew: the older catalogue record, kept beside Zel::Extends::InterpolateNew for the packaged
// table: `filterApp` and `pos` stay the texts they were shipped as, there is no group or TapTap id.
#include <cstdint>
#include <string>

#include "engine/scene/RecordFields.h"

struct InterpolateNew {
    int32_t id = 0;
    std::string web;
    std::string cn;
    std::string web_and;
    std::string en;
    std::string hant;
    int32_t weight = 0;
    std::string filterApp;
    int32_t state = 0;
    std::string andID;
    int32_t adIcon = 0;
    std::string pos;

    static const engine::RecordFields<InterpolateNew>& Fields();
};
