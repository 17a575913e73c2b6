#include "quote/model/USDepthBookMerge.h"

#include "core/common/TextNumber.h"

#include <QJsonObject>

#include <algorithm>
#include <charconv>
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

// A price as the server writes it (digits, optionally a point and more digits) is read without
// building a temporary byte array; anything else takes the general reading. Both round correctly,
// so the value is the same either way.
double priceValue(const QString& text)
{
    const qsizetype n = text.size();
    char buffer[32];
    if (n == 0 || n >= qsizetype(sizeof buffer))
        return textDoubleValue(text);
    const QChar* c = text.constData();
    qsizetype digits = 0, points = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= u'0' && u <= u'9')
            ++digits;
        else if (u == u'.' && i > 0 && i + 1 < n)
            ++points;
        else
            return textDoubleValue(text);
        buffer[i] = char(u);
    }
    if (points > 1 || digits == 0)
        return textDoubleValue(text);
    double v = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + n, v);
    if (error != std::errc() || end != buffer + n)
        return textDoubleValue(text);
    return v;
}

Key keyOf(const FiveLevModel& l)
{
    return {float(priceValue(l.price)), textLongLongValue(l.aggregateQuantity), &l.mpId};
}

bool before(const Key& a, const Key& b, bool bid)
{
    if (a.price != b.price)
        return bid ? a.price > b.price : a.price < b.price;
    if (a.quantity != b.quantity)
        return a.quantity > b.quantity;
    return a.mpId->compare(*b.mpId) <= 0;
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
    // The merge works on references with their keys read once; the levels are copied at the end.
    struct Ref {
        Key key;
        const FiveLevModel* level;
    };
    const auto sortedRefs = [bidSide](const std::vector<Ref>& refs) {
        for (size_t i = 1; i < refs.size(); ++i)
            if (before(refs[i].key, refs[i - 1].key, bidSide) && !before(refs[i - 1].key, refs[i].key, bidSide))
                return false;
        return true;
    };
    std::vector<Ref> r;
    bool rSorted = true;
    for (const auto& [topic, list] : lists) {
        (void)topic;
        std::vector<Ref> l;
        l.reserve(size_t(list.size()));
        for (const FiveLevModel& level : list)
            l.push_back({keyOf(level), &level});
        if (r.empty()) {
            r = std::move(l);
            rSorted = sortedRefs(r);
            continue;
        }
        std::vector<Ref> out;
        out.reserve(r.size() + l.size());
        if (rSorted && sortedRefs(l)) {
            // Both best first: inserting level by level from the start is a two-way merge.
            size_t i = 0, j = 0;
            while (i < l.size() || j < r.size()) {
                if (j >= r.size() || (i < l.size() && before(l[i].key, r[j].key, bidSide)))
                    out.push_back(l[i++]);
                else
                    out.push_back(r[j++]);
            }
        } else {
            // A list out of order: each level goes before the first level it beats, as it comes.
            out = r;
            for (const Ref& level : l) {
                size_t at = 0;
                while (at < out.size() && !before(level.key, out[at].key, bidSide))
                    ++at;
                out.insert(out.begin() + qsizetype(at), level);
            }
            rSorted = sortedRefs(out);
        }
        r = std::move(out);
    }
    QList<FiveLevModel> result;
    result.reserve(qsizetype(r.size()));
    for (const Ref& ref : r)
        result.append(*ref.level);
    return result;
}

void uncrossDepthLists(DepthSideLists& bids, const DepthSideStamps& bidStamps, DepthSideLists& asks,
                       const DepthSideStamps& askStamps)
{
    struct Best {
        quint64 stamp;
        float price;
    };
    // The best price of every list as it came (a list may come out of order).
    const auto bests = [](const DepthSideLists& lists, const DepthSideStamps& stamps, bool bidSide) {
        std::vector<Best> out;
        for (const auto& [topic, list] : lists) {
            if (list.isEmpty())
                continue;
            float best = float(priceValue(list.first().price));
            for (const FiveLevModel& l : list) {
                const float p = float(priceValue(l.price));
                best = bidSide ? std::max(best, p) : std::min(best, p);
            }
            const auto at = stamps.find(topic);
            out.push_back({at == stamps.end() ? 0 : at->second, best});
        }
        return out;
    };
    const std::vector<Best> bidBests = bests(bids, bidStamps, true), askBests = bests(asks, askStamps, false);
    const auto leaveOut = [](DepthSideLists& lists, const DepthSideStamps& stamps, const std::vector<Best>& other,
                             bool bidSide) {
        for (auto& [topic, list] : lists) {
            const auto at = stamps.find(topic);
            const quint64 stamp = at == stamps.end() ? 0 : at->second;
            bool reached = false;
            float edge = 0; // the lowest later ask (for bids), the highest later bid (for asks)
            for (const Best& b : other)
                if (b.stamp > stamp) {
                    edge = !reached ? b.price : bidSide ? std::min(edge, b.price) : std::max(edge, b.price);
                    reached = true;
                }
            if (!reached)
                continue;
            list.removeIf([&](const FiveLevModel& l) {
                const float p = float(priceValue(l.price));
                return bidSide ? p >= edge : p <= edge;
            });
        }
    };
    leaveOut(bids, bidStamps, askBests, true);
    leaveOut(asks, askStamps, bidBests, false);
}

} // namespace qv
