/*
 * Connects the fixed category table to LllBookMgr in both directions: titles and pictures are
 * supplied through callbacks, and a found card's folder is turned back into a category to unlock
 * its row.
 */
#include "book/LllBookWrap.h"

#include "book/LllBookMgr.h"
#include "data/AssetsManager.h"
#include "data/LanguageManager.h"

const LllBookWrap::Category* LllBookWrap::CategoryOf(int32_t type) {
    for (const Category& c : kCategories)
        if (c.type == type) return &c;
    return nullptr;
}

void LllBookWrap::Init() {
    LllBookMgr& mgr = LllBookMgr::inst();
    // Must run only once, because the manager's Init appends its rows on every call.
    mgr.Init();
    mgr.GetLllBookTypeName = &LllBookWrap::TypeName;
    mgr.GetImgLogic = &LllBookWrap::Img;
}

std::string LllBookWrap::TypeName(int32_t type) {
    const Category* c = CategoryOf(type);
    return c ? LanguageManager::inst().GetTxt(c->titleKey) : std::string();
}

std::shared_ptr<const Sprite> LllBookWrap::Img(int32_t type, int32_t tid) {
    const Category* c = CategoryOf(type);
    // Type 0 with tid 7 gives "animal/7"; an unknown type gives just "7".
    const std::string path = c ? std::string(c->folder) + "/" + std::to_string(tid) : std::to_string(tid);
    return AssetsManager::inst().Load<Sprite>(path);
}

void LllBookWrap::UnLockPicture(std::string_view folder, int32_t tid) {
    for (const Category& c : kCategories) {
        if (folder != c.folder) continue;
        LllBookMgr& mgr = LllBookMgr::inst();
        if (const LllBook* row = mgr.Find(c.type, tid)) mgr.UnLock(*row);
        return;
    }
}
