#pragma once
// A program folder on disk and runs of the fault probe in it, one process per run, so that each
// run starts the program afresh on whatever the test has done to the folder.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "ui/code_page.h"

// What the user saw when the run ended; crashed when the process did not end by itself.
struct ProbeResult {
    bool crashed = true;
    QString kind;
    QStringList messages;
    QString status;
    QStringList musicAtStart; // the break music's list once the windows were made
    QStringList music;
    qint64 longestStallMs = -1; // the longest time the windows did not answer
    QString notice;

    // Whether one of the messages began so.
    bool told(const QString& start) const
    {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const QString& m) { return m.startsWith(start); });
    }
};

class ProgramRun {
  public:
    QTemporaryDir dir;
    QTemporaryDir runtime;

    // The template database and a local list of two schemes, as a school's folder holds them.
    ProgramRun()
    {
        QFile::copy(QStringLiteral(ZORVIK_TEMPLATE_DB), path(u"data.000"));
        write(QStringLiteral("local/spisok.ini"), listBytes(QStringLiteral("Обычный")));
        write(QStringLiteral("local/Обычный.ini"), schemeBytes());
        write(QStringLiteral("local/Вечерний.ini"), schemeBytes());
    }
    QString path(QStringView relative = {}) const
    {
        return relative.isEmpty() ? dir.path() : dir.path() + u'/' + relative.toString();
    }
    void write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile f(path(relative));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray read(const QString& relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray listBytes(const QString& firstName)
    {
        return encodeLocalText(u"Всё.\r\nДо завтра.\r\n---\r\nЖдём.\r\nСкоро урок.\r\n---\r\n" + firstName +
                               u"\r\nВечерний\r\n");
    }
    static QByteArray schemeBytes()
    {
        QByteArray bytes = QStringLiteral("8:30:9:15:45:10:").repeated(7).toLatin1() + "\r\n";
        for (int i = 1; i < 10; ++i)
            bytes += QStringLiteral(" :").repeated(42).toLatin1() + "\r\n";
        return bytes;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        return env;
    }
    void startProbe(QProcess& process, const QString& action) const
    {
        process.setWorkingDirectory(dir.path());
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(FAULT_PROBE_EXECUTABLE), {action});
    }
    // Runs the probe to its end; the event loop keeps turning meanwhile, for servers in this process.
    ProbeResult probe(const QString& action) const
    {
        QProcess process;
        startProbe(process, action);
        ProbeResult result;
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.crashed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
        const QJsonObject seen = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        result.kind = seen.value(QStringLiteral("kind")).toString();
        result.messages = stringList(seen.value(QStringLiteral("messages")));
        result.status = seen.value(QStringLiteral("status")).toString();
        result.musicAtStart = stringList(seen.value(QStringLiteral("musicAtStart")));
        result.music = stringList(seen.value(QStringLiteral("music")));
        result.longestStallMs = seen.value(QStringLiteral("longestStallMs")).toInteger(-1);
        result.notice = seen.value(QStringLiteral("notice")).toString();
        return result;
    }

  private:
    static QStringList stringList(const QJsonValue& array)
    {
        QStringList texts;
        for (const QJsonValue& text : array.toArray())
            texts << text.toString();
        return texts;
    }
};
