#include "server/http_text.h"
#include "server/server_urls.h"

#include <QStringEncoder>
#include <QTest>

namespace {
QByteArray windows1251(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}
} // namespace

class TestHttpText : public QObject {
    Q_OBJECT

private slots:
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addRow("list") << schemeListPath() << "/zvonok/spisok.ini";
        QTest::addRow("plain scheme") << schemePath(QStringLiteral("day1")) << "/zvonok/day1.ini";
        QTest::addRow("Cyrillic and space") << schemePath(QStringLiteral("Обычный день"))
            << "/zvonok/%D0%9E%D0%B1%D1%8B%D1%87%D0%BD%D1%8B%D0%B9%20%D0%B4%D0%B5%D0%BD%D1%8C.ini";
        QTest::addRow("characters that would end the path")
            << schemePath(QStringLiteral("Сокращённый день #2?")) << "/zvonok/"
               "%D0%A1%D0%BE%D0%BA%D1%80%D0%B0%D1%89%D1%91%D0%BD%D0%BD%D1%8B%D0%B9%20%D0%B4%D0%B5%D0%BD%D1%8C"
               "%20%232%3F.ini";
        QTest::addRow("percent sign") << schemePath(QStringLiteral("50%")) << "/zvonok/50%25.ini";
        QTest::addRow("timetable, Russian date")
            << timetablePath(QStringLiteral("15.12.2025")) << "/raspisanie/15.12.2025.ini2";
        QTest::addRow("timetable, date with words") << timetablePath(QStringLiteral("15 дек. 2025 г."))
            << "/raspisanie/15%20%D0%B4%D0%B5%D0%BA.%202025%20%D0%B3..ini2";
        QTest::addRow("rooms") << roomsPath() << "/raspisanie/kab.ini";
        QTest::addRow("menu") << menuPath(QStringLiteral("15.12.2025")) << "/menu/15.12.2025.ini";
    }

    void paths()
    {
        QFETCH(QString, path);
        QTEST(path, "expected");
    }

    void fileUrl()
    {
        QCOMPARE(serverFileUrl(QStringLiteral("192.168.1.10"), QStringLiteral("8080"), schemeListPath()),
                 QStringLiteral("http://192.168.1.10:8080/zvonok/spisok.ini"));
        QCOMPARE(serverFileUrl(QStringLiteral("192.168.1.10"), QString(), schemeListPath()),
                 QStringLiteral("http://192.168.1.10:/zvonok/spisok.ini"));
        QCOMPARE(serverFileUrl(QStringLiteral("010.001.000.001"), QStringLiteral("8080"), roomsPath()),
                 QStringLiteral("http://10.1.0.1:8080/raspisanie/kab.ini"));
    }

    void authorization_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("header");
        QTest::addRow("ASCII") << "user" << "pass" << QByteArray("Basic dXNlcjpwYXNz");
        QTest::addRow("both empty") << "" << "" << QByteArray("Basic Og==");
        QTest::addRow("Cyrillic as UTF-8") << "учитель"
            << "пароль" << QByteArray("Basic 0YPRh9C40YLQtdC70Yw60L/QsNGA0L7Qu9GM");
    }

    void authorization()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QTEST(basicAuthorization(login, password), "header");
    }

    void charset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("charset");
        QTest::addRow("named") << QByteArray("text/plain; charset=windows-1251")
                               << QByteArray("windows-1251");
        QTest::addRow("quoted, upper case")
            << QByteArray("text/plain;charset=\"UTF-8\"") << QByteArray("utf-8");
        QTest::addRow("among parameters")
            << QByteArray("text/plain; format=flowed; Charset = KOI8-R") << QByteArray("koi8-r");
        QTest::addRow("none named") << QByteArray("text/html") << QByteArray();
        QTest::addRow("no header") << QByteArray() << QByteArray();
    }

    void charset()
    {
        QFETCH(QByteArray, contentType);
        QTEST(charsetOf(contentType), "charset");
    }

    void body_data()
    {
        const QString russian = QStringLiteral("Уроки закончились.\r\n");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        QTest::addRow("UTF-8, no charset") << russian.toUtf8() << QByteArray("text/plain") << russian;
        QTest::addRow("UTF-8 named") << russian.toUtf8() << QByteArray("text/plain; charset=utf-8")
                                     << russian;
        QTest::addRow("Windows-1251 named")
            << windows1251(russian) << QByteArray("text/plain; charset=windows-1251") << russian;
        QTest::addRow("KOI8-R named") << QStringEncoder("koi8-r").encode(russian).operator QByteArray()
                                      << QByteArray("text/plain; charset=koi8-r") << russian;
        QTest::addRow("unknown charset reads as UTF-8")
            << russian.toUtf8() << QByteArray("text/plain; charset=x-no-such") << russian;
        QTest::addRow("one line feed") << QByteArray("\n") << QByteArray() << QString();
        QTest::addRow("two line feeds") << QByteArray("\n\n") << QByteArray() << QStringLiteral("\n\n");
        QTest::addRow("CR LF stays") << QByteArray("\r\n") << QByteArray() << QStringLiteral("\r\n");
        QTest::addRow("empty") << QByteArray() << QByteArray() << QString();
    }

    void body()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QTEST(bodyText(body, contentType), "text");
    }

    void windows1251WithoutCharsetComesOutWrong()
    {
        const QString russian = QStringLiteral("Уроки");
        const QString text = bodyText(windows1251(russian), "text/plain");
        QVERIFY(text != russian);
        QVERIFY(text.contains(QChar::ReplacementCharacter));
    }

    void errorMarker() { QCOMPARE(downloadError(), QStringLiteral("*error*")); }
};

QTEST_GUILESS_MAIN(TestHttpText)
#include "test_http_text.moc"
