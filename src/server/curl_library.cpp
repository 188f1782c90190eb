/*
 * Opens libcurl at run time and hands out a table of its functions. The first curlLibrary() call
 * loads it and later calls get the same result, so a failed load is not tried again during the
 * run.
 */
#include "server/curl_library.h"

#include <dlfcn.h>
#include <optional>

namespace {
// The library of the Debian package libcurl4, which the program's package depends on.
constexpr const char* kLibraryFile = "libcurl.so.4";

// The cast takes its type from the pointer being filled, so the signatures come from curl's own
// header.
template <typename Function> bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<CurlLibrary> load()
{
    // Never closed: libcurl keeps its global state for the whole run.
    void* library = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    CurlLibrary c{};
    decltype(&curl_global_init) globalInit = nullptr;
    // The global initialisation stands last: it runs only once every function is found, and before
    // a caller can make a handle.
    if (!resolve(library, "curl_global_init", globalInit) ||
        !resolve(library, "curl_easy_init", c.easy_init) ||
        !resolve(library, "curl_easy_cleanup", c.easy_cleanup) ||
        !resolve(library, "curl_easy_setopt", c.easy_setopt) ||
        !resolve(library, "curl_easy_perform", c.easy_perform) ||
        !resolve(library, "curl_easy_getinfo", c.easy_getinfo) ||
        !resolve(library, "curl_slist_append", c.slist_append) ||
        !resolve(library, "curl_slist_free_all", c.slist_free_all) ||
        globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt;
    return c;
}
} // namespace

const CurlLibrary* curlLibrary()
{
    static const std::optional<CurlLibrary> library = load();
    return library ? &*library : nullptr;
}
