#pragma once

#include <QString>

// One column of the short-selling tables: identifier, tag, title (a lookup key), width,
// alignment (2 centred, 1 right) and, for the weekly table's tinted groups, a skin colour name.
struct QVShortSellColumn {
    QString identifier;
    int tag = 0;
    const char* titleKey = "";
    double width = 0;
    int alignment = 2;
    QString bgColorName;
};
