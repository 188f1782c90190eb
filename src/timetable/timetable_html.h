#pragma once
#include "timetable/timetable_file.h"

#include <QString>

// The timetable as an HTML table for the clipboard: the header row ("№" and the class names), then
// one row per lesson with its number and, per class, the subject, a line break and the room.
QString timetableHtml(const Timetable& timetable);

// Texts from the server are shown as written: "&", "<" and ">" become character references.
QString escapedHtmlText(const QString& text);
