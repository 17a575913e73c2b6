/*
 * Turns one buyback message into a record that holds raw values beside the texts shown for them.
 * modelWithBuyBack fills it through the setters, and those for count and price refresh their
 * display text in the same call.
 */
#include "analysis/model/buyback/QVRepoModel.h"

#include "core/common/CountString.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/buyback_short_sell.pb.h"

#include <QDate>
#include <QLocale>

// Raw and shown count change together here, so writing m_repoCount directly would leave the
// grouped text stale.
void QVRepoModel::setRepoCount(const QString& value)
{
    m_repoCount = value;
    m_repoCountShow = qv::CountString::thousandNum(value);
}

void QVRepoModel::setRepoPrice(const QString& value)
{
    m_repoPrice = value;
    m_repoPriceShow = qv::CountString::thousandNum(value);
}

QVRepoModel QVRepoModel::modelWithBuyBack(const HkBuyBack& value)
{
    auto t = [](const std::string& s) { return QString::fromStdString(s); };
    QVRepoModel m;
    m.setRepoDate(t(value.buybackdate()));
    const QDate day = QDate::fromString(m.repoDate(), QStringLiteral("yyyy-MM-dd"));
    // An unreadable date shows as empty, while repoDate keeps the raw text that QVRepoHistoryModel
    // parses when it orders pieces.
    m.setRepoDateShow(day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd")) : QString());
    m.setSecurityCode(t(value.sharecode()));
    m.setStockName(t(value.sharename()));
    if (QVClientConfig::shareClientConfig().localizedType() != 0) {
        const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(m.securityCode() + QStringLiteral(".HK"));
        // The name from the message stays when the lookup finds no stock or an empty name.
        if (stock && !stock->name().isEmpty())
            m.setStockName(stock->name());
    }
    m.setRepoCount(t(value.buybacknum()));
    m.setRepoPrice(t(value.buybackamount()));
    m.setRepoHighestPrice(t(value.buybackhighestprice()));
    m.setRepoAveragePrice(t(value.buybackavgprice()));
    m.setRepoLowestPrice(t(value.buybacklowestprice()));
    m.setRepoPercent(t(value.buybackpercent()));
    m.setBuyBackTotalSharesPercent(t(value.buybacktotalsharespercent()));
    return m;
}
