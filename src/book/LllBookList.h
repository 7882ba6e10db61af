#pragma once
// LllBookList: the picture book's catalogue, the packaged table "table/LllBook", loaded once on first use.
// A missing table gives an empty book; a text that is not a table document gives an empty book and one
// error line naming the table.
#include "book/LllBook.h"
#include "data/TableList.h"
#include "data/TableRegistry.h"

class LllBookList : public TableList<LllBookList, LllBook> {
public:
    static constexpr TableRegistry::Entry kTable = TableRegistry::LllBook;
};
