#pragma once

#include <QFont>
#include <QString>

namespace qv {

// How a name is shown in a room of a given width: whole in the font or one of its smaller
// steps of half a point (down to minPointSize; a font sized in pixels steps by one pixel down to
// that many pixels), else in the font cut after its last whole word that fits, with "…" (a name
// without a space between its words is cut after its last character that fits).
struct NameFit {
    QFont font;
    QString text;
    bool whole = true; // false: the name is cut and wants its whole text as a tip
};
NameFit fitName(const QString& name, const QFont& font, int width, double minPointSize);

} // namespace qv
