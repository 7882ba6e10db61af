#pragma once
// Zel::Extends::InterpolateNewList: the catalogue table. inst() reads the packaged "table/InterpolateNew"
// through the asset loader and fills each record's lists as a download is; the download itself is parsed
// by InterpolateNewMgr into a list of its own.
#include "data/TableList.h"
#include "promo/Extends/InterpolateNew.h"

namespace Zel::Extends {

class InterpolateNewList : public TableList<InterpolateNewList, InterpolateNew> {
public:
    static constexpr TableRegistry::Entry kTable = TableRegistry::InterpolateNew;
    void AfterLoad() {
        for (InterpolateNew& r : list) r.FillLists();
    }
};

}  // namespace Zel::Extends
