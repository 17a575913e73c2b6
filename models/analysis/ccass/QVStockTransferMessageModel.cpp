/*
 * Two server messages become the same notice record, and the record then composes its own
 * sentences. Both builders code level and kind through the same two functions and keep rate and
 * count twice, raw and ready to show. The sentence methods pick a template by transferType and
 * insert the ready texts, so the record has to be filled first.
 */
#include "models/analysis/ccass/QVStockTransferMessageModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/ccass.pb.h"

namespace {
QString transferText(const std::string& s) { return QString::fromStdString(s); }
} // namespace

// The match is exact and case-sensitive, so an empty or unknown level lands on 3, the green dot.
qint64 QVStockTransferMessageModel::colorTypeOfLevel(const QString& level)
{
    return level == u"L1" ? 1 : level == u"L2" ? 2 : 3;
}

// An empty or unknown kind also becomes 3 and is therefore worded as the three-day withdrawal.
qint64 QVStockTransferMessageModel::transferTypeOfType(const QString& type)
{
    return type == u"D1" ? 1 : type == u"T1" ? 2 : 3;
}

QString QVStockTransferMessageModel::levelColorName(qint64 colorType)
{
    return colorType == 1   ? QStringLiteral("kTheme_Not_in_ccass_Red")
           : colorType == 2 ? QStringLiteral("kTheme_Not_in_ccass_Yellow")
                            : QStringLiteral("kTheme_Not_in_ccass_Green");
}

QVStockTransferMessageModel QVStockTransferMessageModel::fromResponse(const NotInCCASSLatestChangeResponse& r)
{
    QVStockTransferMessageModel m;
    m.colorType = colorTypeOfLevel(transferText(r.level()));
    m.transferType = transferTypeOfType(transferText(r.type()));
    m.transferRate = transferText(r.rate());
    // The percent sign is added here because the sentence templates have none after their slot:
    // "1.25" is shown as "1.25%".
    m.transferRateShow = m.transferRate + u'%';
    m.transferDate = transferText(r.tradedate());
    m.code = transferText(r.sharecode());
    m.name = transferText(r.sharename());
    m.transferCount = transferText(r.change());
    m.transferCountShow = qv::CountString::thousandNum(m.transferCount);
    return m;
}

bool QVStockTransferMessageModel::hasContent(const NotInCCASSLatestChangeResponse& r)
{
    // The market value counts as content although fromResponse does not copy it.
    return !(r.level().empty() && r.sharecode().empty() && r.sharename().empty() && r.change().empty()
             && r.rate().empty() && r.marketvalue().empty() && r.tradedate().empty() && r.type().empty());
}

QVStockTransferMessageModel QVStockTransferMessageModel::fromPositionChange(const PositionChange& c)
{
    QVStockTransferMessageModel m;
    m.colorType = colorTypeOfLevel(transferText(c.level()));
    m.code = transferText(c.stockcode());
    m.name = transferText(c.stockname());
    if (QVClientConfig::shareClientConfig().localizedType() != 0) {
        // The lookup key is the bare code with the market suffix, so "00700" is looked up as
        // "00700.HK". The server's name stays when no stock is found or its name is empty.
        const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(m.code + QStringLiteral(".HK"));
        if (stock && !stock->name().isEmpty())
            m.name = stock->name();
    }
    m.transferCount = transferText(c.change());
    // Only the shown text is cut to an integer, "12345.6" becoming "12,345"; transferCount keeps
    // what the server sent.
    m.transferCountShow = qv::CountString::thousandNum(QString::number(qv::textLongLongValue(m.transferCount)));
    const QDate day = QDate::fromString(transferText(c.holdingdate()), QStringLiteral("yyyy-MM-dd"));
    if (day.isValid())
        m.transferDate = day.toString(QStringLiteral("yyyy/MM/dd"));
    m.transferRate = transferText(c.changeratio());
    m.transferRateShow = m.transferRate + u'%';
    m.transferType = transferTypeOfType(transferText(c.type()));
    return m;
}

QString QVStockTransferMessageModel::tipSentence() const
{
    // QT_TRID_NOOP only marks the literal for the translation tools; the lookup happens when
    // QVLocalizedString receives the chosen text.
    const char* text = transferType == 1   ? QT_TRID_NOOP("有股东从非中央结算系统单日转出%@股票")
                       : transferType == 2 ? QT_TRID_NOOP("出现非市场操作转仓不少于%@股票")
                                           : QT_TRID_NOOP("有股东从非中央结算系统连续3交易日累计转出%@股票");
    return QVLocalizedString(text).replace(QStringLiteral("%@"), transferRateShow);
}

QString QVStockTransferMessageModel::rowSentence() const
{
    // Each template has four slots, and a translation must keep them in the order name, code,
    // count, share, since they are filled by position.
    const char* text = transferType == 1   ? QT_TRID_NOOP("有股东从非中央结算系统单日转出%@（%@）%@股，占比%@")
                       : transferType == 2 ? QT_TRID_NOOP("%@（%@）出现非市场操作转仓不少于%@股，占比不少于%@")
                                           : QT_TRID_NOOP("有股东从非中央结算系统连续3交易日累计转出%@（%@）%@股，占比%@");
    // The template's slots are filled in order; a name holding "%@" stays as it is.
    const QStringList parts = QVLocalizedString(text).split(QStringLiteral("%@"));
    const QStringList args{name, code, transferCountShow, transferRateShow};
    QString out = parts.value(0);
    // Four slots split the template into five parts, and args[i - 1] goes in front of part i. With
    // value(), a translation with more slots than arguments gets empty text there instead of an
    // out-of-range read.
    for (qsizetype i = 1; i < parts.size(); ++i)
        out += args.value(i - 1) + parts.at(i);
    return out;
}
