#pragma once
// Whether a shared library is already in this process, without loading it; what a module that
// cannot be opened says.
#include <QRegularExpression>
#include <QTest>
#include <dlfcn.h>

inline bool libraryLoaded(const char* soname)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library); // NOLOAD still counted a reference
    return library != nullptr;
}

// The module at `path` cannot be opened: one warning names it and the loader's reason (after
// `what`), and a second one fails the test.
inline void expectOneLoaderWarning(const QString& what, const QString& path)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u'^' + what + u": " +
                                                          QRegularExpression::escape(path) + u": .+"));
    QTest::failOnWarning(QRegularExpression(what));
}
