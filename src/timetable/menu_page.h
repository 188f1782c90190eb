#pragma once
#include <QString>

// The menu page as the window shows it: the server's document reduced to what a menu needs, so
// that no page, however it was made, costs the window more than a moment to lay out.
struct MenuPage {
    QString html;
    bool simplified = false; // something beyond the limits below was left out
};

// What a shown menu page holds at most.
namespace MenuLimits {
inline constexpr int depth = 12;            // elements inside one another
inline constexpr int tableDepth = 2;        // tables inside one another
inline constexpr int rows = 200;            // rows of one table
inline constexpr int cellsInRow = 30;       // cells of one row
inline constexpr int cells = 2000;          // cells of all tables, each its rows by its widest row
inline constexpr int elements = 6000;       // elements of the whole page
inline constexpr int textChars = 100000;    // characters of text of the whole page
inline constexpr int images = 20;           // pictures of the whole page
inline constexpr int imageChars = 1000000;  // length of the data addresses of all pictures
inline constexpr int imagePixels = 1000000; // pixels of one picture, checked where it is decoded
} // namespace MenuLimits

// The line put at the top of a page from which something was left out.
inline constexpr char16_t kMenuSimplifiedLine[] = u"Страница меню упрощена: показано не всё.";

// Keeps text, paragraphs, line breaks, headings, bold, italic and underlined text, lists, tables
// (with spans, alignment, widths and colours) and pictures carried inside the page itself as data
// addresses. Left out without a word, since they would not be shown anyway: scripts, styles and
// the title with their content, pictures from elsewhere, every other tag (its text is kept) and
// every other attribute. Beyond the limits, the tags are dropped with their text kept (nesting),
// or the content too (rows, cells, pictures, text), and the page says it was simplified.
// The result is well formed: every element opened is closed, inside a html and a body element.
MenuPage simplifyMenuPage(QStringView page);
