/*
 * Loads libcurl on demand, fills a table of function pointers and starts curl's global state;
 * Close undoes this in reverse. Only gLibrary tells whether the table may be used: gApi keeps its
 * old pointers after a Close or a failed Open, and they must not be called then.
 */
#include "engine/net/CurlApi.h"

#include <memory>

#include "engine/assets/SharedLibrary.h"

namespace engine {
namespace {

std::unique_ptr<SharedLibrary> gLibrary;
CurlApi gApi;

}  // namespace

const CurlApi* CurlApi::Open(std::string* error) {
    if (gLibrary) return &gApi;
    std::string why;
    auto lib = SharedLibrary::Open({kLibraries[0], kLibraries[1], kLibraries[2]}, &why);
    if (lib) {
        CurlApi& a = gApi;
        lib->Find(a.global_init, "curl_global_init");
        lib->Find(a.global_cleanup, "curl_global_cleanup");
        lib->Find(a.multi_init, "curl_multi_init");
        lib->Find(a.multi_cleanup, "curl_multi_cleanup");
        lib->Find(a.multi_add_handle, "curl_multi_add_handle");
        lib->Find(a.multi_remove_handle, "curl_multi_remove_handle");
        lib->Find(a.multi_perform, "curl_multi_perform");
        lib->Find(a.multi_info_read, "curl_multi_info_read");
        lib->Find(a.multi_poll, "curl_multi_poll");
        lib->Find(a.multi_strerror, "curl_multi_strerror");
        lib->Find(a.easy_init, "curl_easy_init");
        lib->Find(a.easy_cleanup, "curl_easy_cleanup");
        lib->Find(a.easy_setopt, "curl_easy_setopt");
        lib->Find(a.easy_getinfo, "curl_easy_getinfo");
        lib->Find(a.easy_strerror, "curl_easy_strerror");
        lib->Find(a.slist_append, "curl_slist_append");
        lib->Find(a.slist_free_all, "curl_slist_free_all");
        lib->Find(a.mime_init, "curl_mime_init");
        lib->Find(a.mime_free, "curl_mime_free");
        lib->Find(a.mime_addpart, "curl_mime_addpart");
        lib->Find(a.mime_name, "curl_mime_name");
        lib->Find(a.mime_data, "curl_mime_data");
        // The table is checked before global_init is called through it.
        if (!lib->Complete(&why))
            lib.reset();
        else if (CURLcode code = gApi.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            // The message is copied while the library is still loaded, since easy_strerror and its
            // text belong to it.
            why = std::string("curl_global_init: ") + gApi.easy_strerror(code);
            lib.reset();
        }
    }
    if (!lib) {
        if (error) *error = why;
        return nullptr;
    }
    // Stored only once everything has worked, so a failure leaves gLibrary empty and the next call
    // starts over.
    gLibrary = std::move(lib);
    return &gApi;
}

void CurlApi::Close() {
    if (!gLibrary) return;
    // global_cleanup is code inside the library, so it has to run before reset lets the library
    // go.
    gApi.global_cleanup();
    gLibrary.reset();
}

bool CurlApi::IsOpen() {
    return gLibrary != nullptr;
}

}  // namespace engine
