#pragma once

#include <QList>
#include <QString>

// One order-size line of the capital in/out table: the amounts bought and sold actively, the net
// inflow and its ratio to the table's largest net inflow ("0" when all are 0). All texts.
struct QVFlowInOrOutDataModel {
    QString title; // "特大单", "大单", "中单", "小单"
    QString flowIn;
    QString flowOut;
    QString netInflow;
    QString ratio;

    static QVFlowInOrOutDataModel flowInOrOutDataModelWithTitle(const QString& title)
    {
        QVFlowInOrOutDataModel m;
        m.title = title;
        return m;
    }
};

// One investor group of the table (main force or retail) with its two order-size lines.
struct QVFlowInOrOutTypeModel {
    static inline const QString kMainLocalKey = QStringLiteral("kMainLocalKey");
    static inline const QString kRetailLocalKey = QStringLiteral("kRetailLocalKey");

    QString title; // "主力" or "散户"
    QVFlowInOrOutDataModel order1;
    QVFlowInOrOutDataModel order2;
    QString localKey;
};
