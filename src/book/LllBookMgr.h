#pragma once
// LllBookMgr: the picture book's catalogue grouped by category, and the unlock store. Init groups the rows
// of LllBookList by `type` (each category in table order; categories in the order they first occur) and
// reads the ids of the unlocked pictures from the stored preference "LLLBook" ("4|9|": each id followed by
// a bar, in unlock order). UnLock adds an id and stores the list again; the preferences reach the disk
// when the app saves them (pause, quit).
//
// The game's categories (titles, picture folders) come from LllBookWrap through the two callbacks; without
// them a title is the type in decimal and a picture the sprite "<type>_<tid>". A damaged store keeps the
// ids it can read, drops the rest and says so once; a missing table gives an empty book. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "book/LllBook.h"
#include "core/SingerObject.h"
#include "data/Sprite.h"

class LllBookMgr : public SingerObject<LllBookMgr> {
public:
    static constexpr const char* cachekey = "LLLBook";
    // More ids than this in the store cannot be ours: the store is read as damaged.
    static constexpr size_t kMaxOwned = 4096;

    std::function<std::string(int32_t type)> GetLllBookTypeName;
    std::function<std::shared_ptr<const Sprite>(int32_t type, int32_t tid)> GetImgLogic;
    // Rows by category; `types` keeps the categories in the order they first occur in the table.
    std::map<int32_t, std::vector<LllBook>> dic;
    std::vector<int32_t> types;
    std::vector<int32_t> owned;

    // Groups the catalogue (LllBookList, or the rows given) and reads the unlock store. Appends on every
    // call: call it once.
    void Init();
    void Init(const std::vector<LllBook>& rows);

    // Forgets the unlocked pictures held in memory and reads the store again (after the preferences were
    // deleted, so they are not written back at the next unlock).
    void ReloadStore();

    bool Owned(const LllBook& l) const;
    // Unlocks l and stores the list; an unlocked picture changes nothing and writes nothing.
    void UnLock(const LllBook& l);
    // The row of category `type` whose picture number is `tid`, or none.
    const LllBook* Find(int32_t type, int32_t tid) const;

    std::shared_ptr<const Sprite> GetImg(int32_t type, int32_t tid) const;
    std::vector<std::string> GetLllBookTypeNames() const;
    // The rows of the category, or an empty list (not kept) when there is none.
    const std::vector<LllBook>& GetLllBookByType(int32_t type) const;

private:
    void ReadStore();
    void save();
};
