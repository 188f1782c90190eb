#include "timetable/menu_page.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <utility>

namespace {
using Names = std::initializer_list<QStringView>;

bool isOneOf(QStringView name, Names names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What is known of an element by its name.
enum Trait : unsigned {
    Kept = 1, // kept with what it holds (tables and pictures have rules of their own)
    Void = 2, // holds nothing and has no end tag
    TablePart = 4,
    LeftOutWhole = 8,   // holds no text of the page: left out with its content
    EndsParagraph = 16, // a block, whose start ends an open paragraph
    Heading = 32,
};

// One look-up a tag: a page may hold hundreds of thousands of them.
unsigned traitsOf(QStringView name)
{
    static const QHash<QStringView, unsigned> traits = [] {
        QHash<QStringView, unsigned> t;
        const auto add = [&t](std::initializer_list<QStringView> names, unsigned traits) {
            for (QStringView name : names)
                t.insert(name, traits);
        };
        add({u"h1", u"h2", u"h3", u"h4", u"h5", u"h6"}, Kept | EndsParagraph | Heading);
        add({u"p", u"div", u"center", u"blockquote", u"pre", u"ul", u"ol"}, Kept | EndsParagraph);
        add({u"li", u"b", u"strong", u"i", u"em", u"u", u"s", u"sub", u"sup", u"small", u"big", u"font"},
            Kept);
        add({u"hr"}, Kept | Void | EndsParagraph);
        add({u"br"}, Kept | Void);
        add({u"table"}, TablePart | EndsParagraph);
        add({u"caption", u"thead", u"tbody", u"tfoot", u"tr", u"td", u"th"}, TablePart);
        add({u"script", u"style", u"title", u"template"}, LeftOutWhole);
        return t;
    }();
    return traits.value(name);
}
bool isHeading(QStringView name)
{
    return traitsOf(name) & Heading;
}
bool isKept(QStringView name)
{
    return traitsOf(name) & Kept;
}
bool isVoid(QStringView name)
{
    return traitsOf(name) & Void;
}
bool isTablePart(QStringView name)
{
    return traitsOf(name) & TablePart;
}
bool isLeftOutWhole(QStringView name)
{
    return traitsOf(name) & LeftOutWhole;
}
bool endsParagraph(QStringView name)
{
    return traitsOf(name) & EndsParagraph;
}
bool isAttributeKept(QStringView name)
{
    return isOneOf(name, {u"align", u"valign", u"colspan", u"rowspan", u"border", u"cellpadding",
                          u"cellspacing", u"width", u"height", u"bgcolor", u"color", u"src"});
}

// The leading digits of a value as a number within [low, high]; none when it has no digits.
std::optional<int> leadingNumber(const QString& value, int low, int high)
{
    qsizetype digits = 0;
    while (digits < value.size() && digits < 6 && value[digits] >= u'0' && value[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    return std::clamp(value.left(digits).toInt(), low, high);
}

// A kept attribute's value made safe, or empty to leave the attribute out.
QString cleanValue(QStringView attribute, const QString& value)
{
    static const QRegularExpression colour(QStringLiteral("^(#[0-9A-Fa-f]{3,8}|[A-Za-z]{1,20})$"));
    const QString lower = value.toLower();
    if (attribute == u"align")
        return isOneOf(lower, {u"left", u"right", u"center", u"justify"}) ? lower : QString();
    if (attribute == u"valign")
        return isOneOf(lower, {u"top", u"middle", u"bottom", u"baseline"}) ? lower : QString();
    if (attribute == u"bgcolor" || attribute == u"color")
        return colour.match(value).hasMatch() ? value : QString();
    const bool span = attribute == u"colspan" || attribute == u"rowspan";
    const bool size = attribute == u"width" || attribute == u"height";
    const std::optional<int> number = leadingNumber(value, span ? 1 : 0, span ? 20 : size ? 2000 : 10);
    if (!number)
        return {};
    if (size && value.contains(u'%'))
        return QString::number(std::min(*number, 100)) + u'%';
    return QString::number(*number);
}

// A picture carried inside the page, with nothing but base64 in its data.
bool isDataPicture(const QString& source)
{
    static const QRegularExpression picture(
        QStringLiteral("^data:image/(png|jpeg|jpg|gif|bmp|webp);base64,[A-Za-z0-9+/]*={0,2}$"));
    return source.startsWith(u"data:image/") && picture.match(source).hasMatch();
}

struct Tag {
    QStringView name; // lower case; valid until the next tag is read
    bool closing = false;
    QList<std::pair<QString, QString>> attributes; // only those that may be kept

    QString attribute(QStringView wanted) const
    {
        for (const auto& [name, value] : attributes)
            if (name == wanted)
                return value;
        return {};
    }
};

class Simplifier {
  public:
    explicit Simplifier(QStringView page) : in_(page) {}

    MenuPage run()
    {
        while (pos_ < in_.size() && !full_) {
            if (in_[pos_] == u'<')
                readMarkup();
            else
                readText();
        }
        while (!open_.isEmpty())
            closeInnermost();
        QString notice;
        if (simplified_)
            notice = u"<p><i>" + QString::fromUtf16(kMenuSimplifiedLine) + u"</i></p>";
        return {u"<html><body>" + notice + out_ + u"</body></html>", simplified_};
    }

  private:
    struct Table {
        int rows = 0;
        int columns = 0; // of its widest row
        int cellsInRow = 0;
    };
    // Content left out up to the tag that ends it: the rest of a cell, or of a table.
    enum class Skip { None, Cell, Table };

    // ---- reading

    void readText()
    {
        qsizetype end = in_.indexOf(u'<', pos_);
        if (end < 0)
            end = in_.size();
        addText(in_.sliced(pos_, end - pos_));
        pos_ = end;
    }

    void readMarkup()
    {
        const QStringView rest = in_.sliced(pos_);
        if (rest.startsWith(u"<!--")) {
            skipPast(u"-->");
        } else if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
            skipPast(u">");
        } else if (std::optional<Tag> tag = readTag()) {
            if (!tag->closing && isLeftOutWhole(tag->name)) {
                skipPast(QString(u"</" + tag->name)); // its content is no markup: the first end tag ends it
                skipPast(u">");
            } else if (skip_ != Skip::None) {
                whileSkipping(*tag);
            } else {
                follow(*tag);
            }
        } else if (pos_ < in_.size()) {
            addText(u"&lt;"); // a '<' that begins no tag
            ++pos_;
        }
    }

    void skipPast(QStringView marker)
    {
        const qsizetype at = in_.indexOf(marker, pos_, Qt::CaseInsensitive);
        pos_ = at < 0 ? in_.size() : at + marker.size();
    }

    static bool isAsciiLetter(QChar c) { return c.unicode() < 0x80 && c.isLetter(); }
    static bool isNameChar(QChar c)
    {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u':');
    }

    // A start or end tag at pos_; none when '<' begins no tag (pos_ is then unchanged) or when the
    // page ends inside the tag (pos_ is then at the end: the tag is dropped, as browsers do).
    std::optional<Tag> readTag()
    {
        qsizetype at = pos_ + 1;
        Tag tag;
        tag.closing = at < in_.size() && in_[at] == u'/';
        at += tag.closing ? 1 : 0;
        if (at >= in_.size() || !isAsciiLetter(in_[at]))
            return std::nullopt;
        const qsizetype nameStart = at;
        while (at < in_.size() && isNameChar(in_[at]))
            ++at;
        tag.name = in_.sliced(nameStart, at - nameStart);
        if (std::any_of(tag.name.begin(), tag.name.end(), [](QChar c) { return c.isUpper(); })) {
            lowerName_ = tag.name.toString().toLower();
            tag.name = lowerName_;
        }
        while (at < in_.size() && in_[at] != u'>') {
            if (in_[at].isSpace() || in_[at] == u'/') {
                ++at;
                continue;
            }
            const qsizetype attributeStart = at;
            while (at < in_.size() && !in_[at].isSpace() && in_[at] != u'=' && in_[at] != u'>' &&
                   in_[at] != u'/')
                ++at;
            const QString name = in_.sliced(attributeStart, at - attributeStart).toString().toLower();
            const bool kept = isAttributeKept(name);
            const QString value = readValue(at, kept);
            if (kept)
                tag.attributes.append({name, value});
            if (at == attributeStart)
                ++at; // a lone '=' or the like
        }
        pos_ = std::min(at + 1, in_.size());
        if (at >= in_.size())
            return std::nullopt;
        return tag;
    }

    // The value after an attribute's name, if it has one and it is `wanted`; moves `at` past it.
    QString readValue(qsizetype& at, bool wanted) const
    {
        while (at < in_.size() && in_[at].isSpace())
            ++at;
        if (at >= in_.size() || in_[at] != u'=')
            return {};
        ++at;
        while (at < in_.size() && in_[at].isSpace())
            ++at;
        qsizetype start = at;
        qsizetype end;
        if (at < in_.size() && (in_[at] == u'"' || in_[at] == u'\'')) {
            ++start;
            end = in_.indexOf(in_[at], start);
            end = end < 0 ? in_.size() : end;
            at = std::min(end + 1, in_.size());
        } else {
            while (at < in_.size() && !in_[at].isSpace() && in_[at] != u'>')
                ++at;
            end = at;
        }
        if (!wanted)
            return {};
        QString value = in_.sliced(start, end - start).toString();
        value.removeIf([](QChar c) { return c.isSpace(); });
        return value;
    }

    // ---- writing

    void addText(QStringView text)
    {
        if (skip_ != Skip::None)
            return;
        const qsizetype room = MenuLimits::textChars - textChars_;
        if (text.size() > room) {
            text = text.first(room);
            if (!text.isEmpty() && text.back().isHighSurrogate())
                text.chop(1);
            full_ = true;
            simplified_ = true;
        }
        textChars_ += int(text.size());
        addWords(text);
    }

    // Words longer than any a menu has are parted invisibly (a zero-width space, never inside a
    // character reference): the window breaks a long word one place at a time, and a word of a
    // hundred thousand letters took it half a second.
    void addWords(QStringView text)
    {
        constexpr int longestWord = 40;
        constexpr int longestReference = 10; // "&" up to ";"
        for (const QChar c : text) {
            const bool inReference = referenceLeft_ > 0; // c goes on with a reference begun before
            if (c.isSpace()) {
                wordLength_ = 0;
                referenceLeft_ = 0;
            } else if (c == u'&') {
                referenceLeft_ = longestReference;
            } else if (inReference) {
                referenceLeft_ = c == u';' ? 0 : referenceLeft_ - 1;
            }
            if (!c.isSpace() && ++wordLength_ > longestWord && !inReference && !c.isLowSurrogate()) {
                out_ += QChar(0x200B);
                wordLength_ = 1;
            }
            out_ += c;
        }
    }

    bool countElement()
    {
        if (elements_ >= MenuLimits::elements) {
            simplified_ = true;
            return false;
        }
        ++elements_;
        return true;
    }

    bool spendCells(int cells)
    {
        if (cells_ + cells > MenuLimits::cells)
            return false;
        cells_ += cells;
        return true;
    }

    bool openElement(QStringView name, const Tag& tag)
    {
        if (open_.size() >= MenuLimits::depth || !countElement()) {
            simplified_ = true;
            return false;
        }
        open_.append(name.toString());
        wordLength_ = 0;
        out_ += u'<' + name;
        for (const auto& [attribute, value] : tag.attributes)
            if (const QString clean = cleanValue(attribute, value); !clean.isEmpty() && attribute != u"src")
                out_ += u' ' + attribute + u"=\"" + clean + u'"';
        out_ += u'>';
        if (name == u"table")
            tables_.append(Table{});
        return true;
    }

    void closeInnermost()
    {
        wordLength_ = 0;
        out_ += u"</" + open_.last() + u'>';
        if (open_.last() == u"table")
            tables_.removeLast();
        open_.removeLast();
    }

    // Closes the outermost open element named in `names` that lies inside every element named in
    // `stops`, with everything inside it, as a browser closes what a new tag implies closed.
    void closeOpen(Names names, Names stops)
    {
        qsizetype target = -1;
        for (qsizetype i = open_.size() - 1; i >= 0 && !isOneOf(open_[i], stops); --i)
            if (isOneOf(open_[i], names))
                target = i;
        while (target >= 0 && open_.size() > target)
            closeInnermost();
    }

    void closeImplied(QStringView name)
    {
        if (endsParagraph(name))
            closeOpen({u"p"}, {u"td", u"th", u"li", u"table", u"div", u"center", u"blockquote"});
        if (isHeading(name) && !open_.isEmpty() && isHeading(open_.last()))
            closeInnermost();
        if (name == u"li")
            closeOpen({u"li"}, {u"ul", u"ol", u"table", u"td", u"th"});
    }

    // ---- following the tags

    void follow(const Tag& tag)
    {
        if (tag.closing)
            close(tag.name);
        else if (isTablePart(tag.name))
            openTablePart(tag);
        else if (tag.name == u"img")
            addPicture(tag);
        else if (isKept(tag.name))
            openKept(tag);
        // any other tag is dropped and its text kept
    }

    void openKept(const Tag& tag)
    {
        closeImplied(tag.name);
        if (!isVoid(tag.name))
            openElement(tag.name, tag);
        else if (countElement())
            out_ += u'<' + tag.name + u'>';
    }

    void close(QStringView name)
    {
        if (name == u"table" && droppedTables_ > 0) {
            --droppedTables_;
            return;
        }
        if (droppedTables_ > 0 && isTablePart(name))
            return; // a part of a table not kept

        for (qsizetype i = open_.size() - 1; i >= 0 && !endTagStopsAt(name, open_[i]); --i)
            if (open_[i] == name) {
                while (open_.size() > i)
                    closeInnermost();
                return;
            }
    }

    // Whether an end tag named `name` that met no element of its name before `open` is stray.
    static bool endTagStopsAt(QStringView name, QStringView open)
    {
        if (name == u"table")
            return false;
        if (isTablePart(name))
            return open == u"table";
        if (name == u"li")
            return isOneOf(open, {u"ul", u"ol", u"table", u"td", u"th"});
        if (endsParagraph(name))
            return isOneOf(open, {u"table", u"td", u"th"});
        return isOneOf(open, {u"table", u"td", u"th", u"li"});
    }

    void openTablePart(const Tag& tag)
    {
        const QStringView name = tag.name;
        if (name == u"table") {
            closeImplied(name);
            if (droppedTables_ > 0 || tables_.size() >= MenuLimits::tableDepth || !openElement(name, tag)) {
                simplified_ = true;
                ++droppedTables_;
            }
        } else if (droppedTables_ > 0 || tables_.isEmpty()) {
            flattenTablePart(name); // a part of a table that is not kept
        } else if (name == u"tr") {
            openRow(tag);
        } else if (name == u"td" || name == u"th") {
            openCell(tag);
        } else {
            closeOpen({u"caption", u"thead", u"tbody", u"tfoot", u"tr", u"td", u"th"}, {u"table"});
            openElement(name, tag);
        }
    }

    void openRow(const Tag& tag)
    {
        closeOpen({u"caption", u"tr", u"td", u"th"}, {u"table"});
        Table& table = tables_.last();
        if (table.rows >= MenuLimits::rows || !spendCells(table.columns)) {
            simplified_ = true;
            skip_ = Skip::Table;
        } else if (openElement(QStringLiteral("tr"), tag)) {
            ++table.rows;
            table.cellsInRow = 0;
        }
    }

    void openCell(const Tag& tag)
    {
        closeOpen({u"caption", u"td", u"th"}, {u"tr", u"table"});
        if (open_.last() != u"tr")
            openRow(Tag{});
        if (skip_ != Skip::None)
            return;
        // The window lays a table out as a grid of its rows by its widest row's cells, and a cell
        // spanning rows may add rows of that width.
        const int columns = leadingNumber(tag.attribute(u"colspan"), 1, 20).value_or(1);
        const int extraRows = leadingNumber(tag.attribute(u"rowspan"), 1, 20).value_or(1) - 1;
        Table& table = tables_.last();
        const int wider = std::max(0, table.cellsInRow + columns - table.columns);
        if (table.cellsInRow + columns > MenuLimits::cellsInRow ||
            !spendCells(wider * table.rows + extraRows * (table.columns + wider)) ||
            !openElement(tag.name, tag)) {
            simplified_ = true;
            skip_ = Skip::Cell;
            return;
        }
        table.cellsInRow += columns;
        table.columns += wider;
    }

    // The tags of a table that is not kept still part its words.
    void flattenTablePart(QStringView name)
    {
        if (name == u"tr" && !out_.endsWith(u'>') && countElement()) // an empty row parts nothing
            out_ += u"<br>";
        else if (name == u"td" || name == u"th")
            addText(u" ");
    }

    void whileSkipping(const Tag& tag)
    {
        if (tag.name == u"table") {
            if (!tag.closing) {
                ++skipNesting_;
            } else if (skipNesting_ > 0) {
                --skipNesting_;
            } else {
                skip_ = Skip::None; // the end of the table whose part was left out
                close(tag.name);
            }
            return;
        }
        if (skip_ == Skip::Cell && skipNesting_ == 0 && !tag.closing && isTablePart(tag.name)) {
            skip_ = Skip::None; // the next cell or row of the same table
            follow(tag);
        }
    }

    void addPicture(const Tag& tag)
    {
        const QString source = tag.attribute(u"src");
        if (!isDataPicture(source))
            return; // pictures from elsewhere are never fetched, so never shown
        if (images_ >= MenuLimits::images || source.size() > MenuLimits::imageChars - imageChars_ ||
            !countElement()) {
            simplified_ = true;
            return;
        }
        ++images_;
        imageChars_ += int(source.size());
        out_ += u"<img src=\"" + source + u'"';
        for (const char16_t* size : {u"width", u"height"})
            if (const std::optional<int> pixels = leadingNumber(tag.attribute(size), 1, 1000))
                out_ += u' ' + QStringView(size) + u"=\"" + QString::number(*pixels) + u'"';
        out_ += u'>';
    }

    QStringView in_;
    qsizetype pos_ = 0;
    QString lowerName_; // the name of the last tag read, when the page did not write it in lower case
    QString out_;
    QStringList open_;      // the elements kept and open, outermost first
    QList<Table> tables_;   // the tables among them
    int droppedTables_ = 0; // tables open whose tags were dropped, inside every kept one
    int elements_ = 0;
    int cells_ = 0; // of the grids of all tables
    int textChars_ = 0;
    int images_ = 0;
    int wordLength_ = 0;    // letters since the last space or element
    int referenceLeft_ = 0; // letters a character reference begun may still have
    int imageChars_ = 0;
    bool simplified_ = false;
    bool full_ = false; // the text limit is reached: the rest of the page is left out
    Skip skip_ = Skip::None;
    int skipNesting_ = 0; // tables opened inside the part being left out
};
} // namespace

MenuPage simplifyMenuPage(QStringView page)
{
    return Simplifier(page).run();
}
