#include "ui/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include "support/fetch.h"

// The program's own Windows-1251 table against the system's converter (ICU), letter by letter.
class TestCodePage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QStringDecoder("windows-1251").isValid())
            QSKIP("this Qt has no converter for Windows-1251 to compare with");
    }

    void everyByteReadsAsTheSystemReadsIt()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QStringDecoder system("windows-1251");
        QCOMPARE(decodeLocalText(all), QString(system.decode(all)));
    }

    // A letter the code page has is written as the system writes it. Any other becomes the substitute
    // 0x1A, as the system writes it too, except that the system drops invisible ones (joiners,
    // direction marks) where the program keeps a visible trace; such text is not locally encodable.
    void everyLetterIsWrittenAsTheSystemWritesIt()
    {
        QStringEncoder system("windows-1251", QStringConverter::Flag::Stateless);
        for (char16_t u = 1; u != 0; ++u) {
            if (QChar::isSurrogate(u))
                continue;
            const QString letter{QChar(u)};
            const QByteArray theirs = system.encode(letter);
            const bool inCodePage = u == 0x1A || (theirs.size() == 1 && theirs != "\x1A");
            const QByteArray want = inCodePage ? theirs : QByteArray("\x1A");
            QVERIFY2(encodeLocalText(letter) == want && isLocallyEncodable(letter) == inCodePage,
                     qPrintable(u"U+" + QString::number(u, 16)));
        }
    }

    void textRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("encodable");
        QTest::addRow("Russian") << QStringLiteral("Звонок на урок Ёё")
                                 << QByteArray("\xC7\xE2\xEE\xED\xEE\xEA \xED\xE0 \xF3\xF0\xEE\xEA \xA8\xB8")
                                 << true;
        QTest::addRow("signs") << QStringLiteral("№ € « » — …") << QByteArray("\xB9 \x88 \xAB \xBB \x97 \x85")
                               << true;
        QTest::addRow("Ukrainian") << QStringLiteral("Ґґ Її Єє Іі")
                                   << QByteArray("\xA5\xB4 \xAF\xBF \xAA\xBA \xB2\xB3") << true;
        QTest::addRow("letter outside") << QStringLiteral("café") << QByteArray("caf\x1A") << false;
        QTest::addRow("letter beyond 65536") << QStringLiteral("a😀b") << QByteArray("a\032b") << false;
    }
    void textRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeLocalText(text), bytes);
        QCOMPARE(isLocallyEncodable(text), FETCH(bool, encodable));
        if (isLocallyEncodable(text))
            QCOMPARE(decodeLocalText(bytes), text);
    }

    void validUtf8IsReadAsUtf8()
    {
        const QString text = QStringLiteral("Перемена 10:15");
        QCOMPARE(decodeLocalText(text.toUtf8()), text);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_code_page.moc"
