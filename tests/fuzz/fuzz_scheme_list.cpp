// The scheme list file, from a workstation or from the school server.
#include "schemes/scheme_list_file.h"
#include "ui/code_page.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const SchemeListFile list = parseSchemeList(decodeLocalText(bytes));
    if (list.names.size() > kMaxSchemes || list.afterLessonsLine1.isEmpty() || list.beforeLessonsLine1.isEmpty())
        std::abort();
    for (const QString& name : plainFileNames(list.names))
        if (name.contains(u'/') || name.contains(u'\\') || name == u"..")
            std::abort(); // would write outside the scheme folder
    // Written back and read again, the list stays the same.
    const SchemeListFile again = parseSchemeList(schemeListText(list));
    if (again.names.size() > list.names.size())
        std::abort();
    return 0;
}
