#pragma once
// A chart request port that notes the security code of every chart request (the time-sharing and
// K-line requests and the US session's) and sends nothing: what a chart card asked for, in order.
#include "chart/model/ChartDataDriver.h"
#include "data/security/QVStockItem.h"

#include <QString>
#include <QStringList>

namespace qvtest {

class ChartCodesPort : public qv::ChartDataRequestPort {
public:
    QStringList codes;
    bool quoteReady() const override { return true; }
    void reqForChartData(const QString& code, qint64, qint64, qint64, const QString&, const QString&, const QString&,
                         bool) override
    {
        codes << code;
    }
    void reqUSFsData(const QVStockItem& stock, qint64, const QString&) override { codes << stock.securityCode(); }
    void reqBaseStockInfo(const QString&, const QString&) override {}
    void reqSpecifiedSection(const QString&, const QString&) override {}
    void reqWarrantRelatedStock(const QString&) override {}
};

} // namespace qvtest
