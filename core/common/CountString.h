#pragma once

#include <QFont>
#include <QString>

namespace qv {

// Text measuring and the thousands-separator text, as operations on a text.
class CountString {
public:
    CountString() = delete;

    // Width of the text in the font on one unwrapped line, within the given height.
    static double widthWithTextFontMaxHeight(const QString& text, const QFont& font, double maxHeight);
    // The same in the application font of the given point size.
    static double widthWithTextFontSizeMaxHeight(const QString& text, double fontSize, double maxHeight);
    // Height of the text wrapped at the given width in the application font of that size.
    static double heightWithTextFontSizeMaxWidth(const QString& text, double fontSize, double maxWidth);

    // "," between the thousands of the integer part: "1234567.89" -> "1,234,567.89"; "" for "".
    static QString thousandNum(const QString& text);
};

} // namespace qv
