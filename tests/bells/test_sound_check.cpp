// Which files the check before the day decodes, and how its finding reads.
#include "bells/sound_check.h"

#include <QTest>

#include "support/fetch.h"

namespace {
// Nothing here is created on disk: the folder is only a common prefix for the paths in the options
// and in the expected lists.
const QString kFolder = QStringLiteral("/school");

// The argument must be null-terminated, since fromUtf16 is given no length, and must not start
// with a slash: u"music/A.mp3" becomes /school/music/A.mp3.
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
    // The position in this list ties a group to its entries in selectedFile and randomFile: 0 is
    // begin, 1 is peremena, 2 is end.
    o.voiceFiles = {QStringList{path(u"sound/1/begin/Урок.mp3"), path(u"sound/1/begin/Звонок.ogg")},
                    QStringList{path(u"sound/1/peremena/Перемена.mp3"), path(u"sound/1/peremena/Отдых.wav")},
                    QStringList{path(u"sound/1/end/Конец.mp3"), path(u"sound/1/end/Пока.mp3")}};
    // These are bare file names while voiceFiles holds full paths, so a selection has to be
    // matched by the name within its own group.
    o.selectedFile = {QStringLiteral("Урок.mp3"), QStringLiteral("Перемена.mp3"), QStringLiteral("Конец.mp3")};
    o.musicFiles = {path(u"music/A.mp3"), path(u"music/B.mp3")};
    return o;
}
} // namespace

// Table-driven checks of three functions: the list of files to decode, the verdict on the output
// device, and the text made from a finding. Each _data method fills rows that the method of the
// same name then runs through one at a time. No sound is played and no device is opened, because
// the options, outputs and problems are all built by hand.
class TestSoundCheck : public QObject {
    Q_OBJECT

private slots:
    void checkedFilesFollowTheOptions_data()
    {
        QTest::addColumn<BellOptions>("options");
        QTest::addColumn<QStringList>("files");
        BellOptions o = voiceOptions();
        // QCOMPARE is sensitive to order, and the expected lists are sorted by path, not by group:
        // end comes before peremena although its group is last.
        QTest::addRow("voice, selected files") << o
            << QStringList{path(u"sound/1/begin/Урок.mp3"), path(u"sound/1/end/Конец.mp3"),
                           path(u"sound/1/peremena/Перемена.mp3")};
        // Either file of group 0 could now be drawn, so both are expected while the other groups
        // keep one each: 2 + 1 + 1 = 4 files.
        o.randomFile[0] = true;
        QTest::addRow("voice, lesson start at random") << o
            << QStringList{path(u"sound/1/begin/Звонок.ogg"), path(u"sound/1/begin/Урок.mp3"),
                           path(u"sound/1/end/Конец.mp3"), path(u"sound/1/peremena/Перемена.mp3")};
        // Starts afresh so that the random choice of the previous row does not leak into this one.
        o = voiceOptions();
        o.breakMusic = true;
        QTest::addRow("with break music") << o
            << QStringList{path(u"music/A.mp3"), path(u"music/B.mp3"), path(u"sound/1/begin/Урок.mp3"),
                           path(u"sound/1/end/Конец.mp3"), path(u"sound/1/peremena/Перемена.mp3")};
        o = voiceOptions();
        o.voice = false;
        // Set to show that it has no effect without voice: the row still expects one fixed file
        // per group from sound/2.
        o.randomFile[0] = true;
        QTest::addRow("bell") << o
            << QStringList{path(u"sound/2/begin.mp3"), path(u"sound/2/end.mp3"), path(u"sound/2/peremena.mp3")};
        // The options carry over from the bell row. Break music is switched on as well, and the
        // empty result shows that it does not play without announcements.
        o.announcements = false;
        o.breakMusic = true;
        QTest::addRow("announcements off") << o << QStringList();
    }
    void checkedFilesFollowTheOptions()
    {
        QFETCH(BellOptions, options);
        QCOMPARE(filesTheBellsMayPlay(options, kFolder), FETCH(QStringList, files));
    }

    // The chosen output is absent, or muted with no floor to raise it; the default one and an
    // unknown list are not judged.
    void outputProblemIsFound_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("floor");
        QTest::addColumn<QString>("problem");
        QTest::addRow("present") << QStringLiteral("hall") << 0 << QString();
        QTest::addRow("absent") << QStringLiteral("usb")
            << 0 << QStringLiteral("устройство вывода «usb» отключено. Подключите его или выберите другое в "
                                   "настройках в поле «Устройство вывода».");
        // The message shows the description «Радиоузел» from the list, whereas the absent device
        // above has no entry and is named by its id.
        QTest::addRow("muted") << QStringLiteral("radio")
            << 0 << QStringLiteral("звук устройства вывода «Радиоузел» выключен. Включите его или задайте в "
                                   "настройках громкость «Не тише … %».");
        QTest::addRow("muted, raised by the floor") << QStringLiteral("radio") << 30 << QString();
        QTest::addRow("the default") << QString() << 0 << QString();
    }
    void outputProblemIsFound()
    {
        const QList<OutputDevice> outputs{{QStringLiteral("hall"), QStringLiteral("Зал"), false},
                                          {QStringLiteral("radio"), QStringLiteral("Радиоузел"), true}};
        QFETCH(QString, device);
        QFETCH(int, floor);
        QCOMPARE(outputProblem(device, floor, outputs), FETCH(QString, problem));
        // Repeated for every row, so even the absent and muted devices must give no problem once
        // the list is empty.
        QCOMPARE(outputProblem(device, floor, {}), QString());
    }

    void findingReads_data()
    {
        QTest::addColumn<SoundCheckFinding>("finding");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("lines");
        const SoundFileProblem missing{path(u"sound/2/end.mp3"), MediaPlayer::Problem::FileMissing};
        const SoundFileProblem broken{path(u"sound/2/begin.mp3"), MediaPlayer::Problem::Undecodable};
        QTest::addRow("none") << SoundCheckFinding{} << QStringLiteral("Проверка звука: всё в порядке") << QStringList();
        // The count is two files plus the output, 3. The lines keep the order of the finding,
        // end.mp3 before begin.mp3, with the output last.
        QTest::addRow("files and the output")
            << SoundCheckFinding{{missing, broken}, QStringLiteral("устройство вывода «usb» отключено.")}
            << QStringLiteral("Проверка звука: проблем — 3")
            << QStringList{QStringLiteral("Проверка звука: звуковой файл не найден, файл /school/sound/2/end.mp3"),
                           QStringLiteral("Проверка звука: звуковой файл не удаётся воспроизвести, файл "
                                          "/school/sound/2/begin.mp3"),
                           QStringLiteral("Проверка звука: устройство вывода «usb» отключено.")};
    }
    void findingReads()
    {
        QFETCH(SoundCheckFinding, finding);
        QCOMPARE(soundCheckSummary(finding), FETCH(QString, summary));
        QCOMPARE(soundCheckLines(finding), FETCH(QStringList, lines));
    }
};

Q_DECLARE_METATYPE(BellOptions)
Q_DECLARE_METATYPE(SoundCheckFinding)
QTEST_GUILESS_MAIN(TestSoundCheck)
#include "test_sound_check.moc"
