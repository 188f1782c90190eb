#include "ui/sound_module.h"

#include "app/paths.h"
#include "ui/playback.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>

namespace {
QString& testFolder()
{
    static QString folder;
    return folder;
}

// Never the current folder or a folder named by the environment: the module runs as the program.
QStringList moduleFolders()
{
    if (!testFolder().isEmpty())
        return {testFolder()};
    return {QCoreApplication::applicationDirPath(), QStringLiteral(ZORVIK_INSTALLED_MODULE_FOLDER)};
}

// The first module that is there; where none is, the last place looked, for the loader to say so.
QString moduleFile()
{
    QString file;
    for (const QString& folder : moduleFolders()) {
        file = folder + u'/' + kSoundModuleFile;
        if (QFileInfo::exists(file))
            break;
    }
    return file;
}

CreatePlayback openModule()
{
    // Never closed: its objects live to the end of the run.
    void* module = dlopen(QFile::encodeName(moduleFile()).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto create = module ? reinterpret_cast<CreatePlayback>(dlsym(module, kCreatePlaybackSymbol)) : nullptr;
    if (!create)
        qWarning("Звуковой модуль не открылся: %s", dlerror());
    return create;
}
} // namespace

Playback* createPlayback()
{
    static const CreatePlayback create = openModule();
    return create ? create() : nullptr;
}

void setSoundModuleFolder(const QString& folder)
{
    testFolder() = folder;
}
