/*
 * Ties each key of a downloaded record to the struct member that receives it, much as
 * InterpolateNew does for its own records.
 */
#include "promo/Interpolate.h"

const engine::RecordFields<Interpolate>& Interpolate::Fields() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const engine::RecordFields<Interpolate> fields = engine::RecordFields<Interpolate>()
                                                                .Field("id", &Interpolate::id)
                                                                .Field("web", &Interpolate::web)
                                                                .Field("cn", &Interpolate::cn)
                                                                .Field("web_and", &Interpolate::web_and)
                                                                .Field("en", &Interpolate::en)
                                                                .Field("hant", &Interpolate::hant);
    return fields;
}
