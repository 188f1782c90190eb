// Which files the check before the day decodes, and how its finding reads.
#include "bells/sound_check.h"

#include <QTest>

#include "support/fetch.h"

namespace {
const QString kFolder = QStringLiteral("/school");

QString path(const char16_t* relative)
{
    return kFolder + u'/' + QString::fromUtf16(relative);
}

// Voice announcements on; each group offers two files and selects the first; two music files.
BellOptions voiceOptions()
{
    BellOptions o;
    o.announcements = true;
    o.voice = true;
    o.voiceFiles = {QStringList{path(u"sound/1/begin/Урок.mp3"), path(u"sound/1/begin/Звонок.ogg")},
                    QStringList{path(u"sound/1/peremena/Перемена.mp3"), path(u"sound/1/peremena/Отдых.wav")},
                    QStringList{path(u"sound/1/end/Конец.mp3"), path(u"sound/1/end/Пока.mp3")}};
    o.selectedFile = {QStringLiteral("Урок.mp3"), QStringLiteral("Перемена.mp3"), QStringLiteral("Конец.mp3")};
    o.Memo1 = {path(u"music/A.mp3"), path(u"music/B.mp3")};
    return o;
}
} // namespace

class TestSoundCheck : public QObject {
    Q_OBJECT

private slots:
    void checkedFilesFollowTheOptions_data()
    {
        QTest::addColumn<BellOptions>("options");
        QTest::addColumn<QStringList>("files");
        BellOptions o = voiceOptions();
        QTest::addRow("voice, selected files") << o
            << QStringList{path(u"sound/1/begin/Урок.mp3"), path(u"sound/1/end/Конец.mp3"),
                           path(u"sound/1/peremena/Перемена.mp3")};
        o.randomFile[0] = true;
        QTest::addRow("voice, lesson start at random") << o
            << QStringList{path(u"sound/1/begin/Звонок.ogg"), path(u"sound/1/begin/Урок.mp3"),
                           path(u"sound/1/end/Конец.mp3"), path(u"sound/1/peremena/Перемена.mp3")};
        o = voiceOptions();
        o.breakMusic = true;
        QTest::addRow("with break music") << o
            << QStringList{path(u"music/A.mp3"), path(u"music/B.mp3"), path(u"sound/1/begin/Урок.mp3"),
                           path(u"sound/1/end/Конец.mp3"), path(u"sound/1/peremena/Перемена.mp3")};
        o = voiceOptions();
        o.voice = false;
        o.randomFile[0] = true;
        QTest::addRow("bell") << o
            << QStringList{path(u"sound/2/begin.mp3"), path(u"sound/2/end.mp3"), path(u"sound/2/peremena.mp3")};
        o.announcements = false;
        o.breakMusic = true;
        QTest::addRow("announcements off") << o << QStringList();
    }
    void checkedFilesFollowTheOptions()
    {
        QFETCH(BellOptions, options);
        QCOMPARE(filesTheBellsMayPlay(options, kFolder), FETCH(QStringList, files));
    }

    void findingReads_data()
    {
        QTest::addColumn<qsizetype>("problems");
        QTest::addColumn<QString>("summary");
        QTest::addRow("none") << qsizetype(0) << QStringLiteral("Проверка звука: всё в порядке");
        QTest::addRow("three") << qsizetype(3) << QStringLiteral("Проверка звука: проблем — 3");
    }
    void findingReads()
    {
        QFETCH(qsizetype, problems);
        QCOMPARE(soundCheckSummary(problems), FETCH(QString, summary));
    }
};

Q_DECLARE_METATYPE(BellOptions)
QTEST_GUILESS_MAIN(TestSoundCheck)
#include "test_sound_check.moc"
