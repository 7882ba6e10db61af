#pragma once
// TableRegistry: where each packaged data table is read from, and the loading rule behind every table
// wrapper's inst().
//
//   "table/Language", "table/LllBook", "table/Interpolate": the packaged text asset and nothing else;
//   "table/NetParams", "table/InterpolateNew": through AssetsManager (packaged, then the bundle folder).
//
// The downloaded copies of NetParams and InterpolateNew are parsed by their download code with
// TableList::FromText and never touch a cached inst().
#include <string>
#include <string_view>

class TableRegistry {
public:
    enum class Source {
        Packaged,     // the packaged text asset at the path, nothing else
        AssetLoader,  // AssetsManager::Load without cloning: packaged first, then the bundle folder
    };
    struct Entry {
        const char* path;
        Source source;
    };

    static constexpr Entry Language{"table/Language", Source::Packaged};
    static constexpr Entry LllBook{"table/LllBook", Source::Packaged};
    static constexpr Entry Interpolate{"table/Interpolate", Source::Packaged};
    static constexpr Entry NetParams{"table/NetParams", Source::AssetLoader};
    static constexpr Entry InterpolateNew{"table/InterpolateNew", Source::AssetLoader};

    // The table's text, or the empty text when there is no such asset (a missing table is not an error).
    static std::string LoadText(const Entry& entry);
};
