/*
 * Asks for the customer's trade flags and copies what is known into the session. A login resets
 * the flags, publishes them as not granted and sends one request; the answer or the guard timer
 * then ends that request through finishQuery, which runs the callers parked by whenKnown. A
 * generation counter shared by ask, answered and finishQuery decides whether an answer still
 * counts, so only the latest open request can change a flag.
 */
#include "app/mainwindow/QVTradeFlags.h"

#include "core/base/QVLogging.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"

#include <QPointer>

namespace {

// Indexed by the Flag enum, so both orders must match. The same strings serve as request names and
// as keys of the answer.
const char* const kNames[QVTradeFlags::FlagCount] = {"bcan", "tradePwdSet", "derivativeExperience",
                                                     "virCurrencyQuestion"};

QString answerText(const QVariant& v)
{
    // QVariant would turn a bool into "true" or "false", which the comparisons with "1" and "0" in
    // answered would misread.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

} // namespace

QVTradeFlags::QVTradeFlags(QVUserMemberQueries& queries, UserModel& user, QObject* parent)
    : QObject(parent), m_queries(&queries), m_user(user)
{
    m_guard.setSingleShot(true);
    // 5.0 s gives 6000 ms, one second more than the time-out handed to the query, so the query can
    // report its own failure first.
    m_guard.setInterval(int(kTimeoutSeconds * 1000) + 1000);
    connect(&m_guard, &QTimer::timeout, this, [this] {
        qCInfo(lcApp) << "trade flags: no answer; unknown flags stay unknown";
        finishQuery();
    });
}

QString QVTradeFlags::askedNames()
{
    QString names = QStringLiteral("bcan|derivativeExperience|virCurrencyQuestion");
    if (!QVPreferenceManager::getPreferenceValueByKey(kPerReSetDealPwdKey).toBool())
        names += QStringLiteral("|tradePwdSet");
    return names;
}

void QVTradeFlags::queryDealRelePowerWithValues()
{
    m_flags = {};
    // Confirmed once, the trade password counts as set and is not asked for again.
    if (QVPreferenceManager::getPreferenceValueByKey(kPerReSetDealPwdKey).toBool())
        m_flags[TradePwdSet] = true;
    // Published before asking, so the previous login's grants are gone from the session while the
    // query runs.
    applyToSession();
    ask(askedNames());
}

void QVTradeFlags::ask(const QString& names)
{
    if (!m_queries)
        return;
    // Makes the answer to any earlier request stale; start() below likewise restarts a guard that
    // is already running.
    const quint64 generation = ++m_generation;
    m_inFlight = true;
    m_guard.start();
    QPointer<QVTradeFlags> self(this);
    m_queries->queryDealRelePowerWithValues(names, kTimeoutSeconds, [self, generation](const QVariant& data) {
        if (self)
            self->answered(generation, data);
    });
}

void QVTradeFlags::answered(quint64 generation, const QVariant& data)
{
    if (generation != m_generation)
        return;
    const QVariantMap answer = data.toMap();
    for (int f = 0; f < FlagCount; ++f) {
        const QString name = QString::fromLatin1(kNames[f]);
        // An omitted name keeps its present state, so a partial second answer does not erase flags
        // learned earlier.
        if (!answer.contains(name))
            continue;
        const QString value = answerText(answer.value(name));
        // Consent needs exactly "1", the other flags anything but "0": a value of "2" leaves bcan
        // false but sets the others.
        if (f == Bcan) {
            m_flags[f] = value == u"1";
            if (value != u"1")
                emit bcanConsentNeeded();
        } else {
            m_flags[f] = value != u"0";
        }
        // Stricter than the flag itself: only "1" is remembered across logins.
        if (f == TradePwdSet && value == u"1")
            QVPreferenceManager::setPreferenceValue(true, kPerReSetDealPwdKey);
    }
    applyToSession();
    finishQuery();
}

void QVTradeFlags::finishQuery()
{
    m_guard.stop();
    m_inFlight = false;
    ++m_generation; // a late answer after the guard changes nothing
    // Swapped out first, because a waiter may call whenKnown again and append to m_waiters during
    // the loop.
    std::vector<std::function<void()>> waiters;
    waiters.swap(m_waiters);
    for (auto& w : waiters)
        w();
}

void QVTradeFlags::applyToSession()
{
    // Unknown counts as not granted.
    m_user.setHasSetDealPwd(m_flags[TradePwdSet].value_or(false));
    m_user.setHasEvaluation(m_flags[DerivativeExperience].value_or(false));
    m_user.setHasIDealMoney(m_flags[VirCurrencyQuestion].value_or(false));
}

void QVTradeFlags::whenKnown(std::function<void()> done)
{
    QStringList unknown;
    for (int f = 0; f < FlagCount; ++f)
        if (!m_flags[f])
            unknown << QString::fromLatin1(kNames[f]);
    // With everything known, done runs at once, before whenKnown returns.
    if (unknown.isEmpty()) {
        if (done)
            done();
        return;
    }
    if (done)
        m_waiters.push_back(std::move(done));
    // A running request is joined, not repeated. Otherwise only the gaps are asked for, for
    // example "bcan|tradePwdSet".
    if (!m_inFlight)
        ask(unknown.join(u'|'));
}
