#include "ui/sound/decoder_module.h"

#include "app/paths.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace {
// The folder this module was opened from, as the program found it: never the current folder or one
// named by the environment, since the decoder module runs as the program.
QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&openFallbackDecoder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

CreatePcmDecoder openModule()
{
    const QString file = ownFolder() + u'/' + kSoundDecoderModuleFile;
    // Never closed: its decoders may live to the end of the run.
    void* module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto create =
        module ? reinterpret_cast<CreatePcmDecoder>(dlsym(module, kCreatePcmDecoderSymbol)) : nullptr;
    if (!create)
        qWarning("Модуль декодера не открылся: %s", dlerror());
    return create;
}
} // namespace

std::unique_ptr<PcmSource> openFallbackDecoder(const QString& path, std::function<void()> changed)
{
    static const CreatePcmDecoder create = openModule();
    return std::unique_ptr<PcmSource>(create ? create(path, std::move(changed)) : nullptr);
}
