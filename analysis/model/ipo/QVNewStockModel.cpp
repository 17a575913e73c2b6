/*
 * Keeps one result row as texts and reaches them by name through a single table of member
 * pointers. Writes by name, whether single, from a detail answer or from a map, all pass through
 * setValue, which sends the security code to its own setter so that the displayed code follows.
 * The list of detail names drives both the copy from the answer and the export to a map. A new
 * detail field therefore needs a member, a table entry and a place in that list.
 */
#include "analysis/model/ipo/QVNewStockModel.h"

#include "proto/ipo.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

// Built once on first use and returned by reference. Each name must match a field of the detail
// message apart from letter case, and a key of the table in field exactly.
const QStringList& QVNewStockModel::detailFieldNames()
{
    static const QStringList names{
        QStringLiteral("securityCode"),         QStringLiteral("securityName"),
        QStringLiteral("marketCode"),           QStringLiteral("industryCode"),
        QStringLiteral("year"),                 QStringLiteral("sponsor"),
        QStringLiteral("preIpoHighLowLimited"), QStringLiteral("preIpoHighLowLimitedHighest"),
        QStringLiteral("closeChg"),             QStringLiteral("openChg"),
        QStringLiteral("entranceFee"),          QStringLiteral("ipoStockIncome"),
        QStringLiteral("successRate"),          QStringLiteral("subscriptionRate"),
        QStringLiteral("ipoInitialPrice"),      QStringLiteral("rangeOfTheIpoPrice"),
        QStringLiteral("proportionOfCorners"),  QStringLiteral("rasingMoney"),
    };
    return names;
}

QVNewStockModel QVNewStockModel::recordWithCode(const QString& securityCode)
{
    // Fields not set here stay null, so for "00700.HK" dictionaryWithValues gives just
    // securityCode, codeShowed and dataType.
    QVNewStockModel m;
    m.setSecurityCode(securityCode);
    m.m_dataType = QStringLiteral("10000");
    return m;
}

void QVNewStockModel::setSecurityCode(const QString& v)
{
    m_securityCode = v;
    if (v.isEmpty())
        return;
    // Splitting keeps empty parts: "00700" gives one part and "A.B.C" three, so both are passed
    // over, while ".HK" gives two and sets an empty codeShowed.
    const QStringList parts = v.split(u'.');
    if (parts.size() == 2)
        m_codeShowed = parts.first();
}

QString* QVNewStockModel::field(const QString& key)
{
    // Lets both overloads share one table. Casting const away is sound because this overload runs
    // only on a record that is not const.
    return const_cast<QString*>(std::as_const(*this).field(key));
}

const QString* QVNewStockModel::field(const QString& key) const
{
    // Holds pointers to members, not to values, so one table built on first use serves every
    // record.
    static const QHash<QString, QString QVNewStockModel::*> members{
        {QStringLiteral("securityCode"), &QVNewStockModel::m_securityCode},
        {QStringLiteral("codeShowed"), &QVNewStockModel::m_codeShowed},
        {QStringLiteral("securityName"), &QVNewStockModel::m_securityName},
        {QStringLiteral("dataType"), &QVNewStockModel::m_dataType},
        {QStringLiteral("marketCode"), &QVNewStockModel::m_marketCode},
        {QStringLiteral("industryCode"), &QVNewStockModel::m_industryCode},
        {QStringLiteral("year"), &QVNewStockModel::m_year},
        {QStringLiteral("sponsor"), &QVNewStockModel::m_sponsor},
        {QStringLiteral("preIpoHighLowLimited"), &QVNewStockModel::m_preIpoHighLowLimited},
        {QStringLiteral("preIpoHighLowLimitedHighest"), &QVNewStockModel::m_preIpoHighLowLimitedHighest},
        {QStringLiteral("closeChg"), &QVNewStockModel::m_closeChg},
        {QStringLiteral("openChg"), &QVNewStockModel::m_openChg},
        {QStringLiteral("entranceFee"), &QVNewStockModel::m_entranceFee},
        {QStringLiteral("ipoStockIncome"), &QVNewStockModel::m_ipoStockIncome},
        {QStringLiteral("successRate"), &QVNewStockModel::m_successRate},
        {QStringLiteral("subscriptionRate"), &QVNewStockModel::m_subscriptionRate},
        {QStringLiteral("ipoInitialPrice"), &QVNewStockModel::m_ipoInitialPrice},
        {QStringLiteral("rangeOfTheIpoPrice"), &QVNewStockModel::m_rangeOfTheIpoPrice},
        {QStringLiteral("proportionOfCorners"), &QVNewStockModel::m_proportionOfCorners},
        {QStringLiteral("rasingMoney"), &QVNewStockModel::m_rasingMoney},
        {QStringLiteral("warningSign"), &QVNewStockModel::m_warningSign},
        {QStringLiteral("isRealTime"), &QVNewStockModel::m_isRealTime},
    };
    // The match is exact and case-sensitive; an unknown key gives null, which value turns into a
    // null string and setValue into false.
    const auto it = members.constFind(key);
    return it == members.constEnd() ? nullptr : &(this->*it.value());
}

QString QVNewStockModel::value(const QString& key) const
{
    const QString* f = field(key);
    return f ? *f : QString();
}

bool QVNewStockModel::setValue(const QString& key, const QString& value)
{
    // Must come before the table lookup: the table knows this key too, and writing through it
    // would leave codeShowed unchanged.
    if (key == u"securityCode") {
        setSecurityCode(value);
        return true;
    }
    QString* f = field(key);
    if (!f)
        return false;
    *f = value;
    return true;
}

void QVNewStockModel::setValuesWithDetail(const HqNewIpoPickResultDetailVO& detail)
{
    const google::protobuf::Descriptor* d = detail.GetDescriptor();
    const google::protobuf::Reflection* r = detail.GetReflection();
    for (const QString& name : detailFieldNames()) {
        // Both sides are compared in lower case, so "securityCode" also finds a field declared as
        // "securitycode". GetString works only on a single string field, so a field of another
        // type in the message would break this loop.
        const google::protobuf::FieldDescriptor* f = d->FindFieldByLowercaseName(name.toLower().toStdString());
        // Unset fields arrive as empty texts and replace what was there.
        setValue(name, f ? QString::fromStdString(r->GetString(detail, f)) : QStringLiteral(""));
    }
}

void QVNewStockModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    // The map runs in key order, so "codeShowed" is set before "securityCode", and a two-part code
    // then replaces the displayed code given in the map.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.value().canConvert<QString>())
            setValue(it.key(), it.value().toString());
}

QVariantMap QVNewStockModel::dictionaryWithValues() const
{
    QVariantMap out;
    QStringList keys = detailFieldNames();
    keys << QStringLiteral("codeShowed") << QStringLiteral("dataType") << QStringLiteral("warningSign")
         << QStringLiteral("isRealTime");
    for (const QString& k : keys)
        if (const QString* f = field(k); f && !f->isNull())
            out.insert(k, *f);
    return out;
}
