// The menu page reduced to what a menu needs before the window lays it out.
#include "timetable/menu_page.h"

#include <QPoint>
#include <QRegularExpression>
#include <QTest>

#include "support/fetch.h"
#include "support/hostile_menu_pages.h"

namespace {
// What a simplified page holds, read from its tags; well formed when every end tag closes the
// innermost open element and nothing stays open.
struct Shape {
    // Stays false once it is false, since every later check is joined to it with &&.
    bool wellFormed = true;
    int depth = 0; // inside html and body
    int tableDepth = 0;
    int cells = 0; // of the grids of all tables: rows by the widest row
    int pictures = 0;
    int elements = 0;
    // Counted in QString's 16-bit units as written: an emoji adds two, and the reference for an
    // ampersand adds its five characters.
    int textChars = 0;
    int maxCellsInRow = 0;
    int maxRows = 0;
};

// Reads the page once, tag by tag. A stack of open element names gives the depth and checks the
// nesting; a second stack, with one entry for each open table, collects rows and widths. It is
// meant for what simplifyMenuPage returns, not for pages as a server sends them.
Shape shapeOf(const QString& html)
{
    // Only lower-case names match, so a tag left in capitals would be counted as text. A closing
    // bracket inside an attribute value would end the tag early.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-z0-9]+)([^>]*)>"));
    Shape shape;
    QStringList open;
    QList<QPoint> grids; // rows and widest row of each open table
    int cellsInRow = 0;
    qsizetype textFrom = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The text between the end of the previous tag and the start of this one. Text after the
        // last tag would not be counted.
        const QStringView text = QStringView(html).sliced(textFrom, m.capturedStart() - textFrom);
        shape.textChars += int(text.size() - text.count(QChar(0x200B))); // what parts long words
        textFrom = m.capturedEnd();
        const QString name = m.captured(2);
        if (m.captured(1) == u"/") {
            // An end tag must name the element opened last: p, then b, then the end of p gives
            // false. After a first mismatch the && stops before takeLast, so the stack keeps its
            // names and later depths mean nothing. That is why wellFormed is checked before the
            // other numbers.
            shape.wellFormed = shape.wellFormed && !open.isEmpty() && open.takeLast() == name;
            if (name == u"table" && !grids.isEmpty())
                shape.cells += grids.last().x() * grids.takeLast().y();
            continue;
        }
        // These three have no end tag. On the stack they would look like elements left open, so
        // they are only counted.
        if (name == u"br" || name == u"hr" || name == u"img") {
            shape.pictures += name == u"img";
            ++shape.elements;
            continue;
        }
        open << name;
        ++shape.elements;
        // html and body are the first two names on the stack, so a p directly in the body has
        // depth 3 - 2 = 1.
        shape.depth = std::max(shape.depth, int(open.size()) - 2);
        if (name == u"table") {
            // Starts at 0 rows and width 0. Being last in the list, it receives the rows and cells
            // that follow until its table ends.
            grids << QPoint();
            shape.tableDepth = std::max(shape.tableDepth, int(grids.size()));
        } else if (name == u"tr" && !grids.isEmpty()) {
            shape.maxRows = std::max(shape.maxRows, ++grids.last().rx());
            cellsInRow = 0;
        } else if ((name == u"td" || name == u"th") && !grids.isEmpty()) {
            // A cell is as wide as its colspan, or 1 without one: a plain cell followed by a
            // colspan of 3 makes the row 4 wide. One cell with a large span therefore counts fully
            // against the limits.
            static const QRegularExpression span(QStringLiteral("colspan=\"(\\d+)\""));
            const QRegularExpressionMatch columns = span.match(m.captured(3));
            cellsInRow += columns.hasMatch() ? columns.captured(1).toInt() : 1;
            shape.maxCellsInRow = std::max(shape.maxCellsInRow, cellsInRow);
            grids.last().ry() = std::max(grids.last().y(), cellsInRow);
        }
    }
    // Names left on the stack are elements never closed. The start is checked too because the
    // depth and the element count both subtract html and body.
    shape.wellFormed = shape.wellFormed && open.isEmpty() && html.startsWith(u"<html><body>");
    shape.elements -= 2; // html and body
    return shape;
}
} // namespace

// Tests simplifyMenuPage on strings alone. Qt Test runs a function once for each row added by its
// namesake ending in _data. Ordinary pages and pages just past a limit are compared with the exact
// result, while hostile ones are measured with shapeOf.
class TestMenuPage : public QObject {
    Q_OBJECT

