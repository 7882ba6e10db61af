#pragma once
// InterpolateList: the packaged promotion list "table/Interpolate", read once from the packaged
// resources on first use and kept for the life of the process. A missing or empty table gives an empty
// list (the tile then shows nothing).
#include "data/TableList.h"
#include "promo/Interpolate.h"

class InterpolateList : public TableList<InterpolateList, Interpolate> {
public:
    static constexpr TableRegistry::Entry kTable = TableRegistry::Interpolate;
};
