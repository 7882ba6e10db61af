#pragma once
// LllBookWrap: plugs this game's four categories into the picture book. Init (once, at start-up after the
// main menu) fills LllBookMgr and gives it the categories' titles, looked up in the current language when
// asked, and their pictures, the sprites of the memory cards ("animal/7").
//
//   type  title key   picture folder
//   0     "动物"      "animal"
//   1     "食物"      "food"
//   2     "交通工具"  "traffic"
//   3     "形状"      "shape"
//
// Any other type has the empty title and the sprite named by its number alone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/SingerObject.h"
#include "data/Sprite.h"

class LllBookWrap : public SingerObject<LllBookWrap> {
public:
    struct Category {
        int32_t type;
        const char* titleKey;
        const char* folder;
    };
    static constexpr Category kCategories[] = {
        {0, "动物", "animal"}, {1, "食物", "food"}, {2, "交通工具", "traffic"}, {3, "形状", "shape"}};

    void Init();

    // The book's unlock for a pair found on the board: the picture `tid` of the card folder `folder`.
    // A folder or number the book does not know unlocks nothing.
    static void UnLockPicture(std::string_view folder, int32_t tid);

    static std::string TypeName(int32_t type);
    static std::shared_ptr<const Sprite> Img(int32_t type, int32_t tid);
    static const Category* CategoryOf(int32_t type);
};