  private slots:
    void ordinaryMenuIsKeptAsItIs_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("shown");
        // The head goes together with its title text.
        QTest::addRow("headings, paragraphs, lists")
            << "<html><head><title>Меню</title></head><body><h1>Меню на 15.12</h1><p>Завтрак:</p>"
               "<ul><li>Каша &amp; чай</li><li><b>Сырник</b></li></ul></body></html>"
            << "<html><body><h1>Меню на 15.12</h1><p>Завтрак:</p><ul><li>Каша &amp; чай</li><li><b>Сырник</b>"
               "</li></ul></body></html>";
        // Bare attribute values come back in quotes, and a page sent without html and body gets
        // them.
        QTest::addRow("table with spans, alignment and colours")
            << "<table border=1 width=\"100%\"><tr bgcolor=#FF0061B0><th colspan=2 "
               "align=center>Обед</th></tr>"
               "<tr><td valign=top>Суп</td><td><font color=red>40</font></td></tr></table>"
            << "<html><body><table border=\"1\" width=\"100%\"><tr bgcolor=\"#FF0061B0\"><th colspan=\"2\" "
               "align=\"center\">Обед</th></tr><tr><td valign=\"top\">Суп</td><td><font "
               "color=\"red\">40</font>"
               "</td></tr></table></body></html>";
        // A p ends at the next p or at the list, an li at the next li, a td at the next td or tr.
        // The table's end tag closes the cell and the row still open.
        QTest::addRow("what a hand-made page leaves open is closed where a browser closes it")
            << "<p>Завтрак<p>Обед<ul><li>Суп<li>Котлета</ul><table><tr><td>1<td>2<tr><td>3</table>"
            << "<html><body><p>Завтрак</p><p>Обед</p><ul><li>Суп</li><li>Котлета</li></ul><table><tr><td>1</"
               "td>"
               "<td>2</td></tr><tr><td>3</td></tr></table></body></html>";
        // The height of 5000 is lowered to 1000, the width of 32 stays, and alt is dropped.
        QTest::addRow("a picture carried in the page")
            << u"<p><img src=\"" + kOnePixelPicture + u"\" width=32 height=5000 alt=x></p>"
            << u"<html><body><p><img src=\"" + kOnePixelPicture +
                   u"\" width=\"32\" height=\"1000\"></p></body></html>";
        // Words longer than a menu's are parted where it does not show, never inside a reference
        // or a letter of two halves.
        QTest::addRow("long words") << u"<p>" + QString(45, u'ж') + u' ' + QString(38, u'ж') + u"&amp;ж " +
                                           QString(39, u'ж') + u"😀ж</p>"
                                    << u"<html><body><p>" + QString(40, u'ж') + u'\x200b' + QString(5, u'ж') +
                                           u' ' + QString(38, u'ж') + u"&amp;\x200bж " + QString(39, u'ж') +
                                           u"😀\x200bж</p></body></html>";
        // What a menu does not need goes without a word.
        QTest::addRow("scripts and styles with their content")
            << "<script>document.write('<table>')</script><style>p{color:red}</style><p>Суп</p><SCRIPT>x</"
               "SCRIPT>"
            << "<html><body><p>Суп</p></body></html>";
        // Only the tags go here, unlike script and style in the row above, which take their
        // content with them.
        QTest::addRow("unknown tags, their text kept")
            << "<span><a href=\"javascript:x()\">Суп</a></span><iframe>!</iframe>"
            << "<html><body>Суп!</body></html>";
        // Values are checked as well as names: align and bgcolor are kept elsewhere, but not with
        // these values. A colspan of 0 becomes 1, and a rowspan that is no number is dropped.
        QTest::addRow("attributes of script, style and addresses")
            << "<p onclick=\"x()\" style=\"width:99999px\" align=\"javascript:x\">Суп</p>"
               "<table><tr><td bgcolor=\"red;x\" colspan=0 rowspan=x>1</td></tr></table>"
            << "<html><body><p>Суп</p><table><tr><td colspan=\"1\">1</td></tr></table></body></html>";
        // A web address, a local file, data of a type other than a picture, and a png whose data
        // is not base64: each img disappears whole, leaving no empty one behind.
        QTest::addRow("pictures from elsewhere and disguised ones")
            << "<img src=\"http://127.0.0.1/a.png\"><img src=\"file:///etc/passwd\">"
               "<img src=\"data:text/html;base64,PHA+\"><img src=\"data:image/png;base64,<p>\">"
            << "<html><body></body></html>";
        // The table named inside the comment must not open one, and a bracket followed by a space
        // starts no tag, so it is written as a reference.
        QTest::addRow("comments, doctype and a lone angle bracket")
            << "<!DOCTYPE html><!-- <table> --><p>1 < 2</p>"
            << "<html><body><p>1 &lt; 2</p></body></html>";
        // Without its closing bracket the td is neither a cell nor text to show.
        QTest::addRow("a tag cut off at the end") << "<p>Суп</p><td colspan=\"2"
                                                  << "<html><body><p>Суп</p></body></html>";
    }

    // An ordinary menu page is shown as it was written, less what it cannot show.
    void ordinaryMenuIsKeptAsItIs()
    {
        QFETCH(QString, page);
        const MenuPage simple = simplifyMenuPage(page);
        QCOMPARE(simple.html, FETCH(QString, shown));
        // Repairs, dropped scripts and a lowered height must not raise the flag.
        QVERIFY(!simple.simplified);
    }

    void hostilePageIsBounded_data()
    {
        QTest::addColumn<QString>("page");
        for (const auto& [name, page] : hostileMenuPages())
            QTest::addRow("%s", qPrintable(name)) << page;
    }

    // Whatever the page, what is shown is well formed, within every limit, and says it was simplified.
    void hostilePageIsBounded()
    {
        QFETCH(QString, page);
        const MenuPage simple = simplifyMenuPage(page);
        QVERIFY(simple.simplified);
        QVERIFY(simple.html.startsWith(u"<html><body><p><i>" + QString::fromUtf16(kMenuSimplifiedLine)));
        const Shape shape = shapeOf(simple.html);
        QVERIFY(shape.wellFormed);
        QVERIFY2(shape.depth <= MenuLimits::depth, qPrintable(QString::number(shape.depth)));
        QVERIFY(shape.tableDepth <= MenuLimits::tableDepth);
        QVERIFY(shape.maxRows <= MenuLimits::rows);
        QVERIFY(shape.maxCellsInRow <= MenuLimits::cellsInRow);
        QVERIFY(shape.cells <= MenuLimits::cells);
        QVERIFY(shape.pictures <= MenuLimits::images);
        // The two more are the p and i around the notice line.
        QVERIFY(shape.elements <= MenuLimits::elements + 2);
        QVERIFY(shape.textChars <= MenuLimits::textChars + int(std::size(kMenuSimplifiedLine)));
        // Bounds the whole string: the text, the pictures' data, and 40 characters for each
        // element's tags and attributes.
        QVERIFY(simple.html.size() <=
                MenuLimits::textChars + MenuLimits::imageChars + 40 * MenuLimits::elements);
        QVERIFY(shape.textChars > 0 || shape.pictures > 0 || shape.elements > 2); // not simply emptied
    }

    // Limits cut where they are reached: what comes before is kept.
    void limitsKeepTheStart_data()
    {
        // page is the input, kept the expected body after the notice line, and leftOut a text that
        // must appear nowhere in the result.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("leftOut");
        // The innermost table is dissolved: each of its rows becomes a br and each of its cells a
        // space before the text. So 2 is followed by a br, " 3", " 4", a br, " 5", and then the 6
        // of the cell around it.
        QTest::addRow("third table inside another: its words stay, parted")
            << "<table><tr><td>1<table><tr><td>2<table><tr><td>3</td><td>4</td></tr><tr><td>5</td></tr></"
               "table>"
               "6</td></tr></table></td></tr></table>7"
            << "<table><tr><td>1<table><tr><td>2<br> 3 4<br> 56</td></tr></table></td></tr></table>7"
            << "";
        // The first row is filled exactly to the limit, so one more cell is dropped with its text.
        // The count starts afresh in the next row.
        QTest::addRow("cells beyond a row's limit")
            << u"<table><tr>" + QStringLiteral("<td>к</td>").repeated(MenuLimits::cellsInRow) +
                   u"<td>лишний</td></tr><tr><td>дальше</td></tr></table>"
            << u"<table><tr>" + QStringLiteral("<td>к</td>").repeated(MenuLimits::cellsInRow) +
                   u"</tr><tr><td>дальше</td></tr></table>"
            << "лишний";
        // The cut ends with the table: the text after it is still shown.
        QTest::addRow("rows beyond a table's limit")
            << u"<table>" + QStringLiteral("<tr><td>р</td></tr>").repeated(MenuLimits::rows) +
                   u"<tr><td>лишний</td></tr></table>после"
            << u"<table>" + QStringLiteral("<tr><td>р</td></tr>").repeated(MenuLimits::rows) +
                   u"</table>после"
            << "лишний";
        // Each word is five characters with its space, so textChars / 5 of them fill the limit.
        // Four letters also stay far below the 40 after which a long word is parted, so the
        // expected text needs no breaks.
        const QString words = QStringLiteral("жжжж ").repeated(MenuLimits::textChars / 5);
        QTest::addRow("text beyond the limit")
            << u"<p>" + words + u"лишний</p>" << u"<p>" + words + u"</p>" << "лишний";
    }

    void limitsKeepTheStart()
    {
        QFETCH(QString, leftOut);
        const MenuPage simple = simplifyMenuPage(FETCH(QString, page));
        QVERIFY(simple.simplified);
        // Compared as a whole, so a loss before the cut fails as surely as a surplus after it.
        QCOMPARE(simple.html, u"<html><body><p><i>" + QString::fromUtf16(kMenuSimplifiedLine) + u"</i></p>" +
                                  FETCH(QString, kept) + u"</body></html>");
        // Every string contains the empty one, so a row that names no lost text has to skip this
        // check.
        QVERIFY(leftOut.isEmpty() || !simple.html.contains(leftOut));
    }
};

// No application object is created, so tests added here can work on strings but not on widgets.
QTEST_APPLESS_MAIN(TestMenuPage)
#include "test_menu_page.moc"
