/*
 * Encodes nothing itself but decodes the bar-and-comma texts and moves them to and from the
 * preferences. The cache readers fetch the stored text and hand it to the string readers, which
 * cut it with one shared splitter and turn each number into an int with ParseInt. Bad input
 * therefore ends in a 0 or a skipped entry, not in an error.
 */
#include "data/UtilsTableData.h"

#include <cstdint>

#include "engine/prefs/Prefs.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Calls fn(piece) for every piece before the last bar; the text after the last bar is never read.
template <class Fn>
void ForEachPiece(std::string_view text, Fn&& fn) {
    size_t start = 0;
    for (size_t bar = text.find(UtilsTableData::token1); bar != std::string_view::npos;
         bar = text.find(UtilsTableData::token1, start)) {
        fn(text.substr(start, bar - start));
        // Two bars in a row yield an empty piece, so "3||7|" gives "3", "" and "7", and a list
        // keeps its positions as 3, 0, 7.
        start = bar + 1;
    }
}

}  // namespace

int UtilsTableData::ParseInt(std::string_view piece) {
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    // A digit must follow the sign, because from_chars takes a minus of its own and would
    // otherwise read "--5" as 5.
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') return 0;
    // Read the magnitude wide enough that INT32_MIN fits, then range-check the signed result.
    long long magnitude = 0;
    auto res = std::from_chars(piece.data(), piece.data() + piece.size(), magnitude);
    // The whole piece must be used up: "12a" stops at the a and gives 0, not 12.
    if (res.ec != std::errc() || res.ptr != piece.data() + piece.size()) return 0;
    long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

std::optional<std::vector<int>> UtilsTableData::GetIntListFromCache(std::string_view key,
                                                                    bool canReturnNull) {
    if (key.empty()) {
        if (canReturnNull) return std::nullopt;
        return std::vector<int>{};
    }
    std::string text = engine::Prefs::Instance().GetString(key, "");
    // An empty list is stored as empty text, so with canReturnNull it comes back as none, the same
    // as a key that was not stored.
    if (canReturnNull && text.empty()) return std::nullopt;
    return GetIntListFromString(text);
}

std::vector<int> UtilsTableData::GetIntListFromString(std::string_view str) {
    std::vector<int> list;
    ForEachPiece(str, [&](std::string_view piece) { list.push_back(ParseInt(piece)); });
    return list;
}

std::map<int, int> UtilsTableData::GetIntIntDatasFromCache(std::string_view key) {
    if (key.empty()) return {};
    return GetIntIntDatasFromString(engine::Prefs::Instance().GetString(key, ""));
}

std::map<int, int> UtilsTableData::GetIntIntDatasFromString(std::string_view str) {
    std::map<int, int> datas;
    ForEachPiece(str, [&](std::string_view piece) {
        size_t comma = piece.find(token2);
        if (comma == std::string_view::npos) return;  // fewer than two parts
        std::string_view rest = piece.substr(comma + 1);
        std::string_view value = rest.substr(0, rest.find(token2));  // parts after the second are ignored
        // A repeated key keeps its last value: "1,5|1,7|" gives {1:7}. Unreadable keys all land on
        // key 0.
        datas[ParseInt(piece.substr(0, comma))] = ParseInt(value);
    });
    return datas;
}

void UtilsTableData::Store(std::string_view key, const std::string& text) {
    engine::Prefs::Instance().SetString(key, text);
}
