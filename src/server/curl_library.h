#pragma once
#include <curl/curl.h>

// libcurl, opened at the first download: a program that never downloads (it reads its own folder)
// does not load it and the two dozen libraries it brings.
struct CurlLibrary {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// The library, initialised; nothing when it cannot be loaded.
const CurlLibrary* curlLibrary();
