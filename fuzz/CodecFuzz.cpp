// The list and map texts kept in stored preferences ("3|7|12|", "1,5|2,7|"): any text reads as well as it
// can, and what is read writes back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/UtilsTableData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<int> list = UtilsTableData::GetIntListFromString(text);
    if (UtilsTableData::GetIntListFromString(UtilsTableData::ListToString(list)) != list) std::abort();
    std::map<int, int> map = UtilsTableData::GetIntIntDatasFromString(text);
    std::string back;
    for (const auto& [k, v] : map) back += std::to_string(k) + "," + std::to_string(v) + "|";
    if (UtilsTableData::GetIntIntDatasFromString(back) != map) std::abort();
    UtilsTableData::ParseInt(text);
    return 0;
}
