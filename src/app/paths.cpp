#include "app/paths.h"

QString del_slesh(const QString& s)
{
    const qsizetype cut = std::max(s.lastIndexOf(u'/'), s.lastIndexOf(u'\\'));
    return s.mid(cut + 1);
}
