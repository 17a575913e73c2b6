/*
 * Keeps a list of securities and the correlation text of each pair computed so far. Records arrive
 * through receiveRecords, which recalculates the pairs of that security: seriesOf parses its
 * records, align keeps the minutes both sides have, and relevanceCoefficient yields the number.
 * Texts and aligned records are cached under a key made of the two codes, so reordering the list
 * leaves them valid, while a removal or another day count must clear them. Cell texts, the chart's
 * pair and the saved preference are read from this state.
 */
#include "market/model/QVRelevanceMatrixModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace qv {

qint64 relevanceMinuteKey(const QString& timestampMs)
{
    const qint64 ms = textLongLongValue(timestampMs);
    if (ms < 1)
        return -1;
    // UTC+8 is a whole number of minutes from UTC, so the wall-clock minute is the UTC minute.
    const qint64 secs = ms / 1000;
    // Seconds round up to the next full minute after milliseconds are dropped: 61000 ms gives 2,
    // while 60999 ms is still 60 s and gives 1.
    return secs / 60 + (secs % 60 > 0 ? 1 : 0);
}

double relevanceCoefficient(const std::vector<float>& x, const std::vector<float>& y)
{
    const size_t n = x.size();
    if (n == 0 || n != y.size())
        return 0;
    // Variances and covariance come from the sums in one pass, as the mean of products less the
    // product of means. For x 1, 2, 3 and y 2, 4, 6 the variances are 0.667 and 2.667 and the
    // covariance is 1.333, so the result is 1.333 / 1.333 = 1.
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (size_t i = 0; i < n; ++i) {
        const double a = x[i], b = y[i];
        sx += a;
        sy += b;
        sxx += a * a;
        syy += b * b;
        sxy += a * b;
    }
    const double dn = double(n);
    const double varX = sxx / dn - (sx / dn) * (sx / dn);
    const double varY = syy / dn - (sy / dn) * (sy / dn);
    // A flat series has no variance and would divide by 0.
    if (varX == 0 || varY == 0)
        return 0;
    const double cov = sxy / dn - (sx / dn) * (sy / dn);
    // The product and its root in single precision, as the indicator helpers take them.
    const double c = cov / double(std::sqrt(float(varX * varY)));
    // Prices far beyond any market's (a broken answer) can cancel the sums into nonsense: such a
    // pair shows 0 rather than "nan" or a value outside [-1, 1].
    if (!std::isfinite(c) || varX < 0 || varY < 0)
        return 0;
    // Rounding can push a perfect correlation slightly past 1.
    return std::clamp(c, -1.0, 1.0);
}

std::optional<RelevanceDrag> relevanceDragPayload(const QByteArray& data)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    // "row" is tried first, and "column" counts only when "row" is absent or not a whole number.
    // Negative indexes pass here; moveStock refuses indexes outside the list.
    for (const bool isRow : {true, false}) {
        const QJsonValue v = o.value(isRow ? QLatin1String("row") : QLatin1String("column"));
        // Whole numbers only (no fraction, none beyond an int).
        if (v.isDouble() && v.toDouble() == double(v.toInt()))
            return RelevanceDrag{isRow, v.toInt()};
    }
    return std::nullopt;
}

QByteArray relevanceDragData(bool isRow, int index)
{
    return QJsonDocument(QJsonObject{{isRow ? QStringLiteral("row") : QStringLiteral("column"), index}})
        .toJson(QJsonDocument::Compact);
}

void relevanceRequestDates(qint64 nowMs, int days, QString* start, QString* end)
{
    // Reduces the helper's text to the date digits by dropping the dashes and everything from the
    // first blank.
    auto eightDigits = [](const QDateTime& d) {
        QString t = KLineCommon::convertDateToYYYYMMddHHmmss(d);
        t.remove(u'-');
        const qsizetype blank = t.indexOf(u' ');
        return blank >= 0 ? t.left(blank) : t;
    };
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs, QTimeZone::utc());
    if (end)
        *end = eightDigits(now);
    // UTC has no clock changes, so steps of 86400 seconds move by exact calendar days.
    if (start)
        *start = eightDigits(now.addSecs(-qint64(days) * 86400));
}

} // namespace qv

void QVRelevanceMatrixModel::setStockArr(const EntityList& stocks)
{
    m_stocks.clear();
    for (const EntityPtr& e : stocks)
        if (e && m_stocks.size() < kMaxStockCount)
            m_stocks.append(e);
}

QString QVRelevanceMatrixModel::codeOf(const EntityPtr& entity)
{
    return entity && entity->stockModel ? entity->stockModel->securityCode() : QString();
}

QString QVRelevanceMatrixModel::nameOf(const EntityPtr& entity)
{
    return entity && entity->stockModel ? entity->stockModel->name() : QString();
}

