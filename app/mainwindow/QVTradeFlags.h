#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QVUserMemberQueries;
class UserModel;

// The customer's trade flags asked for after each member login: investor-identification consent
// ("bcan"), derivative experience, virtual-currency questionnaire and, until it was once
// confirmed, whether a trade password is set. A flag the answer did not give (a failed or refused
// query, the 5-second time-out, an omitted name) stays unknown and is never counted as granted:
// the session holds it as not granted, and whenKnown() asks again before a caller relies on it.
class QVTradeFlags : public QObject {
    Q_OBJECT
public:
    enum Flag { Bcan = 0, TradePwdSet, DerivativeExperience, VirCurrencyQuestion, FlagCount };
    static inline const QString kPerReSetDealPwdKey = QStringLiteral("QVPerReSetDealPwdKey");
    static constexpr double kTimeoutSeconds = 5.0;

    QVTradeFlags(QVUserMemberQueries& queries, UserModel& user, QObject* parent = nullptr);

    // The names to ask for: "bcan|derivativeExperience|virCurrencyQuestion", then "|tradePwdSet"
    // unless "QVPerReSetDealPwdKey" is YES.
    static QString askedNames();
    // Forgets every answer and asks for all flags (once per login).
    void queryDealRelePowerWithValues();
    // Runs done once every flag is known, asking again first for those still unknown; done runs
    // also when that second query does not answer (the flags then stay unknown).
    void whenKnown(std::function<void()> done);

    std::optional<bool> flag(Flag f) const { return m_flags[f]; }
    bool isQuerying() const { return m_inFlight; }
    // How long an unanswered query is waited for before its waiters run (tests shorten it).
    void setGuardIntervalMs(int ms) { m_guard.setInterval(ms); }

signals:
    // "bcan" was answered and is not "1": the investor-identification consent flow is due.
    void bcanConsentNeeded();

private:
    void ask(const QString& names);
    void answered(quint64 generation, const QVariant& data);
    void finishQuery();
    void applyToSession();

    QPointer<QVUserMemberQueries> m_queries;
    UserModel& m_user;
    std::array<std::optional<bool>, FlagCount> m_flags;
    std::vector<std::function<void()>> m_waiters;
    QTimer m_guard;
    quint64 m_generation = 0;
    bool m_inFlight = false;
};
