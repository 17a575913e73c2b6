/*
 * Fills a row model from one JSON object of the forecast answer and derives its short code and
 * displayed name. Values stay text, so whoever needs a number parses it at the point of use.
 */
#include "strategy/model/similar/QVSimilarKLineModel.h"

#include "models/chart/KLineChartEntity.h"
#include "core/config/QVClientConfig.h"

std::shared_ptr<QVSimilarKLineModel> QVSimilarKLineModel::modelWithDict(const QJsonObject& row)
{
    auto m = std::make_shared<QVSimilarKLineModel>();
    m->setValuesForKeys(row);
    return m;
}

void QVSimilarKLineModel::setValuesForKeys(const QJsonObject& row)
{
    // Numbers may come as numbers or texts: both are kept as text, a number as the decimal it
    // stands for (an eight-digit date stays eight digits, not an exponent form).
    const auto text = [&](const char16_t* key, QString* out) {
        // A missing key, a null or any other kind of value leaves the property as it was.
        const QJsonValue v = row.value(QStringView(key));
        if (v.isString())
            *out = v.toString();
        else if (v.isDouble())
            *out = QString::number(v.toDouble(), 'g', 15);
    };
    // The code goes through its setter so that the short code follows it. Without the key both
    // stay; a key holding neither text nor number empties the code but leaves the short code.
    if (row.contains(u"stockCode")) {
        QString code;
        text(u"stockCode", &code);
        setStockCode(code);
    }
    text(u"stockName", &stockName);
    text(u"stockNameTc", &stockNameTc);
    text(u"stockNameEn", &stockNameEn);
    text(u"dataType", &dataType);
    text(u"startDate", &startDate);
    text(u"endDate", &endDate);
    text(u"forecastEndDate", &forecastEndDate);
    text(u"matchingDegree", &matchingDegree);
    text(u"forecastPercentageGain", &forecastPercentageGain);
}

void QVSimilarKLineModel::setStockCode(const QString& code)
{
    m_stockCode = code;
    if (code.isEmpty())
        return;
    const qsizetype dot = code.indexOf(u'.');
    // "AB.C" shows as "AB"; a code without a dot shows whole.
    m_codeShow = dot < 0 ? code : code.left(dot);
}

QString QVSimilarKLineModel::securityName() const
{
    // The language is asked for on each call, so the name follows a change of it.
    switch (QVClientConfig::shareClientConfig().localizedType()) {
    case 0:
        return stockName;
    case 1:
        return stockNameTc;
    default:
        return stockNameEn;
    }
}
