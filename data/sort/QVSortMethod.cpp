#include "data/sort/QVSortMethod.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// One row's value for one comparison, read once. The kinds are ordered: a missing value before
// every number, numbers before texts; Last sorts after everything in either direction.
struct SortKey {
    enum Kind : quint8 { Missing = 0, Number = 1, Text = 2, Last = 3 };
    Kind kind = Missing;
    double number = 0;
    QString text;

    static SortKey ofNumber(double n)
    {
        SortKey k;
        k.kind = Number;
        k.number = std::isnan(n) ? 0.0 : n;
        return k;
    }
    static SortKey ofText(QString t)
    {
        SortKey k;
        k.kind = Text;
        k.text = std::move(t);
        return k;
    }
    static SortKey last()
    {
        SortKey k;
        k.kind = Last;
        return k;
    }
};

int compareBase(const SortKey& a, const SortKey& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case SortKey::Number:
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case SortKey::Text: {
        const int c = QString::compare(a.text, b.text, Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
        return 0;
    }
}

int compareKeys(const SortKey& a, const SortKey& b, bool ascending)
{
    const bool aLast = a.kind == SortKey::Last, bLast = b.kind == SortKey::Last;
    if (aLast || bLast)
        return aLast && bLast ? 0 : (aLast ? 1 : -1);
    const int r = compareBase(a, b);
    return ascending ? r : -r;
}

bool isNumberType(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString;
}

// A value read as a number: texts by their numeric prefix ("--" and "" read 0), numbers as they
// are, anything else 0.
double numberOf(const std::optional<QVariant>& v)
{
    if (!v || !v->isValid())
        return 0.0;
    if (isText(*v))
        return qv::textDoubleValue(v->toString());
    if (isNumberType(*v))
        return v->toDouble();
    return 0.0;
}

// The values' own comparison: texts as texts, numbers as numbers; no value, an empty text and
// "--" are missing.
SortKey standardKey(const std::optional<QVariant>& v)
{
    if (!v || !v->isValid())
        return {};
    if (isNumberType(*v))
        return SortKey::ofNumber(v->toDouble());
    const QString text = v->toString();
    if (text.isEmpty() || text == QLatin1String("--"))
        return {};
    return SortKey::ofText(text);
}

bool isQuoteTextKey(const QString& key)
{
    static const QSet<QString> keys{QStringLiteral("name"),        QStringLiteral("securityCode"),
                                    QStringLiteral("remarkNote"),  QStringLiteral("industrycode"),
                                    QStringLiteral("industryName"), QStringLiteral("status")};
    return keys.contains(key);
}

// How one quote-row comparison reads its rows, worked out once per key.
struct QuoteKeyPlan {
    QString key;
    bool text = false;
    bool lotVolume = false;

    explicit QuoteKeyPlan(const QString& columnKey)
        : key(QVSortMethod::mappedQuoteKey(columnKey)), text(isQuoteTextKey(key)), lotVolume(key == QLatin1String("volume"))
    {
    }

    SortKey read(const QVSortRow& row) const
    {
        const std::optional<QVariant> v = row.sortValueForKey(key);
        if (text)
            return standardKey(v);
        double n = numberOf(v);
        if (lotVolume) {
            // A-share volumes are counted in lots of 100 shares.
            const QVStockModel* model = row.sortQuoteModel();
            if (model && !row.sortWrapsQuoteModel() && model->marketType() == 1)
                n *= 100.0;
        }
        return SortKey::ofNumber(n);
    }
};

SortKey readAdr(const QVSortRow& row, const QString& key)
{
    static const QSet<QString> textKeys{QStringLiteral("hkSecurityCode"), QStringLiteral("hkSecurityName"),
                                        QStringLiteral("usSecurityCode")};
    static const QHash<QString, QString> numberKeys{
        {QStringLiteral("hkLastPrice"), QStringLiteral("hkHighAndLow")},
        {QStringLiteral("hkHighAndLow"), QStringLiteral("hkHighAndLow")},
        {QStringLiteral("highAndLowLimitedToHk"), QStringLiteral("highAndLowLimitedToHk")},
        {QStringLiteral("hkHighAndLowLimited"), QStringLiteral("hkHighAndLowLimited")},
        {QStringLiteral("hkTurnoverRatio"), QStringLiteral("hkTurnoverRatio")},
        {QStringLiteral("exchangePrice"), QStringLiteral("usHighAndLow")},
        {QStringLiteral("usHighAndLow"), QStringLiteral("usHighAndLow")},
        {QStringLiteral("usHighAndLowLimited"), QStringLiteral("usHighAndLowLimited")},
        {QStringLiteral("exchangeRate"), QStringLiteral("exchangeRate")},
    };
    if (textKeys.contains(key))
        return standardKey(row.sortValueForKey(key));
    // Numbers: only a non-empty text has one; anything else is empty and goes last.
    const auto nonEmptyText = [&row](const QString& property) -> std::optional<QString> {
        const std::optional<QVariant> v = row.sortValueForKey(property);
        if (!v || !isText(*v))
            return std::nullopt;
        QString t = v->toString();
        if (t.isEmpty())
            return std::nullopt;
        return t;
    };
    if (const auto it = numberKeys.constFind(key); it != numberKeys.constEnd()) {
        const auto text = nonEmptyText(*it);
        return text ? SortKey::ofNumber(qv::textDoubleValue(*text)) : SortKey::last();
    }
    if (key == QLatin1String("hkTotalMarketCap")) {
        const auto text = nonEmptyText(key);
        if (!text)
            return SortKey::last();
        // "1.23万" or "12.3K": the amount, in either language's units.
        const std::optional<double> n = qv::units::amountValue(*text);
        return SortKey::ofNumber(n ? *n : qv::textDoubleValue(*text));
    }
    return standardKey(QVSortMethod::getPropertyValue(row, key));
}

} // namespace

