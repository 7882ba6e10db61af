#pragma once
// UtilsTableData: small lists and maps kept in one stored-preference text.
//
//   list 3, 7, 12   ->  "3|7|12|"     (every element followed by a bar; the empty list is "")
//   map {1:5, 2:7}  ->  "1,5|2,7|"    (key, comma, value, bar per entry, in the map's order)
//
// The readers split at every bar and drop the last piece unread (the empty text after the final bar),
// so "1|2|3" reads as 1, 2. A piece that is not a 32-bit decimal reads as 0; a map piece without a comma
// is skipped. Nothing here throws or logs: stored texts come back as well as they can be read.
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class UtilsTableData {
public:
    static constexpr char token1 = '|';  // ends every element
    static constexpr char token2 = ',';  // between key and value of a map element

    // Writers, generic over integer and text elements.
    template <class Map>
    static void SaveDatas(std::string_view key, const Map& datas) requires requires {
        typename Map::mapped_type;
    }
    {
        std::string out;
        for (const auto& [k, v] : datas) {
            Append(out, k);
            out += token2;
            Append(out, v);
            out += token1;
        }
        Store(key, out);
    }
    template <class T>
    static void SaveDatas(std::string_view key, const std::vector<T>& list) {
        Store(key, ListToString(list));
    }
    template <class T>
    static std::string ListToString(const std::vector<T>& list) {
        std::string out;
        for (const T& e : list) {
            Append(out, e);
            out += token1;
        }
        return out;
    }

    // Readers.
    // None when canReturnNull is set and the key is empty or its stored text is; else the decoded list.
    static std::optional<std::vector<int>> GetIntListFromCache(std::string_view key, bool canReturnNull);
    static std::vector<int> GetIntListFromString(std::string_view str);
    static std::map<int, int> GetIntIntDatasFromCache(std::string_view key);
    static std::map<int, int> GetIntIntDatasFromString(std::string_view str);

    // One piece of a stored text as a signed 32-bit decimal (white space around it allowed); 0 otherwise.
    static int ParseInt(std::string_view piece);

private:
    static void Store(std::string_view key, const std::string& text);

    template <class T>
    static void Append(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "True" : "False";
        } else if constexpr (std::is_enum_v<T>) {
            Append(out, static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            char buf[24];
            auto res = std::to_chars(buf, buf + sizeof(buf), value);
            out.append(buf, res.ptr);
        } else if constexpr (std::is_arithmetic_v<T>) {
            out += std::to_string(value);
        } else {
            out += std::string_view(value);
        }
    }
};
