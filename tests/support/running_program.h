#pragma once
#include "messages/message_window.h"
#include "app/startup.h"
#include "settings/settings_store.h"
#include "ui/code_page.h"

#include <QTemporaryDir>

#include "support/program_folder.h"

// The whole program started in a temporary program folder, with its own lock folder so that it
// never meets another test's instance. A fatal message is recorded instead of ending the test.
struct RunningProgram {
    QTemporaryDir runtime;
    ProgramFolder folder;
    int fatalEndings = 0;

    // Cells written before the start, as a user's earlier session would have left them.
    void setCell(const char* column, int id, const QString& value)
    {
        SettingsStore::provision(folder.path(u"data.bcs"), folder.path(u"data.000"));
        SettingsStore(folder.path(u"data.bcs"))
            .write(QStringLiteral("Setting"), QString::fromLatin1(column), value, QString::number(id));
    }
    QString cell(const char* column, int id) const
    {
        return SettingsStore(folder.path(u"data.bcs"))
            .read(QString::fromLatin1(column), QStringLiteral("Setting"), QString::number(id));
    }
    void writeList(const QStringList& names) const
    {
        folder.write(QStringLiteral("local/spisok.ini"),
                     encodeLocalText(u"Всё.\r\n\r\n---\r\nЖдём.\r\n\r\n---\r\n" + names.join(u"\r\n") + u"\r\n"));
    }
    void start()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        createWindows();
        messageWindow->endProcess = [this] { ++fatalEndings; };
    }
};
