#pragma once
// Whether a shared library is already in this process, without loading it.
#include <dlfcn.h>

inline bool libraryLoaded(const char* soname)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library); // NOLOAD still counted a reference
    return library != nullptr;
}
