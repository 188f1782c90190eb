#pragma once
#include <QStringView>

// Numbers in program output and in the dates people type into our files are read in ASCII digits
// only: a digit of another script is no part of such a number.
constexpr bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Names the program itself writes (settings columns, the tails of save files) use ASCII letters only.
constexpr bool isAsciiLetter(QChar c)
{
    return (c.unicode() >= u'a' && c.unicode() <= u'z') || (c.unicode() >= u'A' && c.unicode() <= u'Z');
}

// How many ASCII digits the text begins with.
inline qsizetype leadingDigits(QStringView text)
{
    qsizetype count = 0;
    while (count < text.size() && isAsciiDigit(text[count]))
        ++count;
    return count;
}
