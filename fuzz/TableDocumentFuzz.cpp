// Table documents (packaged tables and the downloaded ones): any text gives records or an empty list with
// one error, never a crash. The record has a field of every kind a table uses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/TableDocument.h"
#include "engine/log/Log.h"

namespace {

struct Row {
    int id = 0;
    long long big = 0;
    float weight = 0;
    bool on = false;
    std::string name;
    std::vector<int> list;

    static const engine::RecordFields<Row>& Fields() {
        static const auto fields = engine::RecordFields<Row>()
                                       .Field("id", &Row::id)
                                       .Field("big", &Row::big)
                                       .Field("weight", &Row::weight)
                                       .Field("on", &Row::on)
                                       .Field("name", &Row::name)
                                       .Field("list", &Row::list);
        return fields;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    auto rows =
        TableDocument::Parse<Row>(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    size_t total = 0;
    for (const Row& r : rows) total += r.name.size() + r.list.size();
    return total == size_t(-1);
}
