#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class BrokerDealing;
class BrokerDealingTop10Response;
class QVStockModel;

// The top-10 broker estimate without widgets: the rows of its two tables, their common bar scale,
// the texts of each column, the bar cell's geometry and the window's price line.
namespace qv::BrokerEstimate {

// One row of an estimate table: the answer's fields and its bar fraction.
struct BrokerDealingSubObj {
    QString brokerCode, brokerName, netVolume, avgPrice, volume, volumeRate, turnover, turnoverRate;
    bool isHighlight = false;
    double fProgress = 0;
};

BrokerDealingSubObj brokerObjWithDealing(const BrokerDealing& dealing);

// The largest net volume of both lists (0 at least): one scale for both tables.
qint64 maxNetVolume(const BrokerDealingTop10Response& answer);
// The rows of a list with their bar fractions (netVolume / maximum; 0 when the maximum is 0).
QList<BrokerDealingSubObj> rowsOf(const QList<BrokerDealing>& list, qint64 maxVolume);

// A whole number of shares or dollars with four significant figures ("0.000" for 0).
QString fourFigures(const QString& number);
// A received text, "--" when missing.
QString orDash(const QString& text);
// The risk line under the title: the update time with "/" for "-".
QString riskLine(const QString& lastUpdateTime);

// The columns of the detail style: identifier, title (simplified Chinese key) and width.
struct Column {
    QString identifier;
    QString titleKey;
    int width = 0;
};
QList<Column> detailColumns(int direction);

// The bar cell: the number's box and the bar at full length (fraction 1).
struct BarGeometry {
    QRectF text;
    QRectF bar; // full length; the drawn bar is fraction × its width
};
constexpr double kBarGap = 4;
constexpr double kMinTextWidth = 56;
// styleType 0 compact (the bar under the number), 1 detail (the number left, the bar to its right).
BarGeometry barGeometry(int styleType, double width, double height, double textHeight, double barHeight);
double clampProgress(double p);

// The window's price line.
struct PriceLine {
    QString price;   // with an arrow when it moved, then one blank
    QString change;  // change and percent, two blanks between
    QString colorName; // skin colour name; empty: the light grey of a security that cannot trade
};
// With a previous close of 0 the change is unknown: the price shows and the change reads "--".
PriceLine priceLine(const QVStockModel& quote, qint64 marketType, qint64 stockType, const QString& code);

} // namespace qv::BrokerEstimate
