#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr int kMaxSchemes = 10;

// The scheme list file: four status texts and up to ten scheme names.
struct SchemeListFile {
    QString zakonch1; // shown after the last lesson
    QString zakonch2;
    QString zakonch3; // shown before the first lesson
    QString zakonch4;
    QStringList names;
};

QString defaultAfterLessons();
QString defaultBeforeLessons();

// Empty texts take their defaults.
void applyListDefaults(SchemeListFile& list);

// Reads the file's text (CR LF or LF); the defaults are applied.
SchemeListFile parseSchemeList(const QString& text);

// A name from the server's list is used as a file name in the scheme folder: it must not reach
// outside it.
bool isPlainFileName(const QString& name);
// The names of a server list that may be stored; the others are dropped.
QStringList plainFileNames(const QStringList& names);

// Why a name the user typed cannot be a scheme's file name, or empty when it can.
QString schemeNameProblem(const QString& name);

// The file's text with CR LF line ends; the defaults are applied first.
QString schemeListText(SchemeListFile list);
