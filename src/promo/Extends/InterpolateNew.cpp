#include "promo/Extends/InterpolateNew.h"

namespace Zel::Extends {

void InterpolateNew::FillLists() {
    filterApp = InterpolateNewTemp::FromText(filterApp_str, "filterApp of app " + std::to_string(id));
    pos = InterpolateNewTemp::FromText(pos_str, "pos of app " + std::to_string(id));
}

const engine::RecordFields<InterpolateNew>& InterpolateNew::Fields() {
    // The member names are mapped here instead of renaming them in the text, so values that contain
    // "pos" or "filterApp" (a title such as "Compose") stay as they are.
    static const engine::RecordFields<InterpolateNew> fields =
        engine::RecordFields<InterpolateNew>()
            .Field("id", &InterpolateNew::id)
            .Field("web", &InterpolateNew::web)
            .Field("cn", &InterpolateNew::cn)
            .Field("web_and", &InterpolateNew::web_and)
            .Field("en", &InterpolateNew::en)
            .Field("hant", &InterpolateNew::hant)
            .Field("weight", &InterpolateNew::weight)
            .Field("filterApp", &InterpolateNew::filterApp_str)
            .Field("state", &InterpolateNew::state)
            .Field("andID", &InterpolateNew::andID)
            .Field("adIcon", &InterpolateNew::adIcon)
            .Field("pos", &InterpolateNew::pos_str)
            .Field("tapId", &InterpolateNew::tapId)
            .Field("group", &InterpolateNew::group);
    return fields;
}

}  // namespace Zel::Extends
