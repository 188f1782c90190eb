#pragma once
// The check a school runs on its folder before publishing it for the bell program: every file the
// program would refuse or misread, with the line where the trouble starts.
#include "file_checks.h"

#include <QByteArray>
#include <QString>

struct FileFinding {
    QString file; // relative to the school folder, e.g. "zvonok/spisok.ini"
    Finding finding;
};

struct FolderCheckOptions {
    QByteArray charset = "windows-1251"; // what the web server names in Content-Type
};

QList<FileFinding> checkSchoolFolder(const QString& folder, const FolderCheckOptions& options);

// The text the program makes of a file's bytes, with findings for bytes that the named charset
// cannot carry or that look like another charset.
QString receivedText(const QByteArray& bytes, const QByteArray& charset, QList<Finding>& found);