bool QVRelevanceMatrixModel::isStockExist(const QString& code) const
{
    return indexOfCode(code) >= 0;
}

int QVRelevanceMatrixModel::indexOfCode(const QString& code) const
{
    for (int i = 0; i < m_stocks.size(); ++i)
        if (codeOf(m_stocks.at(i)) == code)
            return i;
    return -1;
}

bool QVRelevanceMatrixModel::addStock(const EntityPtr& entity)
{
    // An entity without a stock model has an empty code, so at most one such entity can be added
    // this way.
    if (!entity || isFull() || isStockExist(codeOf(entity)))
        return false;
    m_stocks.append(entity);
    return true;
}

// Takes the security out of the list as well as its cached results. For code A the head "A_" and
// the tail "_A" catch "A_B", "B_A" and the diagonal "A_A". Pair results are dropped even when the
// code is no longer in the list.
void QVRelevanceMatrixModel::removeCacheDataForStock(const QString& code)
{
    const int index = indexOfCode(code);
    if (index >= 0) {
        // The parsed series is keyed by the entity's address, so it must go before the list lets
        // the entity go; a later entity could get the same address.
        m_series.remove(m_stocks.at(index).get());
        m_stocks.removeAt(index);
    }
    const QString head = code + u'_';
    const QString tail = u'_' + code;
    auto names = [&](const QString& key) { return key.startsWith(head) || key.endsWith(tail); };
    m_texts.removeIf([&](const auto& it) { return names(it.key()); });
    m_overlaps.removeIf([&](const auto& it) { return names(it.key()); });
}

bool QVRelevanceMatrixModel::deleteStockAtIndex(int p)
{
    if (p < 0 || p >= count())
        return false;
    removeCacheDataForStock(codeOf(m_stocks.at(p)));
    return true;
}

bool QVRelevanceMatrixModel::moveStock(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count())
        return false;
    if (from != to)
        m_stocks.move(from, to);
    return true;
}

bool QVRelevanceMatrixModel::replaceStock(int p, const EntityPtr& entity)
{
    // The duplicate check runs before the removal, so an entity with the code already at p is
    // refused too and nothing changes.
    if (!entity || p < 0 || p >= count() || isStockExist(codeOf(entity)))
        return false;
    // Replacing index 1 of A, B, C by D goes through A, C and A, C, D to A, D, C. The removal also
    // clears the old security's pairs.
    deleteStockAtIndex(p);
    m_stocks.append(entity);
    m_stocks.move(m_stocks.size() - 1, p);
    return true;
}

// Everything computed belongs to the old period, so texts, overlaps, parsed series and records all
// go. The records are cleared in the shared entities themselves, so other holders see them empty,
// and stocksToRequest then lists every security as missing.
bool QVRelevanceMatrixModel::setRecentDayes(int days)
{
    if (days == m_recentDayes)
        return false;
    m_recentDayes = days;
    m_texts.clear();
    m_overlaps.clear();
    m_series.clear();
    for (const EntityPtr& e : std::as_const(m_stocks))
        e->records.clear();
    return true;
}

int QVRelevanceMatrixModel::daysCountInTab(int index)
{
    switch (index) {
    case 0: return 30;
    case 1: return 90;
    case 2: return 180;
    case 3: return 360;
    default: return 90;
    }
}

bool QVRelevanceMatrixModel::receiveRecords(const QString& code, qint64 days,
                                            const QList<std::shared_ptr<QVChartRecord>>& records)
{
    // An answer asked for another period arrives late after a tab change and must not mix with the
    // current records.
    if (days != m_recentDayes)
        return false;
    const int index = indexOfCode(code);
    if (index < 0)
        return false;
    m_stocks.at(index)->records = records;
    // Only pairs with this security are computed; a pair whose other side has no records yet is
    // computed when that side's answer arrives.
    calculateRelevanceForStock(index);
    return true;
}

// Both directions of a pair share one entry: if "A_B" was stored first, asking for B and A finds
// it. The texts decide which spelling is in use, so an overlap must be stored under the same key
// as its text.
QString QVRelevanceMatrixModel::pairKey(const QString& code1, const QString& code2) const
{
    const QString ab = code1 + u'_' + code2;
    if (m_texts.contains(ab))
        return ab;
    const QString ba = code2 + u'_' + code1;
    if (m_texts.contains(ba))
        return ba;
    return ab;
}

