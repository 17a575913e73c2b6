#pragma once

#include <QString>

class NotInCCASSLatestChangeResponse;
class PositionChange;

// One notice of a large movement of shares held outside CCASS: its level (1 "L1" important,
// 2 "L2" medium, 3 any other) and kind (1 "D1" one-day withdrawal, 2 "T1" non-market transfer,
// 3 any other, the three-day withdrawal "D3"), the stock, the moved shares and their share of the
// total. The transfer list and the quote page's transfer tip show it.
struct QVStockTransferMessageModel {
    qint64 colorType = 3;
    qint64 transferType = 3;
    QString code;
    QString name;
    QString transferCount;
    QString transferCountShow;
    QString transferRate;
    QString transferRateShow;
    QString transferDate; // "yyyy/MM/dd" in the list; the tip keeps the server's text

    static qint64 colorTypeOfLevel(const QString& level);
    static qint64 transferTypeOfType(const QString& type);
    // The skin colour of a level's dot.
    static QString levelColorName(qint64 colorType);

    // The tip's record of request 10085's answer.
    static QVStockTransferMessageModel fromResponse(const NotInCCASSLatestChangeResponse& response);
    // Whether the answer carries anything (at least one field set).
    static bool hasContent(const NotInCCASSLatestChangeResponse& response);
    // A row of the transfer list (10111): the date written "yyyy/MM/dd" (empty when it does not
    // read), the count as its integer part grouped by ",", the name of the security master when
    // the interface is not simplified Chinese and the master has one.
    static QVStockTransferMessageModel fromPositionChange(const PositionChange& change);

    // The tip's sentence, with the moved share.
    QString tipSentence() const;
    // The list's sentence, with name, code, count and share.
    QString rowSentence() const;
};
