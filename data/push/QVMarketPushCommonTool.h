#pragma once

#include <QString>
#include <QVariant>

class QVStockModel;
class StatisticsNotify;

// Brings a row's quote snapshot up to date from a statistics push and recomputes its derived
// figures (change, change percent, swing, market value, P/E and P/B, A-share lots, and the US
// pre-market and after-hours change). Stateless; works in place on the snapshot it is given.
class QVMarketPushCommonTool {
public:
    // Applies the push's fields when its code is the snapshot's, then the derived figures.
    static void parsePushStockInfo(const StatisticsNotify* push, QVStockModel* model);
    static void parsePushStockInfoToSocketModel(const StatisticsNotify* push, QVStockModel* model)
    {
        parsePushStockInfo(push, model);
    }
    // Recomputes the derived figures. Volumes are left alone, so calling it again changes nothing.
    static void adjustStockInfoEntity(QVStockModel* model);
    // A-share snapshots filled from a detail answer carry volumes in shares; this turns volume,
    // bid and ask volumes into lots of 100 once. Callers run it right after filling the snapshot.
    static void convertAShareVolumesToLots(QVStockModel* model);
    // US pre-market and after-hours change and change percent.
    static void caculatePreMarketDataWithModel(QVStockModel* model);

    // The pushed value when it is a non-empty text other than "null", else the current value.
    static QString _assignValue(const QString& pushed, const QString& current);
    // Absent, not a text, empty or "--".
    static bool isValueNull(const QVariant& value);
    static bool isValueNull(const QString& value) { return isValueNull(QVariant(value)); }
    // Some character in U+4E01..U+9FFE.
    static bool includeChinese(const QString& text);
    // Decimals of the change percent for a last price, market and stock type.
    static int changePercentDecimals(double lastPrice, qint64 marketType, qint64 stockType);
};
