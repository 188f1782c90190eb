#include "ui/short_date.h"

#include <QLocale>

QString shortDateText(QDate date)
{
    const QLocale locale = QLocale::system();
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat));
}

QDate parseShortDate(const QString& text)
{
    const QLocale locale = QLocale::system();
    QDate date = locale.toDate(text, locale.dateFormat(QLocale::ShortFormat));
    // Formats with a two-digit year read as the 1900s; the program was not running then.
    if (date.isValid() && date.year() < 2000)
        date = date.addYears(100);
    return date;
}
