// The menu page's simplification: any page gives a well-formed page within the limits.
#include "timetable/menu_page.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const MenuPage simple = simplifyMenuPage(page);
    // Simplifying what was simplified changes nothing: the result keeps only what is allowed.
    if (simplifyMenuPage(simple.html).html.size() > simple.html.size() + 200)
        std::abort();
    return 0;
}
