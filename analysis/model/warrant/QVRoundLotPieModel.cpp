/*
 * Keeps the percentage texts of a ring chart and works out from them whether it can be drawn,
 * where its slices lie and which slice a point hits. The list starts empty and offer accepts only
 * a list of the current length, so real data is taken only after a reload with the placeholder on
 * has put three entries in place. Slices are computed afresh from the texts on each call, so hit
 * tests follow the current list.
 */
#include "analysis/model/warrant/QVRoundLotPieModel.h"

#include "models/chart/KLineCommon.h"

#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace {

// The number a percentage text starts with ("33.3%" reads 33.3); no number reads 0.
double leadingNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace

QVRoundLotPieModel::QVRoundLotPieModel()
    : m_colours{QStringLiteral("#6B75E8"), QStringLiteral("#60B4F9"), QStringLiteral("#FAB843")}
{
}

bool QVRoundLotPieModel::offer(const QStringList& percents)
{
    if (percents.isEmpty() || percents.size() != m_percents.size())
        return false;
    m_percents = percents;
    return true;
}

bool QVRoundLotPieModel::reload(const QStringList& percents)
{
    // The offer comes first, so while the placeholder is on it overwrites even a list that was
    // just accepted.
    offer(percents);
    if (m_dataNil) {
        m_percents = {QStringLiteral("33.3"), QStringLiteral("33.3"), QStringLiteral("33.4")};
        return true;
    }
    return canDraw();
}

bool QVRoundLotPieModel::canDraw() const
{
    if (m_percents.isEmpty() || m_percents.size() > m_colours.size())
        return false;
    // Sum in hundredths so that 33.3 + 33.3 + 33.4 is exactly 100.
    long long hundredths = 0;
    for (const QString& p : m_percents) {
        const double v = leadingNumber(p);
        if (v < 0)
            return false;
        hundredths += std::llround(v * 100.0);
    }
    // Whole-number division drops the last two digits: sums from 100.00 to 100.99 pass, 99.99 does
    // not.
    return hundredths / 100 == 100;
}

QList<QVRoundLotPieModel::Slice> QVRoundLotPieModel::slices() const
{
    QList<Slice> out;
    double a = 0;
    for (int i = 0; i < m_percents.size() && i < m_colours.size(); ++i) {
        const double p = leadingNumber(m_percents[i]);
        // A zero share gets no slice, but index keeps the list position: "25", "0", "75" give
        // slice 0 up to a quarter turn and slice 2 for the rest.
        if (p == 0)
            continue;
        const double s = p / 100.0 * 2 * std::numbers::pi;
        out.append({i, a, a + s, m_colours[i]});
        a += s;
    }
    return out;
}

int QVRoundLotPieModel::wedgeAt(QPointF p) const
{
    double ang = std::atan2(p.y(), p.x());
    // atan2 gives -pi to pi while slices run from 0 to 2 pi, so a point straight below the centre
    // moves from -pi/2 to 3 pi/2.
    if (ang < 0)
        ang += 2 * std::numbers::pi;
    for (const Slice& s : slices())
        if (ang >= s.start && ang < s.end)
            return s.index;
    return -1;
}

int QVRoundLotPieModel::hoverIndex(QPointF p) const
{
    const double d = std::hypot(p.x(), p.y());
    // The ring covers distances above 30 (70 - 40) up to and including 70.
    if (d <= kRadius - kHole || d > kRadius)
        return -1;
    return wedgeAt(p);
}

int QVRoundLotPieModel::clickIndex(QPointF p) const
{
    // Unlike the hover test, a click in the hole counts; only points beyond the outer radius give
    // -1.
    if (std::hypot(p.x(), p.y()) > kRadius)
        return -1;
    return wedgeAt(p);
}

QString QVRoundLotPieModel::centreValue(const QString& text)
{
    QString s = KLineCommon::fourSignificantFigures(leadingNumber(text));
    if (!s.endsWith(QLatin1Char('%')))
        s += QLatin1Char('%');
    return s;
}
