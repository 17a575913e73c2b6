#pragma once

#include <QString>

class HkBuyBack;

// One buyback day of one company as the servers list it. Every value is the server's text; the
// shown forms of the share count and the amount get thousands separators when those are set.
class QVRepoModel {
public:
#define QV_REPO_TEXT(getter, setter)                                                                                   \
    const QString& getter() const { return m_##getter; }                                                             \
    void setter(const QString& value) { m_##getter = value; }
    QV_REPO_TEXT(securityCode, setSecurityCode)
    QV_REPO_TEXT(stockName, setStockName)
    QV_REPO_TEXT(repoDate, setRepoDate)
    QV_REPO_TEXT(repoDateShow, setRepoDateShow)
    QV_REPO_TEXT(repoCountShow, setRepoCountShow)
    QV_REPO_TEXT(repoPriceShow, setRepoPriceShow)
    QV_REPO_TEXT(repoHighestPrice, setRepoHighestPrice)
    QV_REPO_TEXT(repoAveragePrice, setRepoAveragePrice)
    QV_REPO_TEXT(repoLowestPrice, setRepoLowestPrice)
    QV_REPO_TEXT(repoPercent, setRepoPercent)
    QV_REPO_TEXT(buyBackTotalSharesPercent, setBuyBackTotalSharesPercent)
#undef QV_REPO_TEXT

    const QString& repoCount() const { return m_repoCount; }
    void setRepoCount(const QString& value); // also repoCountShow
    const QString& repoPrice() const { return m_repoPrice; }
    void setRepoPrice(const QString& value); // also repoPriceShow

    // A record of one listed day: the day shown as "yyyy/MM/dd" (empty when it is not
    // "yyyy-MM-dd"); the name is the server's, or in traditional Chinese and English the security
    // master's name of the code when it has one.
    static QVRepoModel modelWithBuyBack(const HkBuyBack& value);

private:
    QString m_securityCode, m_stockName, m_repoDate, m_repoDateShow, m_repoCount, m_repoCountShow, m_repoPrice,
        m_repoPriceShow, m_repoHighestPrice, m_repoAveragePrice, m_repoLowestPrice, m_repoPercent,
        m_buyBackTotalSharesPercent;
};
