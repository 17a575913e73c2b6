#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace backend {

struct SimAccount {
    QString memberId;     // member number
    QString loginName;    // login (phone or e-mail)
    QString customerNo;   // securities customer number
    QString displayName;
    QHash<QString, double> cash; // currency -> cash balance
};

// The simulated member and trading accounts.
class AccountStore : public QObject {
    Q_OBJECT
public:
    explicit AccountStore(QObject* parent = nullptr);

    bool load(const QString& file, QString* error);

    const QList<SimAccount>& accounts() const { return m_accounts; }
    SimAccount* findByMember(const QString& memberId);
    SimAccount* findByLogin(const QString& loginName);

private:
    QList<SimAccount> m_accounts;
};

} // namespace backend
