#pragma once
// LllBook: one picture of the picture book, a row of the table "table/LllBook". `id` is unique in the table
// and is what the unlock store keeps; `name_key` is the picture's name as a key of the language table;
// `type` is the category (0 animals, 1 food, 2 vehicles, 3 shapes) and `tid` the picture's number in its
// category, which names its sprite ("animal/7").
#include <cstdint>
#include <string>

#include "engine/scene/RecordFields.h"

struct LllBook {
    int32_t id = 0;
    std::string name_key;
    int32_t type = 0;
    int32_t tid = 0;

    static const engine::RecordFields<LllBook>& Fields() {
        static const auto fields = engine::RecordFields<LllBook>()
                                       .Field("id", &LllBook::id)
                                       .Field("name_key", &LllBook::name_key)
                                       .Field("type", &LllBook::type)
                                       .Field("tid", &LllBook::tid);
        return fields;
    }
};
