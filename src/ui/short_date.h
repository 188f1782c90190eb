#pragma once
#include <QDate>
#include <QString>

// Dates stored in the settings use the user's short date format, taken here in one place.
QString shortDateText(QDate date);
QDate parseShortDate(const QString& text);
