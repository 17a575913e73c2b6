#pragma once

#include "proto/capital_flow_finance.pb.h"

#include <QString>

// The corporate events the chart places on its K-line bars: each keeps the message as the server
// sent it and, beside it, what the chart itself adds to it (never sent or received).

// A company notice, with the security of the chart on which it is shown.
struct ChartBulletinVo {
    BulletinDataVo vo;
    QString securityCode;
    QString dataType;
};

// A financial report, with the report's currency.
struct ChartFinreportVo {
    FinreportDataVo vo;
    QString currency;
};

// A dividend or a split; splits carry their type (the event record's "type" value as text),
// dividends leave it empty.
struct ChartDividendVo {
    DividendDataVo vo;
    QString type;
};
