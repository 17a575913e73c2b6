#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace backend {

// The invented firms of the simulated market (reference.json beside the securities): exchange
// participants (broker seats) and those dealing on the grey market, warrant issuers and IPO
// sponsors. None is a real firm, so the simulated data cannot pass for a real firm's.
class ReferenceData {
public:
    struct Firm {
        QString code; // seat code of a broker (empty for sponsors)
        QString nameCn;
        QString nameTw;
        QString nameEn;
        QString cnSpell;
        QString cnSpellAbbr;
        // Brokers: every four-digit seat (broker number) the broker trades under, its main seat
        // (the broker code) first; whether it is the house broker (the terminal's own firm).
        QStringList seats;
        bool house = false;
        // The name in a request's language ("en..." English, "...hk"/"...tw" traditional).
        QString nameIn(const QString& lang) const;
    };
    struct Issuer {
        QString code;
        QString shortCn;
        QString shortTw;
        QString fullCn;
        QString fullTw;
        QString nameEn;
    };

    // One seat of a broker: its four-digit number and the broker that owns it.
    struct Seat {
        QString code;
        Firm broker;
    };

    // False with a reason when the file is missing or malformed (a seat that is not four digits
    // or belongs to two brokers included).
    bool load(const QString& file, QString* error);

    const QList<Firm>& brokers() const { return m_brokers; }
    QList<Firm> greyMarketBrokers() const;
    // Every seat of the brokers / of the grey-market brokers, by seat number.
    QList<Seat> seats() const;
    QList<Seat> greyMarketSeats() const;
    // The house broker (nullptr when the file names none).
    const Firm* houseBroker() const;
    const QList<Issuer>& warrantIssuers() const { return m_issuers; }
    const QList<Firm>& ipoSponsors() const { return m_sponsors; }

private:
    QList<Firm> m_brokers;
    QStringList m_greyMarketBrokers;
    QList<Issuer> m_issuers;
    QList<Firm> m_sponsors;
};

} // namespace backend
