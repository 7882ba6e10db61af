#pragma once
// ContentServer: the publisher's content server, plain static files under one base URL:
//   table/Android/<store>/NetParams.txt        the switch table (NetParamsExtends)
//   table/Android/<store>/InterpolateNew.txt   the cross-promotion catalogue (InterpolateNewMgr)
//   InterpolateIcon/<app id>.jpg               the catalogue's icons
// kDefaultUrl is the shipped base; --server-url replaces it for a run. Downloads read their own copies
// (NetParamsExtends::serverUrl, InterpolateNewWrap::serverUrl), which start from it.
#include <string>
#include <string_view>

class ContentServer {
public:
    static constexpr const char* kDefaultUrl = "https://content.tinsu.example/";

    // A base URL as the downloads expect it: ending in "/" (added when missing); empty stays empty.
    static std::string NormalisedBase(std::string_view url) {
        std::string base(url);
        if (!base.empty() && base.back() != '/') base += '/';
        return base;
    }
};
