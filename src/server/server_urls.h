#pragma once
#include <QDate>
#include <QString>

// Addresses of the files the school server publishes. Scheme names and dates are percent-encoded
// as UTF-8, so spaces, Cyrillic letters and characters such as "#" or "?" reach the server as part
// of the file's name instead of changing the request.
// A dotted address is written without leading zeros, which would otherwise read as octal.
QString serverFileUrl(const QString& host, const QString& httpPort, const QString& path);

// The school names its timetables and menus by date as ДД.ММ.ГГГГ, whatever this computer's locale.
inline constexpr char16_t kServerDateFormat[] = u"dd.MM.yyyy";
QString serverFileDate(QDate date);

QString schemeListPath();                   // /zvonok/spisok.ini
QString schemePath(const QString& name);    // /zvonok/<name>.ini
QString calendarPath();                     // /zvonok/kalendar.ini
QString timetablePath(const QString& date); // /raspisanie/<date>.ini2
QString roomsPath();                        // /raspisanie/kab.ini
QString menuPath(const QString& date);      // /menu/<date>.ini
