/*
 * Turns a contract's security and an optional server answer into the texts of the information
 * view. rowKeys and rowValues build parallel lists, so a row's position is what links its key to
 * its value, and both must change together. Blank values pass through shown(), which puts the
 * placeholder in their place.
 */
#include "market/model/QVFuturesContractInfo.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockItem.h"
#include "proto/warrant_futures_quote.pb.h"

namespace qv::futuresinfo {

namespace {

// Text of spaces alone counts as empty, but other text is returned untrimmed.
QString shown(const QString& text)
{
    return text.trimmed().isEmpty() ? QString::fromLatin1(kNoValue) : text;
}

QString shown(const std::string& text)
{
    return shown(QString::fromStdString(text));
}

} // namespace

QStringList rowKeys()
{
    return {QVLocalizedString("合约名称"), QVLocalizedString("合约代码"),   QVLocalizedString("最后交易日"),
            QVLocalizedString("第一通知日"), QVLocalizedString("标的"),     QVLocalizedString("交易所"),
            QVLocalizedString("合约类型"), QVLocalizedString("合约规模"),   QVLocalizedString("货币"),
            QVLocalizedString("最小变动单位"), QVLocalizedString("合约价值"), QVLocalizedString("交割方式"),
            QVLocalizedString("交易时间"), QVLocalizedString("所在时区"),   QVLocalizedString("交易所规格")};
}

QString oneLineHours(const QString& hours)
{
    QString line = hours;
    // The pair "\r\n" must be replaced first, or it would become two breaks and leave an empty
    // piece between two separators. "09:15-12:00\r\n13:00-16:30" becomes "09:15-12:00 |
    // 13:00-16:30".
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return line.split(u'\n').join(QStringLiteral(" | "));
}

QStringList rowValues(const QVStockItem& item, const HqFuturesContractInfoVO* info)
{
    QStringList v;
    v << shown(item.name()) << shown(item.codeShowed().isEmpty() ? item.securityCode() : item.codeShowed());
    if (!info) {
        // Fills rows 2 to 13, so the link text still lands on row 14.
        for (int i = 2; i < kSpecRow; ++i)
            v << QString::fromLatin1(kNoValue);
    } else {
        v << shown(info->expiredate()) << shown(info->firstnoticedate()) << shown(info->underlying())
          << shown(info->exchange()) << shown(info->contracttype()) << shown(info->contractsize())
          << shown(info->currency()) << shown(info->minimumvariableunit()) << shown(info->contractvalue())
          << shown(info->deliveryway()) << shown(oneLineHours(QString::fromStdString(info->tradinghours())))
          << shown(info->timezone());
    }
    v << QVLocalizedString("规格链接");
    return v;
}

bool showsFirstNotice(const HqFuturesContractInfoVO* info)
{
    // Uses the same blank test as shown(), so a date of spaces hides the row too.
    return info && !QString::fromStdString(info->firstnoticedate()).trimmed().isEmpty();
}

QString specificationUrl(const HqFuturesContractInfoVO* info)
{
    return info ? QString::fromStdString(info->exchangespecification()).trimmed() : QString();
}

} // namespace qv::futuresinfo
