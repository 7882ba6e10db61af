/*
 * Binds the keys of a catalogue record to the members of the struct, so that a row can be filled
 * by name.
 */
#include "promo/InterpolateNew.h"

const engine::RecordFields<InterpolateNew>& InterpolateNew::Fields() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between calls.
    static const engine::RecordFields<InterpolateNew> fields =
        engine::RecordFields<InterpolateNew>()
            .Field("id", &InterpolateNew::id)
            .Field("web", &InterpolateNew::web)
            .Field("cn", &InterpolateNew::cn)
            .Field("web_and", &InterpolateNew::web_and)
            .Field("en", &InterpolateNew::en)
            .Field("hant", &InterpolateNew::hant)
            .Field("weight", &InterpolateNew::weight)
            .Field("filterApp", &InterpolateNew::filterApp)
            .Field("state", &InterpolateNew::state)
            .Field("andID", &InterpolateNew::andID)
            .Field("adIcon", &InterpolateNew::adIcon)
            .Field("pos", &InterpolateNew::pos);
    return fields;
}
