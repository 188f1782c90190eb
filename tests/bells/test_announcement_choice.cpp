/*
 * Checks which sound file is picked for a bell, given the moment, the options and a random
 * generator. Most tests start from filledOptions(), change the one or two settings they are about,
 * and compare the returned path with the expected one. The paths are only text, so no sound files
 * have to exist. Generators are seeded with fixed numbers, which makes the random choices
 * repeatable.
 */
#include "bells/announcement_choice.h"

#include <QRandomGenerator>
#include <QTest>

#include "support/fetch.h"

// Lets Qt Test keep the enum in a data column; addColumn and the fetching of a value both need the
// type to be known to QVariant.
Q_DECLARE_METATYPE(AnnouncementMoment)

namespace {
const QString kFolder = QStringLiteral("/school");

QString path(const char16_t* relative)
{
    return kFolder + u'/' + QString::fromUtf16(relative);
}

// Every group offers two files (one from a subfolder) and selects the first.
AnnouncementOptions filledOptions()
{
    // The order of the groups matters: tests reach them by int(moment), so lesson start, break and
    // end of lessons must stay in this order. The voice option is left at its default, and the
    // tests that expect files from sound/1 rely on that.
    AnnouncementOptions o;
    o.groups = {
        SoundGroupChoice{false,
                         QStringLiteral("Урок.mp3"),
                         {path(u"sound/1/begin/Урок.mp3"), path(u"sound/1/begin/старые/Звонок.ogg")}},
        SoundGroupChoice{false,
                         QStringLiteral("Перемена.mp3"),
                         {path(u"sound/1/peremena/Перемена.mp3"), path(u"sound/1/peremena/Отдых.wav")}},
        SoundGroupChoice{false,
                         QStringLiteral("Конец.mp3"),
                         {path(u"sound/1/end/Конец.mp3"), path(u"sound/1/end/До свидания.mp3")}}};
    // Scheme 1 of 1 is also the last one, so the break sound cannot replace the end sound until a
    // test raises the count.
    o.schemeNumber = 1;
    o.schemeCount = 1;
    return o;
}

// Every call makes a new generator, so the same seed gives the same first draw each time. Tests
// that need a series of draws keep their own generator and call announcementFile() directly.
QString choose(AnnouncementMoment moment, const AnnouncementOptions& options, quint32 seed = 1)
{
    QRandomGenerator random(seed);
    return announcementFile(moment, options, kFolder, random);
}
} // namespace

class TestAnnouncementChoice : public QObject {
    Q_OBJECT
private slots:
    void selectedVoiceFile_data()
    {
        QTest::addColumn<AnnouncementMoment>("moment");
        QTest::addColumn<QString>("file");
        QTest::addRow("lesson start") << AnnouncementMoment::LessonStart << path(u"sound/1/begin/Урок.mp3");
        QTest::addRow("break") << AnnouncementMoment::Break << path(u"sound/1/peremena/Перемена.mp3");
        QTest::addRow("end of lessons") << AnnouncementMoment::EndOfLessons << path(u"sound/1/end/Конец.mp3");
    }
    void selectedVoiceFile()
    {
        QCOMPARE(choose(FETCH(AnnouncementMoment, moment), filledOptions()), FETCH(QString, file));
    }

    void bellIgnoresTheVoiceOptions_data()
    {
        QTest::addColumn<AnnouncementMoment>("moment");
        QTest::addColumn<bool>("random");
        QTest::addColumn<bool>("breakInstead");
        QTest::addColumn<QString>("file");
        QTest::addRow("lesson start, selected")
            << AnnouncementMoment::LessonStart << false << false << path(u"sound/2/begin.mp3");
        QTest::addRow("break, random")
            << AnnouncementMoment::Break << true << false << path(u"sound/2/peremena.mp3");
        QTest::addRow("end, break instead applies")
            << AnnouncementMoment::EndOfLessons << false << true << path(u"sound/2/end.mp3");
    }
    void bellIgnoresTheVoiceOptions()
    {
        AnnouncementOptions o = filledOptions();
        o.voice = false;
        for (SoundGroupChoice& g : o.groups)
            g.random = FETCH(bool, random);
        o.breakInsteadOfEnd = FETCH(bool, breakInstead);
        // Scheme 1 of 2 is the case in which a voice file for the end would give way to the break.
        // The bell must still be end.mp3.
        o.schemeCount = 2;
        QCOMPARE(choose(FETCH(AnnouncementMoment, moment), o), FETCH(QString, file));
    }