namespace qv {

std::optional<QVariant> QuoteSortRow::sortValueForKey(const QString& key) const
{
    if (!QVStockModel::isTextFieldKey(key))
        return std::nullopt;
    return QVariant(m_model.textForKey(key));
}

} // namespace qv

QString QVSortMethod::mappedQuoteKey(const QString& key)
{
    static const QHash<QString, QString> map{
        {QStringLiteral("sellPrice"), QStringLiteral("askPrice")}, {QStringLiteral("buyPrice"), QStringLiteral("bidPrice")},
        {QStringLiteral("sellVolume"), QStringLiteral("askVol")},  {QStringLiteral("buyVolume"), QStringLiteral("volume")},
        {QStringLiteral("PE"), QStringLiteral("pe")},
    };
    return map.value(key, key);
}

int QVSortMethod::sortKeyCurrentAscend(const QString& key, bool ascending, const QVSortRow& row1, const QVSortRow& row2)
{
    // Two rows that wrap snapshots compare the snapshots.
    const QVStockModel* m1 = row1.sortQuoteModel();
    const QVStockModel* m2 = row2.sortQuoteModel();
    if (m1 && m2 && row1.sortWrapsQuoteModel() && row2.sortWrapsQuoteModel())
        return sortKeyCurrentAscend(key, ascending, *m1, *m2);
    const QuoteKeyPlan plan(key);
    return compareKeys(plan.read(row1), plan.read(row2), ascending);
}

int QVSortMethod::sortKeyCurrentAscend(const QString& key, bool ascending, const QVStockModel& row1, const QVStockModel& row2)
{
    const QuoteKeyPlan plan(key);
    return compareKeys(plan.read(qv::QuoteSortRow(row1)), plan.read(qv::QuoteSortRow(row2)), ascending);
}

int QVSortMethod::dealsStaticsSortKey(const QString& key, bool ascending, const QVSortRow& row1, const QVSortRow& row2)
{
    const QString property = key == QLatin1String("price") ? QStringLiteral("price")
                             : key == QLatin1String("vol") ? QStringLiteral("volume")
                                                           : QStringLiteral("rate");
    return compareKeys(SortKey::ofNumber(numberOf(row1.sortValueForKey(property))),
                       SortKey::ofNumber(numberOf(row2.sortValueForKey(property))), ascending);
}

int QVSortMethod::sortAdrListWithKey(const QString& key, bool ascending, const QVSortRow& row1, const QVSortRow& row2)
{
    return compareKeys(readAdr(row1, key), readAdr(row2, key), ascending);
}

