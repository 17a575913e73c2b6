#pragma once

// The latest CCASS share-transfer tip of a security, as the related-securities column builds it
// from request 10085's answer and its transfer tip shows it.

#include <QString>

class NotInCCASSLatestChangeResponse;

struct QVStockTransferMessageModel {
    qint64 colorType = 3;    // 1 level "L1", 2 "L2", else 3
    qint64 transferType = 3; // 1 type "D1", 2 "T1", else 3
    QString transferRate;
    QString transferRateShow;
    QString transferDate;
    QString code;
    QString name;
    QString transferCount;
    QString transferCountShow;

    static QVStockTransferMessageModel fromResponse(const NotInCCASSLatestChangeResponse& response);
    // Whether the answer carries anything (at least one field set).
    static bool hasContent(const NotInCCASSLatestChangeResponse& response);
};
