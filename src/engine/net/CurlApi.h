#pragma once
// CurlApi: the libcurl functions the HTTP client calls, found in the library when the first request is
// sent (SharedLibrary) instead of linked, so a game that sends nothing never maps libcurl and the TLS,
// LDAP, Kerberos and SSH libraries it brings. The client lets it go again after a while with nothing in
// flight (Close); what the system's loader really unmaps then is the libraries' own affair (OpenSSL keeps
// itself loaded once it has started).
// Main thread only.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlApi {
    static constexpr const char* kLibraries[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"};

    // The functions with curl's global state set up, opening the library on the first call after a
    // Close; null with the reason in `error` when it cannot be opened (then tried again on the next call).
    static const CurlApi* Open(std::string* error);
    // Ends curl's global state and lets the library go. Every handle must be cleaned up before.
    static void Close();
    static bool IsOpen();

    decltype(&::curl_global_init) global_init;
    decltype(&::curl_global_cleanup) global_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_strerror) multi_strerror;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_mime_init) mime_init;
    decltype(&::curl_mime_free) mime_free;
    decltype(&::curl_mime_addpart) mime_addpart;
    decltype(&::curl_mime_name) mime_name;
    decltype(&::curl_mime_data) mime_data;
};

}  // namespace engine