const QVRelevanceMatrixModel::Series& QVRelevanceMatrixModel::seriesOf(const EntityPtr& entity) const
{
    Series& s = m_series[entity.get()];
    const auto& records = entity->records;
    // The list's buffer address and size tell whether the parsed values still belong to the
    // current records, so a security is parsed once and not for every pair. Records must be
    // replaced as a list: a price edited inside an existing record changes neither and goes
    // unnoticed.
    if (s.list == records.constData() && s.size == records.size())
        return s;
    s.list = records.constData();
    s.size = records.size();
    s.minutes.clear();
    s.prices.clear();
    s.minutes.reserve(size_t(records.size()));
    s.prices.reserve(size_t(records.size()));
    for (const auto& r : records) {
        // A null record still gets an entry, which keeps the positions equal to those in records
        // for align.
        s.minutes.push_back(r ? qv::relevanceMinuteKey(r->timestamp) : -1);
        s.prices.push_back(r ? float(qv::textDoubleValue(r->price)) : 0.f);
    }
    return s;
}

void QVRelevanceMatrixModel::align(const EntityPtr& a, const EntityPtr& b, const QString& key, std::vector<float>* x,
                                   std::vector<float>* y)
{
    if (a->records.isEmpty() || b->records.isEmpty())
        return;
    const Series& sa = seriesOf(a);
    const Series& sb = seriesOf(b);
    auto a2 = std::make_shared<KLineChartEntity>();
    auto b2 = std::make_shared<KLineChartEntity>();
    a2->stockModel = a->stockModel;
    b2->stockModel = b->stockModel;
    const size_t nb = sb.minutes.size();
    const size_t most = std::min(nb, sa.minutes.size());
    x->reserve(most);
    y->reserve(most);
    a2->records.reserve(qsizetype(most));
    b2->records.reserve(qsizetype(most));
    size_t j = 0;
    // Walks both lists forward, which relies on ascending minutes. For minutes 1, 2, 4 against 2,
    // 3, 4 it keeps 2 and 4. An unmatched minute leaves j where it was, so no candidate of the
    // other side is lost.
    for (size_t i = 0; i < sa.minutes.size(); ++i) {
        if (j >= nb)
            continue;
        size_t k = j;
        while (k < nb && sb.minutes[k] < sa.minutes[i])
            ++k;
        if (k == nb)
            continue;
        if (sb.minutes[k] == sa.minutes[i]) {
            x->push_back(sa.prices[i]);
            y->push_back(sb.prices[k]);
            a2->records.append(a->records.at(qsizetype(i)));
            b2->records.append(b->records.at(qsizetype(k)));
            // Moving past the match uses each record of b at most once.
            j = k + 1;
        }
    }
    // The new entities point to the same records and stock models, now with equal length and
    // matching positions. The entry is written even when no minute matched.
    m_overlaps.insert(key, EntityList{a2, b2});
}

void QVRelevanceMatrixModel::calculateRelevanceForStock(int index)
{
    if (index < 0 || index >= count())
        return;
    const EntityPtr s = m_stocks.at(index);
    const QString sCode = codeOf(s);
    for (const EntityPtr& o : std::as_const(m_stocks)) {
        const QString oCode = codeOf(o);
        // Taken once before anything is stored, so the overlap and the text of this round land
        // under the same key.
        const QString key = pairKey(sCode, oCode);
        m_overlaps.remove(key);
        if (oCode == sCode) {
            m_overlaps.insert(key, EntityList{s});
            m_texts.insert(key, QStringLiteral("1.000"));
            continue;
        }
        // A pair that was never computed keeps no text and shows "--", unlike "0.000", which means
        // computed with too little data.
        if (s->records.isEmpty() || o->records.isEmpty())
            continue;
        std::vector<float> x, y;
        align(s, o, key, &x, &y);
        // Long histories are not enough by themselves: the matched minutes must also reach the
        // minimum.
        const bool enough = s->records.size() >= kMinimumDays && o->records.size() >= kMinimumDays &&
                            x.size() == y.size() && x.size() >= size_t(kMinimumDays);
        m_texts.insert(key, enough ? QString::asprintf("%.3f", qv::relevanceCoefficient(x, y)) : QStringLiteral("0.000"));
    }
}

QList<int> QVRelevanceMatrixModel::stocksToRequest(bool onlyMissing) const
{
    QList<int> out;
    for (int i = 0; i < m_stocks.size(); ++i)
        if (!onlyMissing || m_stocks.at(i)->records.isEmpty())
            out.append(i);
    return out;
}

QVRelevanceMatrixModel::CellKind QVRelevanceMatrixModel::cellKind(int row, int col) const
{
    if (col == 0)
        return isAddMoreRow(row) ? CellKind::AddRowHeader : CellKind::RowHeader;
    if (isAddMoreRow(row) || isAddMoreCol(col))
        return CellKind::AddCell;
    // Column 0 holds the names, so the security at list index n has column n + 1; row 1 meets
    // itself in column 2.
    return row == col - 1 ? CellKind::Diagonal : CellKind::Pair;
}

