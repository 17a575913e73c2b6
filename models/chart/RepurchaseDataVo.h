#pragma once

#include <QString>

// One share-buyback event placed on a K-line bar.
class RepurchaseDataVo {
public:
    QString date;
    QString repoNum;
    QString repoAmt;
    QString currency;
};
