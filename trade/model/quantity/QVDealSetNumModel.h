#pragma once

#include <QString>

// The custom quantity editor without widgets: the input filter of its three fields, the fraction
// and number previews, the validation of the two add buttons and the entry they append to the
// trade type's preset list (QVDealNumLockModel). Main thread only.
class QVDealSetNumModel {
public:
    int tradeType = 0;
    int language = 0; // 0 simplified, 1 traditional, 2 English

    int marketType() const { return tradeType == 3 ? 0 : tradeType; }
    // Futures take contract numbers only.
    bool fractionRowVisible() const { return tradeType != 3; }

    // A field's text after a keystroke: the shared numeric filter, no "-".
    QString filterField(const QString& text) const;
    // Numerator and denominator: more than 999,999 keeps the first six characters.
    static QString capFractionField(const QString& text);
    // The number field: separators removed, six or more digits cut to five and grouped.
    static QString capNumberField(const QString& text);
    QString fractionPreview(const QString& numerator, const QString& denominator) const;
    QString emptyFractionPreview() const;
    static QString numberPreview(const QString& field);

    struct Result {
        bool saved = false;
        QString message;
        bool red = false;
    };
    Result addPosition(const QString& numerator, const QString& denominator);
    Result addNumber(const QString& field);
    // The entry a preview is stored as ("3/4仓").
    QString entryOfPreview(const QString& preview) const;
};
