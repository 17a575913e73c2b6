#pragma once

#include "backend/warrants/WarrantTerms.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class HqWarrantDataVO;
class HqPickerConditionVo;

namespace backend {

class BackendServer;
struct LiveQuote;

namespace warrants {

// The Hong Kong warrant and CBBC market behind every warrant answer: the terms of each
// derivative (fixed from the universe) and its live figures from its own quote and its
// underlying's. A CBBC whose underlying touches its call price is called: from then on it shows
// the status "5" and the price it had when called, and a screen for normal status leaves it out.
//
// Requests served here: 10056 (warrant screening by condition, sorted by any column of the
// records, paged by offset and limit), 10067 (call/put and bull/bear shares of an underlying)
// and 145 (a member's screening plan saved over the platform connection into the plan store of
// the cloud-sync paths). The records of 71 are made by fillRecord.
class WarrantMarket : public QObject {
public:
    explicit WarrantMarket(BackendServer& server);
    static WarrantMarket* of(BackendServer& server);
    // The market of the running back end (the last one made and still alive), for answers
    // that are made without the server at hand (the basic quote's terms).
    static WarrantMarket* current();
    ~WarrantMarket() override;

    struct Row {
        const SimSecurity* security = nullptr;
        const SimSecurity* underlying = nullptr;
        Terms terms;
        Figures figures;
        double last = 0, preClose = 0, high = 0, low = 0, underNow = 0;
        double bid = 0, ask = 0;
        qint64 bidVol = 0, askVol = 0, volume = 0;
        double turnover = 0;
        double speed = 0; // 涨速, as the quote and the lists give it (none once called)
        QString status;
        QDate today;
        QDate listed; // the listing day (warrants::listingDay): it stays put as days roll
        bool todayListed = false;
    };

    // The live row of a derivative; none for another security or an unknown code.
    std::optional<Row> row(const QString& code);
    // Every derivative of an underlying (all of them for an empty code), in code order.
    QList<Row> rowsOf(const QString& underlying);
    // The 43 fields of the warrant records (70, 71, 10066), the name in the request's language.
    static void fillRecord(HqWarrantDataVO* vo, const Row& row, const QString& lang);

    // 10056: the codes matching every condition, sorted by a record field ("highAndLowLimited"
    // when the field is unknown), "ASC" ascending, ties by code; `total` before paging.
    QStringList screen(const QString& underlying, const QList<HqPickerConditionVo>& conditions, const QString& orderBy,
                       const QString& order, int offset, int limit, int* total);
    // Whether a CBBC has been called (its underlying touched its call price today or earlier):
    // it trades no more.
    bool isCalled(const QString& code) const;
    // Notes the CBBC whose underlying has reached its call price since the last look.
    void noteCalls();
    // Whether a row passes one condition of the screener.
    static bool passes(const Row& row, const HqPickerConditionVo& condition);

private:
    void registerHandlers();
    void registerControl();
    const Terms& termsFor(const SimSecurity& s, const SimSecurity& under);

    BackendServer& m_server;
    QHash<QString, Terms> m_terms;
    QHash<QString, double> m_calledAt; // code -> price when called
    QList<const SimSecurity*> m_cbbcs;
    bool m_cbbcsListed = false;
    QHash<QString, QDate> m_expiryOverrides;
};

// Installs the warrant market and its requests.
void installWarrantMarket(BackendServer& server);

} // namespace warrants
} // namespace backend
