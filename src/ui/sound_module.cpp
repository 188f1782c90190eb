#include "ui/sound_module.h"

#include "app/paths.h"
#include "ui/output_devices.h"
#include "ui/playback.h"
#include "ui/lowered_streams_record.h"
#include "ui/sound_file_check.h"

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

// Opened once, at the first call, and never closed: its objects live to the end of the run.
void* openedModule()
{
    static void* const module = [] {
        void* opened = dlopen(QFile::encodeName(moduleFile()).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!opened)
            qWarning("Звуковой модуль не открылся: %s", dlerror());
        return opened;
    }();
    return module;
}

// The module's function exported as `symbol`, or nothing.
template <typename Function> Function moduleFunction(const char* symbol)
{
    void* const module = openedModule();
    const auto function = module ? reinterpret_cast<Function>(dlsym(module, symbol)) : nullptr;
    if (module && !function)
        qWarning("Звуковой модуль не открылся: %s", dlerror());
    return function;
}
} // namespace

Playback* createPlayback()
{
    static const auto create = moduleFunction<CreatePlayback>(kCreatePlaybackSymbol);
    return create ? create() : nullptr;
}

OutputDevices* createOutputDevices()
{
    static const auto create = moduleFunction<CreateOutputDevices>(kCreateOutputDevicesSymbol);
    return create ? create() : nullptr;
}

namespace {
SoundFileCheckFactory& checkFactory()
{
    static SoundFileCheckFactory factory;
    return factory;
}
} // namespace

SoundFileCheck* createSoundFileCheck(QObject* parent)
{
    if (const SoundFileCheckFactory& factory = checkFactory())
        return factory(parent);
    static const auto create = moduleFunction<CreateSoundFileCheck>(kCreateSoundFileCheckSymbol);
    SoundFileCheck* check = create ? create() : nullptr;
    if (check)
        check->setParent(parent);
    return check;
}

void setSoundFileCheckFactory(SoundFileCheckFactory factory)
{
    checkFactory() = std::move(factory);
}

void restoreLoweredStreams()
{
    if (!QFileInfo::exists(loweredStreamsRecordFile()))
        return;
    if (const auto restore = moduleFunction<void (*)()>(kRestoreLoweredStreamsSymbol))
        restore();
}

void setSoundModuleFolder(const QString& folder)
{
    testFolder() = folder;
}
