/*
 * Checks the timetable rules that need no window: reading the school's text into a Timetable,
 * teacher keys and the sorted teacher list, growth of the grid's capacity, the room list, the free
 * rooms of a lesson and the HTML copy. Most tests feed literal text to a parser and compare what
 * comes back; some hand the parsed Timetable on to freeRoomsTable or timetableHtml. Where a test
 * has a partner ending in _data, the partner fills a table of named rows and the test runs once
 * per row, taking its values by column name through FETCH. The tests share no state.
 */
#include "free_rooms/free_rooms.h"
#include "timetable/grid_capacity.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_html.h"

#include <QTest>

#include "support/fetch.h"

using Outcome = TimetableParse::Outcome;

namespace {
// The shape of the format: signature, title, number of lessons and number of classes, parted by
// double bars; then class names, each closed by $, and a double bar; then one row per lesson,
// closed by a single bar. A cell is three fields closed by $: subject, room, teachers. The digits
// are lesson and class, so s12 is the subject of lesson 1 in class 2.
const QString kAbstractExample = QStringLiteral(
    "rasp||T||2||2||A$B$||s11$r11$t11$s12$r12$t12$|s21$r21$t21$s22$r22$t22$|");

// One lesson, one class per room text, every cell with a subject.
Timetable roomsOfOneLesson(const QStringList& roomTexts)
{
    // Built by hand, not parsed, so that the room texts reach isRoomInUse exactly as written. The
    // counts must agree with the lists: one row, and as many names and cells as there are classes.
    Timetable t;
    t.lessons = 1;
    t.classes = int(roomTexts.size());
    // The reference stays valid because no further row is added while it is in use.
    QList<TimetableCell>& row = t.rows.emplace_back();
    for (const QString& room : roomTexts) {
        t.classNames.append(QStringLiteral("к"));
        row.append({QStringLiteral("Урок"), room, {}, {}});
    }
    return t;
}

// Drops the outcome and the message, so it suits only texts that are expected to load.
Timetable parsed(const QString& text) { return parseTimetable(text).timetable; }

QStringList strs(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}
} // namespace