QVariant QVSortMethod::getPropertyValue(const QVSortRow& row, const QString& identifier)
{
    static const QSet<QString> sameName{
        QStringLiteral("securityCode"),    QStringLiteral("name"),          QStringLiteral("lastPrice"),
        QStringLiteral("highAndLow"),      QStringLiteral("highAndLowLimited"), QStringLiteral("bidPrice"),
        QStringLiteral("askPrice"),        QStringLiteral("bidVol"),        QStringLiteral("askVol"),
        QStringLiteral("volume"),          QStringLiteral("turnOver"),      QStringLiteral("swing"),
        QStringLiteral("premium"),         QStringLiteral("leverage"),      QStringLiteral("delta"),
        QStringLiteral("impliedVolatili"), QStringLiteral("strikePrice"),   QStringLiteral("breakevenPoint"),
        QStringLiteral("dueDate"),         QStringLiteral("leverageRatio"), QStringLiteral("priceInOut"),
        QStringLiteral("recoveryPrice"),   QStringLiteral("recoveryPriceRate"), QStringLiteral("exchangePrice"),
        QStringLiteral("exchangeRate"),    QStringLiteral("streetGoodRatio"), QStringLiteral("issuer"),
    };
    if (sameName.contains(identifier))
        return row.sortValueForKey(identifier).value_or(QVariant());
    if (identifier == QLatin1String("status"))
        return row.sortValueForKey(QStringLiteral("statusDescr")).value_or(QVariant());
    if (identifier == QLatin1String("warrantType")) {
        const std::optional<QVariant> type = row.sortValueForKey(QStringLiteral("warrantType"));
        return CommonTools::jugeWarrantType(type ? type->toString() : QString());
    }
    return QStringLiteral("");
}

void QVSortMethod::sortQuoteRows(QList<std::shared_ptr<QVStockModel>>& rows, const QString& key, bool ascending)
{
    const QuoteKeyPlan plan(key);
    std::vector<SortKey> keys;
    keys.reserve(size_t(rows.size()));
    for (const auto& row : rows)
        keys.push_back(row ? plan.read(qv::QuoteSortRow(*row)) : (plan.text ? SortKey() : SortKey::ofNumber(0)));
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return compareKeys(keys[size_t(a)], keys[size_t(b)], ascending) < 0; });
    QList<std::shared_ptr<QVStockModel>> sorted;
    sorted.reserve(rows.size());
    for (qsizetype i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

std::optional<std::vector<size_t>> QVSortMethod::keyTripleOrder(size_t n, const QVariantList& triples,
                                                                 const std::function<const QVSortRow&(size_t)>& rowAt)
{
    struct Triple {
        QString key;
        bool ascending;
        bool numeric;
    };
    std::vector<Triple> plan;
    plan.reserve(size_t(triples.size()));
    for (qsizetype i = 0; i < triples.size(); ++i) {
        const QVariantList triple = triples[i].toList();
        if (triples[i].metaType().id() != QMetaType::QVariantList && triples[i].metaType().id() != QMetaType::QStringList) {
            qCWarning(lcUi) << "sort: key triple" << i << "is not a list; nothing sorted";
            return std::nullopt;
        }
        if (triple.size() != 3) {
            qCWarning(lcUi) << "sort: key triple" << i << "has" << triple.size() << "elements instead of 3; nothing sorted";
            return std::nullopt;
        }
        if (!isText(triple[0]) || triple[0].toString().isEmpty()) {
            qCWarning(lcUi) << "sort: key triple" << i << "has no key text; nothing sorted";
            return std::nullopt;
        }
        plan.push_back({triple[0].toString(), triple[1].toBool(), triple[2].toBool()});
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    if (plan.empty() || n < 2)
        return order;
    // Every row's value per triple, read once.
    std::vector<SortKey> keys(n * plan.size());
    for (size_t r = 0; r < n; ++r) {
        const QVSortRow& row = rowAt(r);
        for (size_t t = 0; t < plan.size(); ++t) {
            const std::optional<QVariant> v = row.sortValueForKey(plan[t].key);
            keys[r * plan.size() + t] = plan[t].numeric ? SortKey::ofNumber(numberOf(v)) : standardKey(v);
        }
    }
    const size_t width = plan.size();
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t t = 0; t < width; ++t) {
            const int c = compareKeys(keys[a * width + t], keys[b * width + t], plan[t].ascending);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    return order;
}
