// The small models of the US option chain: an expiry with its strike rows, a strike row with its
// call and put legs, a strike-count choice, and the flat strike row of the strike pickers.
// Plain values owned by the screen that shows them; main thread only.
#pragma once

#include "models/analysis/options/QVOptionsModel.h"
#include "proto/us_option.pb.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QVOptionsTModel;

// One expiry of the chain (a list-mode section or the page of the chosen expiry tag).
class QVOptionDateModel {
public:
    ExpireDateVO expireDateVo;
    QString expireDate;
    qint64 leftDays = 0;
    QString title;
    bool expand = false;
    // Every strike row of the expiry in the server's (rising) order; none until its strikes came.
    std::optional<QList<std::shared_ptr<QVOptionsTModel>>> dataArray;
    QList<std::shared_ptr<QVOptionsTModel>> showArray; // after the moneyness filter and the strike window
    qint64 separateIndex = 0; // kept at 0: the at-the-money index is computed on demand
    bool priceHadSelect = false;
};

// One strike row. Reading a leg that is not there makes an empty one and keeps it.
class QVOptionsTModel {
public:
    QString strikePrice;
    const std::shared_ptr<QVOptionsModel>& callModel();
    const std::shared_ptr<QVOptionsModel>& putModel();
    void setCallModel(std::shared_ptr<QVOptionsModel> m) { m_call = std::move(m); }
    void setPutModel(std::shared_ptr<QVOptionsModel> m) { m_put = std::move(m); }

private:
    std::shared_ptr<QVOptionsModel> m_call, m_put;
};

// One choice of the strike-count selector; a value, so copies are independent.
class QVOptionsStrikeCountModel {
public:
    static inline const QString kStrikeCountId4 = QStringLiteral("kStrikeCountId4");
    static inline const QString kStrikeCountId8 = QStringLiteral("kStrikeCountId8");
    static inline const QString kStrikeCountId16 = QStringLiteral("kStrikeCountId16");
    static inline const QString kStrikeCountIdAll = QStringLiteral("kStrikeCountIdAll");
    static inline const QString kStrikeCountIdCus = QStringLiteral("kStrikeCountIdCus");

    QVOptionsStrikeCountModel() = default;
    QVOptionsStrikeCountModel(const QString& title, const QString& countId, qint64 count = 0)
        : title(title), countId(countId), count(count)
    {
    }
    static QVOptionsStrikeCountModel modelWithTitle(const QString& title, const QString& countId, qint64 count = 0)
    {
        return {title, countId, count};
    }
    bool operator==(const QVOptionsStrikeCountModel&) const = default;

    QString title;
    QString countId;
    qint64 count = 0;
};

// A flat strike row with the call's fields and the put's side by side (the volatility screens'
// strike picker); either side can be blanked.
class QVUsOptionModel {
public:
    static inline const QString kPlaceHolder = QStringLiteral("kUsOptionModelPlaceHolder");

    QString strikePrice;
    bool canSelect = false;
    qint32 flagInOut = 0;
    QString securityCode, securityName, dataType, callOrPutType, lastPrice, preClosePrice, highAndLow,
        highAndLowLimit, volume, turnover, ask1Price, bid1Price, ask1Vol, bid1Vol, effectiveGearing, openInterest,
        premium, impliedVolatility, delta, gamma, vega, theta, rho, intrinsicValue, timeValue;
    bool putCanSelect = false;
    qint32 putFlagInOut = 0;
    QString putSecurityCode, putSecurityName, putDataType, putLastPrice, putPreClosePrice, putHighAndLow,
        putHighAndLowLimit, putVolume, putTurnover, putAsk1Price, putBid1Price, putAsk1Vol, putBid1Vol,
        putEffectiveGearing, putOpenInterest, putPremium, putImpliedVolatility, putDelta, putGamma, putVega, putTheta,
        putRho, putIntrinsicValue, putTimeValue;
    bool selected = false;
    bool enable = true;
    bool isGray = false;

    // Sets the fields named by the keys; a key that names no field is ignored.
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    // Blanks the call side (the put side) with the placeholder; the strike and the flags stay.
    void cleanWithinPriceData();
    void cleanOutsidePriceData();

    // The 25 call texts and the 24 put texts, in field order.
    QList<QString*> callTexts();
    QList<QString*> putTexts();
};
