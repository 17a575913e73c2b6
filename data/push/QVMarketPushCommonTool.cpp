#include "data/push/QVMarketPushCommonTool.h"

#include "core/common/CommonTools.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "core/common/TextNumber.h"
#include "proto/push.pb.h"

#include <cmath>

namespace {

double num(const QString& text) { return qv::textDoubleValue(text); }

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

QString formatPrice(double value, const QVStockModel& m, int* decimals = nullptr)
{
    const auto services = qv::SecurityServices::current();
    if (services->formatPrice)
        return services->formatPrice(value, m.marketType(), m.stockType(), m.securityCode(), decimals);
    if (decimals)
        *decimals = 3;
    return QString::number(value, 'f', 3);
}

// Lots of 100 shares, truncated toward zero, as a decimal integer text.
QString toLots(const QString& shares) { return QString::number(qv::textLongLongValue(shares) / 100); }

} // namespace

QString QVMarketPushCommonTool::_assignValue(const QString& pushed, const QString& current)
{
    if (!pushed.isEmpty() && pushed != u"null")
        return pushed;
    return current;
}

bool QVMarketPushCommonTool::isValueNull(const QVariant& value)
{
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return true;
    const QString text = value.toString();
    return text.isEmpty() || text == u"--";
}

bool QVMarketPushCommonTool::includeChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E01 && c.unicode() <= 0x9FFE)
            return true;
    return false;
}

int QVMarketPushCommonTool::changePercentDecimals(double L, qint64 m, qint64 t)
{
    if (L >= 100000)
        return 1;
    if (CommonTools::isIndexType(int(t)))
        return 2;
    if (m == 2)
        return L < 1 ? 4 : 2;
    if (m == 1)
        return t == 4 ? 3 : 2;
    return 3;
}

void QVMarketPushCommonTool::parsePushStockInfo(const StatisticsNotify* p, QVStockModel* s)
{
    if (!p || !s || fromStd(p->stockcode()) != s->securityCode())
        return;
    s->setLastPrice(_assignValue(fromStd(p->lastprice()), s->lastPrice()));
    const QString volume = fromStd(p->volume());
    if (num(volume) != 0) {
        const QString applied = _assignValue(volume, s->volume());
        // A-share pushes count shares; the snapshot keeps lots of 100.
        s->setVolume(s->marketType() == 1 ? toLots(applied) : applied);
    }
    if (!p->premiumordiscount().empty())
        s->setPremiumOrDiscount(fromStd(p->premiumordiscount()));
    s->setTurnOver(_assignValue(fromStd(p->turnover()), s->turnOver()));
    s->setRelativeRatio(_assignValue(fromStd(p->quantityrelativeratio()), s->relativeRatio()));
    s->setHighPrice(_assignValue(fromStd(p->high()), s->highPrice()));
    s->setLowPrice(_assignValue(fromStd(p->low()), s->lowPrice()));
    s->setOpenPrice(_assignValue(fromStd(p->open()), s->openPrice()));
    adjustStockInfoEntity(s);
}

void QVMarketPushCommonTool::convertAShareVolumesToLots(QVStockModel* s)
{
    if (!s || s->marketType() != 1)
        return;
    if (!s->volume().isEmpty())
        s->setVolume(toLots(s->volume()));
    if (!s->bidVol().isEmpty())
        s->setBidVol(toLots(s->bidVol()));
    if (!s->askVol().isEmpty())
        s->setAskVol(toLots(s->askVol()));
}

void QVMarketPushCommonTool::adjustStockInfoEntity(QVStockModel* s)
{
    if (!s)
        return;
    const qint64 m = s->marketType();
    const qint64 t = s->stockType();
    const bool lastEmpty = isValueNull(s->lastPrice());
    const bool futuresRef = CommonTools::isUSFuturesType(int(t)) || CommonTools::isSingapFuturesType(int(t));
    const double R = num(futuresRef ? s->preSettle() : s->preClosePrice());
    const double L = num(s->lastPrice());
    const double H = num(s->highPrice());
    const double W = num(s->lowPrice());
    const int N = changePercentDecimals(L, m, t);

    if (!lastEmpty) {
        const bool highEmpty = isValueNull(s->highPrice());
        const bool lowEmpty = isValueNull(s->lowPrice());
        const bool preEmpty = isValueNull(s->preClosePrice());
        const bool undefined = CommonTools::isWarrantType(int(t)) ? (s->isTodayListing() == u"1" || preEmpty) : preEmpty;
        if (undefined) {
            s->setSwing(QStringLiteral("0"));
            s->setHighAndLowLimited(QStringLiteral("0.00%"));
        } else {
            const double C = L - R;
            double Q = R == 0 ? 0 : C / std::fabs(R) * 100;
            if (Q != 0)
                Q = double(std::round(float(Q) * 100.0f) / 100.0f);
            s->setHighAndLowLimited(QString::number(Q, 'f', N));
            s->setHighAndLow(formatPrice(C, *s));
            if (!highEmpty && !lowEmpty) {
                const double swing = R == 0 ? 0 : (std::max(H, L) - std::min(L, W)) / std::fabs(R) * 100;
                s->setSwing(QString::asprintf("%.2f%%", swing));
            }
        }
    }

    const QString totShr = s->totShr();
    if (!CommonTools::isIndexType(int(t)) && !includeChinese(totShr) && !totShr.isEmpty()) {
        // No price, no market value: a "--" price leaves the market value "--" rather than 0.
        if (lastEmpty)
            s->setTotalMarketCap(QStringLiteral("--"));
        else
            s->setTotalMarketCap(QString::asprintf("%.2f", double(float(num(totShr))) * L));
    }

    const double shares = num(totShr);
    if (!CommonTools::isExchangeIndexType(int(t)) && !lastEmpty && shares > 0) {
        const double F = num(s->lastFourQuarterProfit());
        if (F > 0) {
            const double E = double(float(F / shares));
            const double ratio = E == 0 ? 0 : L / E;
            s->setPeTtm(ratio > 0 ? QString::asprintf("%.2f", ratio) : QStringLiteral("--"));
        }
    }
    if (!isValueNull(s->netAsset()) && !lastEmpty && shares > 0) {
        const double A = double(float(num(s->netAsset()) / shares));
        s->setPbNew(QString::asprintf("%.2f", A == 0 ? 0.0 : L / A));
    }
}

void QVMarketPushCommonTool::caculatePreMarketDataWithModel(QVStockModel* s)
{
    if (!s)
        return;
    int D = 0;
    formatPrice(double(float(num(s->lastPrice()))), *s, &D);
    const auto services = qv::PushServices::current();
    auto figures = [&](const QString& last, const QString& preClose, auto setChange, auto setPercent) {
        // Without a price of the session there is no change to show (not -100%).
        if (preClose.isEmpty() || last.isEmpty())
            return;
        const double B = num(last) - num(preClose);
        (s->*setChange)(services->changeValuePattern(B, D));
        const double base = num(preClose);
        (s->*setPercent)(QString::asprintf("%.2f", base == 0 ? 0.0 : B / base * 100) + u'%');
    };
    figures(s->bfLastPrice(), s->bfPreClosePrice(), &QVStockModel::setBfUpsAndDowns, &QVStockModel::setBfQuoteChange);
    figures(s->afLastPrice(), s->afPreClosePrice(), &QVStockModel::setAfUpsAndDowns, &QVStockModel::setAfQuoteChange);
}