QString QVRelevanceMatrixModel::dataForRow(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    switch (cellKind(row, col)) {
    case CellKind::RowHeader: return nameOf(m_stocks.at(row));
    case CellKind::AddRowHeader: return QVLocalizedString("单击添加代码");
    case CellKind::AddCell: return {};
    case CellKind::Diagonal: return QStringLiteral("1.000");
    case CellKind::Pair: break;
    }
    // Only pair cells get here, and col - 1 turns the grid column into the list index.
    const QString text = m_texts.value(pairKey(codeOf(m_stocks.at(row)), codeOf(m_stocks.at(col - 1))));
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString QVRelevanceMatrixModel::bgColorNameForRelevance(const QString& text)
{
    // Read in single precision and compared in double: a text of exactly 0.400 lies above 0.4.
    const double v = std::fabs(double(float(qv::textDoubleValue(text))));
    if (v <= 0.4)
        return QStringLiteral("kTheme_grid_item_c5");
    if (v <= 0.6)
        return QStringLiteral("kTheme_grid_item_c6");
    if (v <= 0.8)
        return QStringLiteral("kTheme_grid_item_c7");
    return QStringLiteral("kTheme_grid_item_c8");
}

bool QVRelevanceMatrixModel::cleanSelStockState()
{
    // Read before the resets, so the result tells whether there was a selection to clear.
    const bool had = hasSelection();
    m_selRow.reset();
    m_selCol.reset();
    return had;
}

bool QVRelevanceMatrixModel::isRowSelected(int row) const
{
    // The selection is kept as a code, not an index, so it follows the security when rows are
    // moved.
    return m_selRow && row >= 0 && row < count() && codeOf(m_stocks.at(row)) == *m_selRow;
}

bool QVRelevanceMatrixModel::isColSelected(int col) const
{
    return m_selCol && col >= 1 && col <= count() && codeOf(m_stocks.at(col - 1)) == *m_selCol;
}

QVRelevanceMatrixModel::EntityList QVRelevanceMatrixModel::pairFor(int row, int colStock) const
{
    if (row < 0 || row >= count() || colStock < 0 || colStock >= count())
        return {};
    const EntityPtr r = m_stocks.at(row);
    const EntityPtr c = m_stocks.at(colStock);
    const QString rCode = codeOf(r);
    const EntityList stored = m_overlaps.value(pairKey(rCode, codeOf(c)));
    // Nothing aligned yet: the chart gets both securities with their full records.
    if (stored.isEmpty())
        return {r, c};
    // The cache holds the pair in the order it was computed; the chart takes the row security first.
    if (stored.size() == 2 && codeOf(stored.first()) != rCode)
        return {stored.last(), stored.first()};
    // A diagonal cell has a single entity here once it has been calculated.
    return stored;
}

std::optional<QVRelevanceMatrixModel::EntityList> QVRelevanceMatrixModel::selectedPair() const
{
    if (!m_selRow || !m_selCol)
        return std::nullopt;
    const int r = indexOfCode(*m_selRow);
    const int c = indexOfCode(*m_selCol);
    // Removing a security leaves the selected codes alone, so a code may no longer be in the list.
    if (r < 0 || c < 0)
        return std::nullopt;
    return pairFor(r, c);
}

QVariantMap QVRelevanceMatrixModel::storePreference(const QVariantMap& preference) const
{
    // Starts from the given map so that keys not handled here survive; a cleared selection removes
    // its key rather than keeping the old code.
    QVariantMap out = preference;
    if (m_selRow)
        out.insert(kSelectRowCode, *m_selRow);
    else
        out.remove(kSelectRowCode);
    if (m_selCol)
        out.insert(kSelectColCode, *m_selCol);
    else
        out.remove(kSelectColCode);
    if (m_stocks.isEmpty()) {
        out.remove(kExtraInfo);
        return out;
    }
    QVariantList list;
    for (const EntityPtr& e : m_stocks) {
        const QString code = codeOf(e);
        const QString dataType = e->stockModel ? e->stockModel->dataType() : QString();
        // Both values are needed to restore a security, and storedStocks skips incomplete entries
        // in the same way.
        if (code.isEmpty() || dataType.isEmpty())
            continue;
        list.append(QVariantMap{{kStockCode, code}, {kDataType, dataType}});
    }
    out.insert(kExtraInfo, list);
    return out;
}

QList<QVRelevanceMatrixModel::StoredStock> QVRelevanceMatrixModel::storedStocks(const QVariantMap& preference)
{
    QList<StoredStock> out;
    // A missing key gives an empty list, and the saved order is kept. The count is not limited
    // here; setStockArr cuts it.
    for (const QVariant& v : preference.value(kExtraInfo).toList()) {
        const QVariantMap entry = v.toMap();
        const QString code = entry.value(kStockCode).toString();
        const QString dataType = entry.value(kDataType).toString();
        if (code.isEmpty() || dataType.isEmpty())
            continue;
        out.append({code, dataType});
    }
    return out;
}
