#pragma once
// NetParamsList: the table wrapper of the switch rows. inst() reads the packaged "table/NetParams" through
// the asset loader; nothing in the game reads it, the download is parsed into a list of its own.
#include "data/TableList.h"
#include "promo/NetParams.h"

class NetParamsList : public TableList<NetParamsList, NetParams> {
public:
    static constexpr TableRegistry::Entry kTable = TableRegistry::NetParams;
};
