#pragma once

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// A grid value with its own look: the text, and optionally its colour, font and alignment.
// Data sources answer a QString, a number or one of these (a rise shown in the rise colour,
// a right-aligned price). Anything else in a QVariant is shown as its text conversion.
namespace qv {

struct GridText {
    QString text;
    QColor color;                     // invalid: the cell's text colour
    std::optional<QFont> font;        // none: the cell's font
    Qt::Alignment alignment = Qt::AlignLeft;

    bool operator==(const GridText&) const = default;
};

// The text shown for a value: nil (an invalid QVariant) is the empty string.
QString gridValueText(const QVariant& value);

} // namespace qv

Q_DECLARE_METATYPE(qv::GridText)
