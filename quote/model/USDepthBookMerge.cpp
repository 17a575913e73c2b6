#include "quote/model/USDepthBookMerge.h"

#include "core/common/TextNumber.h"

#include <QJsonObject>

#include <vector>

namespace qv {

QList<DepthOrderExchangeModel> depthExchanges(const QJsonArray& config, const QString& permissionText)
{
    QList<DepthOrderExchangeModel> out;
    for (const QJsonValue& v : config) {
        const QJsonObject o = v.toObject();
        DepthOrderExchangeModel e;
        e.code = o.value(QLatin1String("code")).toString();
        e.name = o.value(QLatin1String("name")).toString();
        e.topicId = o.value(QLatin1String("topicId")).toString();
        e.mergeTopicId = o.value(QLatin1String("mergeTopicId")).toString();
        e.permission = !e.code.isEmpty() && permissionText.contains(e.code);
        e.selected = e.permission;
        if (e.code == u"ARCA")
            out.prepend(e);
        else
            out.append(e);
    }
    return out;
}

namespace {

// The comparison keys of a level, read once.
struct Key {
    float price;
    qint64 quantity;
    const QString* mpId;
};

Key keyOf(const FiveLevModel& l)
{
    return {float(textDoubleValue(l.price)), textLongLongValue(l.aggregateQuantity), &l.mpId};
}

bool before(const Key& a, const Key& b, bool bid)
{
    if (a.price != b.price)
        return bid ? a.price > b.price : a.price < b.price;
    if (a.quantity != b.quantity)
        return a.quantity > b.quantity;
    return a.mpId->compare(*b.mpId) <= 0;
}

bool sorted(const std::vector<Key>& keys, bool bid)
{
    for (size_t i = 1; i < keys.size(); ++i)
        if (before(keys[i], keys[i - 1], bid) && !before(keys[i - 1], keys[i], bid))
            return false;
    return true;
}

} // namespace

bool depthLevelBefore(const FiveLevModel& a, const FiveLevModel& b, bool bidSide)
{
    return before(keyOf(a), keyOf(b), bidSide);
}

QList<FiveLevModel> mergeDepthSide(const DepthSideLists& lists, bool bidSide)
{
    if (lists.empty())
        return {};
    if (lists.size() == 1)
        return lists.begin()->second;
    QList<FiveLevModel> r;
    std::vector<Key> rk;
    for (const auto& [topic, list] : lists) {
        (void)topic;
        if (r.isEmpty()) {
            r = list;
            rk.clear();
            for (const FiveLevModel& l : r)
                rk.push_back(keyOf(l));
            continue;
        }
        std::vector<Key> lk;
        lk.reserve(size_t(list.size()));
        for (const FiveLevModel& l : list)
            lk.push_back(keyOf(l));
        QList<FiveLevModel> out;
        out.reserve(r.size() + list.size());
        if (sorted(rk, bidSide) && sorted(lk, bidSide)) {
            // Both best first: inserting level by level from the start is a two-way merge.
            size_t i = 0, j = 0;
            while (i < lk.size() || j < rk.size()) {
                if (j >= rk.size() || (i < lk.size() && before(lk[i], rk[j], bidSide)))
                    out.append(list[qsizetype(i++)]);
                else
                    out.append(r[qsizetype(j++)]);
            }
        } else {
            // A list out of order: each level goes before the first level it beats, as it comes.
            out = r;
            for (const FiveLevModel& l : list) {
                const Key k = keyOf(l);
                qsizetype at = 0;
                while (at < out.size() && !before(k, keyOf(out[at]), bidSide))
                    ++at;
                out.insert(at, l);
            }
        }
        r = std::move(out);
        rk.clear();
        for (const FiveLevModel& l : r)
            rk.push_back(keyOf(l));
    }
    return r;
}

} // namespace qv
