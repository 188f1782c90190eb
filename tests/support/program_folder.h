#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A program folder in a temporary directory, with the built template database, made the
// working directory of the test process.
class ProgramFolder {
public:
    ProgramFolder()
    {
        QFile::copy(QStringLiteral(ZORVIK_TEMPLATE_DB), path(u"data.000"));
        QDir::setCurrent(dir_.path());
    }
    QString path(QStringView relative = {}) const
    {
        return relative.isEmpty() ? dir_.path() : dir_.path() + u'/' + relative.toString();
    }
    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString full = path(relative);
        QDir().mkpath(full.left(full.lastIndexOf(u'/')));
        QFile f(full);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray read(const QString& relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

// A scheme file's bytes: `groups` maps lesson index 0..9 to the 42-field line text; other lessons
// are blank. Lines end with CR LF.
inline QByteArray schemeFile(const QStringList& lines)
{
    QByteArray bytes;
    for (int i = 0; i < 10; ++i) {
        const QString line = i < lines.size() && !lines[i].isEmpty() ? lines[i] : QStringLiteral(" :").repeated(42);
        bytes += line.toLatin1() + "\r\n";
    }
    return bytes;
}

// A line whose every weekday holds the same group (e.g. "8:30:9:15:45:10:").
inline QString sameEveryDay(const QString& group) { return group.repeated(7); }