    void breakInsteadOfEnd_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<int>("schemeNumber");
        QTest::addColumn<int>("schemeCount");
        QTest::addColumn<QString>("file");
        // The break file is taken only while another scheme follows: 1 of 2 qualifies, but 2 of 2
        // and 1 of 1 do not.
        QTest::addRow("on, scheme 1 of 2") << true << 1 << 2 << path(u"sound/1/peremena/Перемена.mp3");
        QTest::addRow("on, the last scheme") << true << 2 << 2 << path(u"sound/1/end/Конец.mp3");
        QTest::addRow("on, the only scheme") << true << 1 << 1 << path(u"sound/1/end/Конец.mp3");
        QTest::addRow("off, scheme 1 of 2") << false << 1 << 2 << path(u"sound/1/end/Конец.mp3");
    }
    void breakInsteadOfEnd()
    {
        AnnouncementOptions o = filledOptions();
        o.breakInsteadOfEnd = FETCH(bool, option);
        o.schemeNumber = FETCH(int, schemeNumber);
        o.schemeCount = FETCH(int, schemeCount);
        QCOMPARE(choose(AnnouncementMoment::EndOfLessons, o), FETCH(QString, file));
    }

    void breakInsteadTakesTheBreaksRandomChoice()
    {
        AnnouncementOptions o = filledOptions();
        o.breakInsteadOfEnd = true;
        o.schemeCount = 2;
        o.groups[int(AnnouncementMoment::Break)].random = true;
        // With a single file in the list the random draw has one possible result, whatever the
        // seed. It differs from the selected Перемена.mp3, so getting it shows that the break's
        // own random setting was used, although the end group has random off.
        o.groups[int(AnnouncementMoment::Break)].files = {path(u"sound/1/peremena/Отдых.wav")};
        QCOMPARE(choose(AnnouncementMoment::EndOfLessons, o), path(u"sound/1/peremena/Отдых.wav"));
    }

    void nothingToPlay_data()
    {
        QTest::addColumn<bool>("random");
        QTest::addColumn<QString>("selectedName");
        QTest::addColumn<QStringList>("files");
        QTest::addRow("selected, empty folder") << false << QString() << QStringList();
        // A file is there but none is selected: the first one must not be taken in its place.
        QTest::addRow("selected, no selection")
            << false << QString() << QStringList{path(u"sound/1/end/Конец.mp3")};
        // In random mode the selected name is no fallback for an empty list.
        QTest::addRow("random, empty folder") << true << QStringLiteral("Конец.mp3") << QStringList();
    }
    void nothingToPlay()
    {
        AnnouncementOptions o = filledOptions();
        o.groups[int(AnnouncementMoment::EndOfLessons)] = {FETCH(bool, random), FETCH(QString, selectedName),
                                                           FETCH(QStringList, files)};
        QCOMPARE(choose(AnnouncementMoment::EndOfLessons, o), QString());
    }

    void selectedFileOfASubfolderIsLookedForInTheFolder()
    {
        AnnouncementOptions o = filledOptions();
        o.groups[int(AnnouncementMoment::LessonStart)].selectedName = QStringLiteral("Звонок.ogg");
        // The selection holds a bare name without its subfolder. The result is therefore built as
        // folder plus name, and here it is a path that is not in the list, where the file stands
        // under старые.
        QCOMPARE(choose(AnnouncementMoment::LessonStart, o), path(u"sound/1/begin/Звонок.ogg"));
    }

    void randomFileIsAFullPathOfTheList()
    {
        AnnouncementOptions o = filledOptions();
        o.groups[int(AnnouncementMoment::LessonStart)].random = true;
        QRandomGenerator random(7);
        for (int i = 0; i < 50; ++i) {
            const QString file = announcementFile(AnnouncementMoment::LessonStart, o, kFolder, random);
            // A random pick is returned just as it stands in the list, so a file from a subfolder
            // keeps its full path, unlike a selected one.
            QVERIFY2(o.groups[0].files.contains(file), qPrintable(file));
        }
    }

    void randomChoiceGivesEveryFileTheSameChance()
    {
        AnnouncementOptions o = filledOptions();
        o.groups[int(AnnouncementMoment::Break)].random = true;
        o.groups[int(AnnouncementMoment::Break)].files = {path(u"a.mp3"), path(u"b.mp3"), path(u"c.mp3")};
        QRandomGenerator random(20261215);
        constexpr int kDraws = 30000;
        QHash<QString, int> counts;
        for (int i = 0; i < kDraws; ++i)
            ++counts[announcementFile(AnnouncementMoment::Break, o, kFolder, random)];
        // Checked before the loop, because a file that was never drawn has no entry in counts and
        // the loop would pass over it.
        QCOMPARE(counts.size(), 3);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            // 10000 expected; a fair draw stays well within 5 % of it.
            QVERIFY2(qAbs(it.value() - kDraws / 3) < kDraws / 3 / 20, qPrintable(it.key()));
        }
    }

    void differentSeedsDrawDifferentSequences()
    {
        AnnouncementOptions o = filledOptions();
        o.groups[int(AnnouncementMoment::LessonStart)].random = true;
        const auto sequence = [&o](quint32 seed) {
            QRandomGenerator random(seed);
            QStringList files;
            // With two files to choose from, 32 draws allow 2^32 sequences, so two seeds giving
            // the same one by chance is very unlikely. A single draw would agree half the time.
            for (int i = 0; i < 32; ++i)
                files << announcementFile(AnnouncementMoment::LessonStart, o, kFolder, random);
            return files;
        };
        QCOMPARE(sequence(3), sequence(3));
        QVERIFY(sequence(3) != sequence(4));
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestAnnouncementChoice)
#include "test_announcement_choice.moc"
