#pragma once

#include "core/config/QVHandoutsItem.h"

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The pages the program opens, one address per named page, as the remote configuration's "urls"
// object gives them (nothing is built in), and the CMS tip positions fetched after each
// configuration answer.
#define QV_H5_URL_KEYS(X)                                                                                             \
    X(about) X(help) X(feedback) X(onlineCustomerService) X(accountHqInfoPc) X(modifyLoginPwd) X(findLoginPwd)        \
    X(registerAccount) X(VIP_QUOTES_MALL) X(DEPOSIT_H5) X(WITHDRAW_H5) X(MUTUAL_TRANSFER_H5)                          \
    X(UnifiedPurchasingPowerSettings) X(AC_COMMISSION) X(AccountRiskLevel) X(RISK_LEVEL_FUTURES) X(helpOfTodaysP_L)   \
    X(costPriceDesc) X(hkAtAuctionLMT) X(OptionTradingRiskAgreement) X(OverNightAgreementLink) X(signHBCAN)           \
    X(npuStatementOfUsQuote) X(npuStatementOfOptionsQuote) X(QN_DERIVATIVES_TEACHING) X(VirtualAssetEvaluation)       \
    X(futuresTrading) X(helpOfConditionalOrder) X(deepPendulum) X(companyProfile) X(F10_INDEX) X(webCmsDetail)        \
    X(webCmsInfoMineDetail) X(ipoApplyDetail) X(ipoApplyCancel) X(WEBVIEW_LOADING_REDIRECT)

class H5UrlsConfiger {
public:
    using PositionTable = QHash<QString, QVHandoutsItem>;

    // The page names this table keeps.
    static const QStringList& keys();

    // Stores a text entry under a known page name; other names and values that are not texts are
    // ignored (a later answer without a name keeps the earlier address).
    void setValueForKey(const QJsonValue& value, const QString& key);
    // The address of a page, null until the configuration gave one.
    QString valueForKey(const QString& key) const { return m_values.value(key); }

#define QV_H5_URL_GETTER(name)                                                                                        \
    QString name() const { return m_values.value(QStringLiteral(#name)); }
    QV_H5_URL_KEYS(QV_H5_URL_GETTER)
#undef QV_H5_URL_GETTER

    // The tip positions by position id; nothing until the first successful answer.
    const std::optional<PositionTable>& cmsPositionDict() const { return m_cmsPositionDict; }
    void setCmsPositionDict(std::optional<PositionTable> table) { m_cmsPositionDict = std::move(table); }
    // The item of one position, or nothing.
    std::optional<QVHandoutsItem> positionItem(const QString& id) const;

    // A table from the tip-position answer's "data" array ("id" as text; a later id replaces an
    // earlier one; elements that are not objects are skipped).
    static PositionTable positionTableFromData(const QJsonValue& data);

private:
    QHash<QString, QString> m_values;
    std::optional<PositionTable> m_cmsPositionDict;
};
