#pragma once
// InterpolateNewList: the older wrapper of the packaged "table/InterpolateNew" (asset loader), read as
// shipped: its records keep filterApp and pos as texts.
#include "data/TableList.h"
#include "promo/InterpolateNew.h"

class InterpolateNewList : public TableList<InterpolateNewList, InterpolateNew> {
public:
    static constexpr TableRegistry::Entry kTable = TableRegistry::InterpolateNew;
};
