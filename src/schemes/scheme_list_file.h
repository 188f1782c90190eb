#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr int kMaxSchemes = 10;

// The scheme list file: four status texts and up to ten scheme names.
struct SchemeListFile {
    QString afterLessonsLine1; // shown after the last lesson
    QString afterLessonsLine2;
    QString beforeLessonsLine1; // shown before the first lesson
    QString beforeLessonsLine2;
    QStringList names;
};

QString defaultAfterLessons();
QString defaultBeforeLessons();

// Empty texts take their defaults.
void applyListDefaults(SchemeListFile& list);

// Reads the file's text (lines ended by CR LF, LF or CR); the defaults are applied.
SchemeListFile parseSchemeList(const QString& text);

// A scheme's name is its file's name in the scheme folder: it must name one file there and
// nothing outside it. The one rule for names typed by the user, read from the local list and
// taken from the server's list.
enum class FileNameFault { None, Empty, Separator, Dots, ListName, CalendarName, Control, TooLong };
FileNameFault fileNameFault(const QString& name);
bool isPlainFileName(const QString& name);
// The names of a list that may be used; the others are dropped.
QStringList plainFileNames(const QStringList& names);

// A refused name as the user is shown it: control characters as "?", a long one cut short.
QString shownName(const QString& name);

// Why a name the user typed cannot be a scheme's file name, or empty when it can.
QString schemeNameProblem(const QString& name);

// The file's text with CR LF line ends; the defaults are applied first.
QString schemeListText(SchemeListFile list);
