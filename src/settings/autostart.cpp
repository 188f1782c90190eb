// The option "Автозапуск": a desktop entry for the program, kept as a working copy in the program
// folder and as a startup copy in the autostart folder.
#include "ui/program_folder.h"
#include "settings/autostart.h"

#include "messages/message_window.h"
#include "settings/program_settings.h"
#include "ui/autostart_entry.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
struct AutostartFiles {
    DesktopEntry entry;
    QString workingCopy;
    QString startupCopy;
};

// Both copies are named after the running executable, so a renamed program gets entries of its
// own and leaves those of its old name alone.
AutostartFiles autostartFiles()
{
    const QString executable = QCoreApplication::applicationFilePath();
    const QString fileName = QFileInfo(executable).fileName() + u".desktop";
    return {{QStringLiteral("Зорвик"), executable, programFolder(), programFolder() + u"/logo.ico"},
            programFolder() + u'/' + fileName,
            startupFolder() + u'/' + fileName};
}

// Writes the working copy afresh and copies it into the autostart folder unless an entry of the
// same name is there already. False when the working copy could not be written; the user has
// then been told why.
bool placeEntry(const AutostartFiles& files)
{
    if (const auto error = AutostartEntry::write(files.workingCopy, files.entry)) {
        showMessage(u"Не удалось записать файл " + QFileInfo(files.workingCopy).fileName() + u":\r\n" + *error);
        return false;
    }
    // A copy that fails (a folder without write permission) leaves the option as chosen.
    AutostartEntry::copyWithoutOverwrite(files.workingCopy, files.startupCopy);
    return true;
}
} // namespace

QString startupFolder()
{
    const QString user = AutostartEntry::folder(QStringLiteral("Startup"));
    return user.isEmpty() ? AutostartEntry::folder(QStringLiteral("Common Startup")) : user;
}

void chooseAutostart(ProgramSettings& settings, bool on)
{
    const AutostartFiles files = autostartFiles();
    if (on) {
        if (!placeEntry(files))
            return;
    } else {
        AutostartEntry::remove(files.startupCopy);
        AutostartEntry::remove(files.workingCopy);
    }
    settings.setOn(Cells::autostart, on);
}

void refreshAutostart(bool on)
{
    const AutostartFiles files = autostartFiles();
    if (on)
        placeEntry(files);
    else
        AutostartEntry::remove(files.startupCopy);
}