class TestTimetableLogic : public QObject {
    Q_OBJECT
private slots:
    void abstractExample()
    {
        const TimetableParse p = parseTimetable(kAbstractExample);
        QCOMPARE(p.outcome, Outcome::Loaded);
        const Timetable& t = p.timetable;
        QCOMPARE(t.title, QStringLiteral("T"));
        QCOMPARE(t.lessons, 2);
        QCOMPARE(t.classes, 2);
        QCOMPARE(t.classNames, strs({"A", "B"}));
        // cell takes the lesson, then the class, both counted from 1.
        QCOMPARE(t.cell(1, 1).subject, QStringLiteral("s11"));
        QCOMPARE(t.cell(1, 1).room, QStringLiteral("r11"));
        // The key has a comma on both sides of a name, so that whole names can be told apart; the
        // hint keeps the field as the file has it.
        QCOMPARE(t.cell(1, 1).teacherKey, QStringLiteral(",t11,"));
        QCOMPARE(t.cell(1, 1).hint, QStringLiteral("t11"));
        QCOMPARE(t.cell(1, 2).subject, QStringLiteral("s12"));
        QCOMPARE(t.cell(2, 1).room, QStringLiteral("r21"));
        QCOMPARE(t.cell(2, 2).teacherKey, QStringLiteral(",t22,"));
        QCOMPARE(t.teachers, strs({"t11", "t12", "t21", "t22"}));
    }

    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lessons");
        QTest::addColumn<int>("classes");
        QTest::addColumn<QStringList>("classNames");
        // Seven bars follow the 0: two close the count, two close the empty list of names and
        // three close the rows of three lessons without cells.
        QTest::addRow("no classes") << "rasp||T||3||0|||||||" << 3 << 0 << QStringList();
        QTest::addRow("no lessons") << "rasp||T||0||2||A$B$||" << 0 << 2 << strs({"A", "B"});
        QTest::addRow("line break before a count") << "rasp||T||\r\n1||1||A$||s$r$t$|" << 1 << 1 << strs({"A"});
        // The upper limits themselves are accepted. Nothing follows the counts, yet the grid still
        // gets 100 rows of 200 empty cells, and 200 empty names.
        QTest::addRow("largest grid") << "rasp||T||100||200||" << 100 << 200 << QStringList(200, QString());
    }
    void counts()
    {
        const TimetableParse p = parseTimetable(FETCH(QString, text));
        QCOMPARE(p.outcome, Outcome::Loaded);
        QCOMPARE(p.timetable.lessons, FETCH(int, lessons));
        QCOMPARE(p.timetable.classes, FETCH(int, classes));
        QCOMPARE(p.timetable.classNames, FETCH(QStringList, classNames));
        // Rows and cells follow the announced counts, not what the file really holds, so cell(l,
        // c) exists for every lesson and class within them.
        QCOMPARE(int(p.timetable.rows.size()), FETCH(int, lessons));
        for (const QList<TimetableCell>& row : p.timetable.rows)
            QCOMPARE(int(row.size()), FETCH(int, classes));
    }

    void refusedCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString lessons =
            QStringLiteral("Расписание не загружено: число уроков в файле не является целым числом от 0 до 100.");
        const QString classes =
            QStringLiteral("Расписание не загружено: число классов в файле не является целым числом от 0 до 200.");
        QTest::addRow("word for lessons") << "rasp||T||два||2||A$B$||" << lessons;
        QTest::addRow("negative lessons") << "rasp||T||-1||2||A$B$||" << lessons;
        QTest::addRow("101 lessons") << "rasp||T||101||2||A$B$||" << lessons;
        QTest::addRow("fraction of classes") << "rasp||T||2||2.5||A$B$||" << classes;
        QTest::addRow("201 classes") << "rasp||T||2||201||A$B$||" << classes;
        // Larger than the 2147483647 an int can hold: the conversion has to fail, not wrap round
        // to some number in range.
        QTest::addRow("beyond int") << "rasp||T||2||99999999999||" << classes;
        // With both counts missing the message names the lessons, as they are read first.
        QTest::addRow("header cut short") << "rasp||T" << lessons;
        // The digit is there, but the count is accepted only when its closing double bar follows.
        QTest::addRow("class count without its separator") << "rasp||T||2||2" << classes;
    }
    void refusedCounts()
    {
        const TimetableParse p = parseTimetable(FETCH(QString, text));
        QCOMPARE(p.outcome, Outcome::BadCount);
        QCOMPARE(p.message, FETCH(QString, message));
    }

    // The signature must stand at the very start of the text, in small letters and with both bars.
    // A mismatch is NotTimetable, not BadCount, and the two look different to the user: the window
    // shows an empty panel for the first and a message for the second.
    void signature_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty answer") << "";
        QTest::addRow("capital letters") << "RASP||T||1||1||A$||s$r$t$|";
        QTest::addRow("one bar") << "rasp|T||1||1||A$||s$r$t$|";
        QTest::addRow("space before") << " rasp||T||1||1||A$||s$r$t$|";
        QTest::addRow("web page") << "<html><body>404</body></html>";
    }
    void signature() { QCOMPARE(parseTimetable(FETCH(QString, text)).outcome, Outcome::NotTimetable); }

    // Damaged files leave fields empty or shifted; they never read past the text.
    void missingSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("classNames");
        QTest::addColumn<QString>("subject11");
        QTest::addColumn<QString>("room11");
        QTest::addColumn<QString>("subject22");
        // No double bar closes the names, so they come out empty and reading goes on from the same
        // place: the text from A on is taken as the first row, which makes A the subject and B the
        // room of its first cell.
        QTest::addRow("class names without their end") << "rasp||T||2||2||A$B$s11$r11$t11$|" << strs({"", ""})
                                                       << "A" << "B" << "";
        QTest::addRow("fewer rows than announced") << "rasp||T||2||2||A$B$||s11$r11$t11$s12$r12$t12$|"
                                                   << strs({"A", "B"}) << "s11" << "r11" << "";
        // Without its closing bar the row is not read at all, although its first cell is whole.
        QTest::addRow("row without its end") << "rasp||T||2||2||A$B$||s11$r11$t11$" << strs({"A", "B"}) << ""
                                             << "" << "";
        // The first row is just s11, with no $ to close a field, so its cells stay empty. The
        // second row is read as usual: x, y and z fill its first cell, and w begins the second.
        QTest::addRow("cell without its fields") << "rasp||T||2||2||A$B$||s11|x$y$z$w$v$u$|"
                                                 << strs({"A", "B"}) << "" << "" << "w";
        // A missing name leaves the last class unnamed; its lessons stay in their column.
        QTest::addRow("fewer class names") << "rasp||T||2||2||A$||s11$r11$t11$|s21$r21$t21$s22$r22$t22$|"
                                           << strs({"A", ""}) << "s11" << "r11" << "s22";
        QTest::addRow("only separators") << "rasp||T||2||2||$$$$$$||||||" << strs({"", ""}) << "" << ""
                                         << "";
    }
    void missingSeparators()
    {
        const TimetableParse p = parseTimetable(FETCH(QString, text));
        QCOMPARE(p.outcome, Outcome::Loaded);
        QCOMPARE(p.timetable.classNames, FETCH(QStringList, classNames));
        QCOMPARE(p.timetable.cell(1, 1).subject, FETCH(QString, subject11));
        QCOMPARE(p.timetable.cell(1, 1).room, FETCH(QString, room11));
        QCOMPARE(p.timetable.cell(2, 2).subject, FETCH(QString, subject22));
    }

    void teachersOfACell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("teachers");
        QTest::addRow("one teacher") << "Математика$101$Иванов И.И.$" << ",Иванов И.И.," << "Иванов И.И."
                                     << strs({"Иванов И.И."});
        // The space after the comma belongs to neither name: the key joins the two with a bare
        // comma, while the hint shows the field unchanged.
        QTest::addRow("two teachers") << "Английский$201/202$Петров П.П., Сидорова С.С.$"
                                      << ",Петров П.П.,Сидорова С.С.," << "Петров П.П., Сидорова С.С."
                                      << strs({"Петров П.П.", "Сидорова С.С."});
        QTest::addRow("comma without space") << "Английский$201$Петров,Сидорова$" << ",Петров,идорова,"
                                             << "Петров,Сидорова" << strs({"Петров", "идорова"});
        // Only the first comma cuts, so the second name is all the rest, with its own comma
        // inside.
        QTest::addRow("three teachers") << "Труд$м1$А, Б, В$" << ",А,Б, В," << "А, Б, В" << strs({"А", "Б, В"});
        // A subject that is empty or a single space means no lesson: the teacher in the field is
        // left out of the key, the hint and the list.
        QTest::addRow("single-space subject") << " $101$Иванов$" << "" << "" << QStringList();
        QTest::addRow("empty subject") << "$101$Иванов$" << "" << "" << QStringList();
        // A lesson without a teacher still has a key, two commas round an empty name; a wholly
        // empty key marks a cell without a lesson. The empty name does not enter the list.
        QTest::addRow("subject without teachers") << "Чтение$101$$" << ",," << "" << QStringList();
        QTest::addRow("comma at the end") << "Чтение$101$Иванов,$" << ",Иванов,," << "Иванов," << strs({"Иванов"});
    }
    void teachersOfACell()
    {
        const Timetable t = parsed(u"rasp||T||1||1||5А$||" + FETCH(QString, cell) + u'|');
        QCOMPARE(t.cell(1, 1).teacherKey, FETCH(QString, key));
        QCOMPARE(t.cell(1, 1).hint, FETCH(QString, hint));
        QCOMPARE(t.teachers, FETCH(QStringList, teachers));
    }

    // A blank subject drops the teacher but not the room, which still counts as taken when free
    // rooms are worked out; see lesson 2 in freeRoomsPerLesson.
    void roomOfACellWithoutLesson()
    {
        const Timetable t = parsed(QStringLiteral("rasp||T||1||1||5А$|| $101$Иванов$|"));
        QCOMPARE(t.cell(1, 1).subject, QStringLiteral(" "));
        QCOMPARE(t.cell(1, 1).room, QStringLiteral("101"));
    }

    void teacherListOrder_data()
    {
        QTest::addColumn<QString>("teacherFields");
        QTest::addColumn<QStringList>("teachers");
        // The order is that of the character numbers: Ё is 0401, А is 0410, а is 0430 and ё is
        // 0451. An alphabetical sort would put ёлкин beside Ёлкин.
        QTest::addRow("capitals first, Ё before А")
            << "ёлкин|Борисов|Ёлкин|алексеев|Алексеев" << strs({"Ёлкин", "Алексеев", "Борисов", "алексеев", "ёлкин"});
        QTest::addRow("Latin before Cyrillic") << "Яковлев|Smith|smith|Brown"
                                               << strs({"Brown", "Smith", "smith", "Яковлев"});
        QTest::addRow("each name once") << "Иванов|Петров, Иванов|Петров" << strs({"Иванов", "Петров"});
        QTest::addRow("case matters") << "иванов|Иванов" << strs({"Иванов", "иванов"});
    }
    void teacherListOrder()
    {
        // Each field becomes the teacher of its own lesson in a single class, so two fields give a
        // text with the counts 2 and 1 and two rows. The subject must not be blank, or the
        // teachers would not be listed.
        const QStringList fields = FETCH(QString, teacherFields).split(u'|');
        QString text = u"rasp||T||" + QString::number(fields.size()) + u"||1||5А$||";
        for (const QString& field : fields)
            text += u"Урок$1$" + field + u"$|";
        QCOMPARE(parsed(text).teachers, FETCH(QStringList, teachers));
    }

    void sortingIsByCodeUnits()
    {
        // U+1D400 (a surrogate pair) sorts before U+FB01 by code units, after it by code points.
        QStringList names{QStringLiteral("\uFB01"), QString::fromUcs4(U"\U0001D400")};
        // U+1D400 is stored as D835 DC00, and D835 is less than FB01. The names go in the other
        // way round, so a sort that did nothing would fail.
        sortTeachers(names);
        QCOMPARE(names, QStringList({QString::fromUcs4(U"\U0001D400"), QStringLiteral("\uFB01")}));
    }

    // The commas of the key make the match whole: Иванов is not found in a key with Иванова, nor
    // етро in one with Петров.
    void teacherMatchesWholeNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<bool>("holds");
        QTest::addRow("only teacher") << ",Иванов," << "Иванов" << true;
        QTest::addRow("first of two") << ",Иванов,Петров," << "Иванов" << true;
        QTest::addRow("second of two") << ",Иванов,Петров," << "Петров" << true;
        QTest::addRow("longer name") << ",Иванова," << "Иванов" << false;
        QTest::addRow("shorter name") << ",Иван," << "Иванов" << false;
        QTest::addRow("inside a name") << ",Петров," << "етро" << false;
        QTest::addRow("no lesson") << "" << "Иванов" << false;
    }
    void teacherMatchesWholeNames()
    {
        QCOMPARE(keyHoldsTeacher(FETCH(QString, key), FETCH(QString, teacher)), FETCH(bool, holds));
    }

    void capacityGrowth_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("lessons");
        QTest::addColumn<bool>("addColumns");
        QTest::addColumn<bool>("addRows");
        QTest::addColumn<int>("classesAfter");
        QTest::addColumn<int>("lessonsAfter");
        QTest::addRow("20 x 8 into 17 x 6") << 20 << 8 << true << true << 20 << 8;
        QTest::addRow("fits") << 10 << 6 << false << false << 17 << 6;
        QTest::addRow("more lessons only") << 17 << 7 << false << true << 17 << 7;
        // Each direction grows on its own and neither shrinks: 18 by 3 against a capacity of 17 by
        // 6 gives 18 by 6.
        QTest::addRow("more classes, fewer lessons") << 18 << 3 << true << false << 18 << 6;
        QTest::addRow("empty file") << 0 << 0 << false << false << 17 << 6;
    }
    void capacityGrowth()
    {
        // The :: is needed, because inside the class the plain name would find this test slot and
        // not the function under test.
        const CapacityGrowth g = ::capacityGrowth({17, 6}, FETCH(int, classes), FETCH(int, lessons));
        QCOMPARE(g.addColumns, FETCH(bool, addColumns));
        QCOMPARE(g.addRows, FETCH(bool, addRows));
        QCOMPARE(g.before.classes, 17);
        QCOMPARE(g.before.lessons, 6);
        QCOMPARE(g.after.classes, FETCH(int, classesAfter));
        QCOMPARE(g.after.lessons, FETCH(int, lessonsAfter));
    }

    void roomList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rooms");
        QTest::addRow("three rooms") << "101/102/спортзал/" << strs({"101", "102", "спортзал"});
        // A slash ends a name, it does not merely part two of them, so a text after the last slash
        // is no room.
        QTest::addRow("text after the last slash") << "101/102" << strs({"101"});
        QTest::addRow("no slash") << "101 102" << QStringList();
        QTest::addRow("line break belongs to the next name") << "101/\r\n102/" << strs({"101", "\r\n102"});
        QTest::addRow("empty name") << "101//" << strs({"101", ""});
    }
    void roomList() { QCOMPARE(parseRoomList(FETCH(QString, text)), FETCH(QStringList, rooms)); }

    // A list longer than any school's is refused before it is split, with the number it may hold.
    void roomListLimit_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<bool>("refused");
        QTest::addRow("at the limit") << kMaxRooms << false;
        QTest::addRow("one more") << kMaxRooms + 1 << true;
        QTest::addRow("100 000") << 100000 << true;
    }
    void roomListLimit()
    {
        // The tail has no slash after it and is not counted, so kMaxRooms repeats are exactly at
        // the limit and still accepted. An empty problem text means that the list may be used.
        const QString text = QStringLiteral("1/").repeated(FETCH(int, rooms)) + u"хвост";
        const QString problem = roomListProblem(text);
        QCOMPARE(!problem.isEmpty(), FETCH(bool, refused));
        if (!problem.isEmpty())
            QCOMPARE(problem, QStringLiteral("Список кабинетов не загружен: число кабинетов в файле больше 1000."));
    }

    void roomInUse_data()
    {
        QTest::addColumn<QStringList>("roomTexts");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("used");
        // Both the slash and the backslash part the rooms of a cell, and a room is found only as a
        // whole part: 10 is in neither 110 nor 10а.
        QTest::addRow("12 in 12/14") << strs({"12/14"}) << "12" << true;
        QTest::addRow("14 in 12/14") << strs({"12/14"}) << "14" << true;
        QTest::addRow("12 in 12\\14") << strs({"12\\14"}) << "12" << true;
        QTest::addRow("14 in 12\\14") << strs({"12\\14"}) << "14" << true;
        QTest::addRow("12 in 12\\14\\16") << strs({"12\\14\\16"}) << "12" << true;
        QTest::addRow("14 not in 12\\14\\16") << strs({"12\\14\\16"}) << "14" << false;
        QTest::addRow("16 not in 12\\14\\16") << strs({"12\\14\\16"}) << "16" << false;
        QTest::addRow("10 not in 110") << strs({"110"}) << "10" << false;
        QTest::addRow("10 not in 10а") << strs({"10а"}) << "10" << false;
        QTest::addRow("10 in 10") << strs({"10"}) << "10" << true;
        QTest::addRow("second class") << strs({"201", "10"}) << "10" << true;
        QTest::addRow("name with a line break") << strs({"102"}) << "\r\n102" << false;
        // An empty room text is one empty part, so an empty name, such as parseRoomList makes from
        // a double slash, counts as taken there.
        QTest::addRow("empty name in an empty room") << strs({""}) << "" << true;
        QTest::addRow("empty name between slashes") << strs({"12//14"}) << "" << true;
        QTest::addRow("no empty name in 12/14") << strs({"12/14"}) << "" << false;
    }
    void roomInUse()
    {
        const Timetable t = roomsOfOneLesson(FETCH(QStringList, roomTexts));
        QCOMPARE(isRoomInUse(t, FETCH(QString, room), 1), FETCH(bool, used));
    }

    void freeRoomsPerLesson()
    {
        // Lesson 1 takes 101 and 102, which leaves 103 and 104. Lesson 2 takes 101, and 103 as
        // well although its subject is blank. Lesson 3 names two rooms in each cell, so none is
        // left and its text is empty.
        const Timetable t = parsed(QStringLiteral("rasp||T||3||2||5А$5Б$||"
                                                  "М$101$И$Ф$102$П$|"
                                                  "М$101$И$ $103$ $|"
                                                  "М$104\\102$И$Ф$103/101$П$|"));
        const FreeRoomsTable table = freeRoomsTable(strs({"101", "102", "103", "104"}), t);
        QCOMPARE(table.rows, strs({"103, 104", "102, 104", ""}));
        // The longest list has 8 characters; at 5 pixels each and 10 more that is 50, which is
        // raised to the least width of 70. The window is 88 wider than the column.
        QCOMPARE(table.roomsColumnWidth, 70);
        QCOMPARE(table.windowWidth, 158);
    }

    void freeRoomsWidths_data()
    {
        QTest::addColumn<QString>("roomsText");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("windowWidth");
        QTest::addRow("no rooms") << "без косой черты" << strs({"", ""}) << 70 << 158;
        QTest::addRow("10 characters") << "1234/5678/" << strs({"1234, 5678", "1234, 5678"}) << 70 << 158;
        // 20 characters at 5 pixels and 10 more make 110, past the least width, and the window
        // follows to 110 + 88 = 198.
        QTest::addRow("20 characters") << "1234/5678/90123456/" << QStringList(2, QStringLiteral("1234, 5678, 90123456")) << 110
                                       << 198;
        QTest::addRow("line break stays free") << "101/\r\n102/" << QStringList(2, QStringLiteral("\r\n102")) << 70 << 158;
    }
    void freeRoomsWidths()
    {
        // Both lessons take the same two rooms, written with a slash in one and a backslash in the
        // other, so the two expected rows are equal.
        const Timetable t = parsed(QStringLiteral("rasp||T||2||1||5А$||М$101/102$И$|М$102\\101$И$|"));
        const FreeRoomsTable table = freeRoomsTable(parseRoomList(FETCH(QString, roomsText)), t);
        QCOMPARE(table.rows, FETCH(QStringList, rows));
        QCOMPARE(table.roomsColumnWidth, FETCH(int, columnWidth));
        QCOMPARE(table.windowWidth, FETCH(int, windowWidth));
    }

    void htmlOfTwoClassesOneLesson()
    {
        // The day's title and the teachers are in the text but have no place in the table; a cell
        // gives the subject and the room only.
        const Timetable t = parsed(QStringLiteral("rasp||Понедельник||1||2||5А$5Б$||Математика$101$Иванов$Физика$202$Петров$|"));
        QCOMPARE(timetableHtml(t), QStringLiteral("<table border=\"1\" style=\"border-collapse: collapse;\">"
                                                  "<tr><td><b>№</b><br></td><td><b>5А</b><br></td><td><b>5Б</b><br></td></tr>"
                                                  "<tr><td><b>1</b><br></td><td>Математика<br>101</td><td>Физика<br>202</td></tr>"
                                                  "</table>"));
    }

    void htmlOfNoClasses()
    {
        const Timetable t = parsed(QStringLiteral("rasp||T||2||0||||||"));
        QCOMPARE(timetableHtml(t), QStringLiteral("<table border=\"1\" style=\"border-collapse: collapse;\">"
                                                  "<tr><td><b>№</b><br></td></tr>"
                                                  "<tr><td><b>1</b><br></td></tr>"
                                                  "<tr><td><b>2</b><br></td></tr></table>"));
    }

    void htmlEscapesServerTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::addRow("angle brackets") << "Физика <проф.>" << "Физика &lt;проф.&gt;";
        QTest::addRow("ampersand") << "Русский & литература" << "Русский &amp; литература";
        // An ampersand already in the text is escaped too, so the reader sees the reference as it
        // was written. It has to be replaced before the angle brackets, or the ampersands of their
        // own references would be escaped a second time.
        QTest::addRow("reference stays written") << "&lt;" << "&amp;lt;";
        QTest::addRow("tag") << "<script>x</script>" << "&lt;script&gt;x&lt;/script&gt;";
        // Quotes can stay as they are because these texts go between tags, not into attributes.
        QTest::addRow("quotes unchanged") << "\"Дом\" 'и'" << "\"Дом\" 'и'";
    }
    void htmlEscapesServerTexts()
    {
        QCOMPARE(escapedHtmlText(FETCH(QString, text)), FETCH(QString, escaped));
        const QString text = FETCH(QString, text);
        // The same text serves as class name, subject and room, which covers both the header row
        // and the lesson cells. It must hold no $ or bar, or the fields would shift.
        const Timetable t = parsed(u"rasp||T||1||1||" + text + u"$||" + text + u'$' + text + u"$И$|");
        const QString escaped = FETCH(QString, escaped);
        QVERIFY(timetableHtml(t).contains(u"<td><b>" + escaped + u"</b><br></td>"));
        QVERIFY(timetableHtml(t).contains(u"<td>" + escaped + u"<br>" + escaped + u"</td>"));
    }
};

// These tests use no widgets, so a main without a GUI application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestTimetableLogic)
#include "test_timetable_logic.moc"
