#pragma once

#include <QString>

// Which one-time risk acknowledgement a ticket action waits for, what to ask the server, what
// to show and what to do with each answer, without widgets. Every query and acknowledgement is
// sent on the channel of its kind (the kind travels with the request), and an answer is acted on
// only when it belongs to the kind the ticket waits for now: a late answer of another kind is
// dropped instead of being read as this kind's.
class QVRiskDisclosureRouter {
public:
    enum Kind {
        None = -1,
        CondOrder = 0,    // the condition-order entrance
        GreyMarket = 1,   // the grey-market limit order type
        Attached = 2,     // the attached take-profit/stop-loss check box
        OtcFirst = 3,     // the first order on a US OTC security
        UsOption = 4,     // loading a US option
        HkMarket = 5,     // the Hong Kong market order type
    };

    // The request of a kind.
    enum class Channel {
        CondState,     // request 129 (acknowledged with 128)
        Disclosure,    // request 133 with type (acknowledged with 134)
        Keypoint,      // "/keypoint/query" with types (acknowledged with "/keypoint/save")
    };
    struct Query {
        Channel channel = Channel::CondState;
        QString type; // "1" grey market, "3" option agreement; keypoint "1" OTC, "5" HK market
    };
    static Query queryOf(Kind kind);
    // The acknowledgement the sheet's confirm sends; false for kinds without one (4).
    static bool ackOf(Kind kind, Query* ack);

    enum class Action {
        Nothing,
        Perform,            // the waiting action runs (kind-specific)
        ShowSheet,          // the disclosure sheet (content below)
        ShowOptionAgreement,
        ResetTypeMenu,      // the order-type menu back on its first item
        OtcFlagOn,          // the next order click shows the OTC disclosure
        OtcFlagOff,         // the OTC disclosure is acknowledged (the order is not waiting)
    };
    struct Sheet {
        QString cmsPage;   // CMS position of the page; empty: text mode
        bool textFile = false; // the grey-market disclosure text of the interface language
        bool needPassword = true;
    };

    Kind current() const { return m_current; }
    // Starts a kind: it becomes the one waited for; returns its query.
    Query start(Kind kind);

    // A status answer of kind k with the flag its query delivers (129 and 133: signed;
    // "/keypoint/query": not yet acknowledged).
    Action onStatus(Kind k, bool flag);
    // An acknowledgement answer of kind k.
    Action onAcknowledged(Kind k, bool success);
    // The sheet's cancel button.
    // The sheet declined: what to do. A status answer to a question asked before the decline is
    // then ignored until the next start.
    Action onSheetCancelled();
    // What the sheet shows for the current kind.
    Sheet sheet() const { return sheetOf(m_current); }
    static Sheet sheetOf(Kind kind);

    // The grey-market disclosure file of an interface language (0 simplified, 2 English, other
    // traditional).
    static QString greyMarketFile(int localizedType);

private:
    Kind m_current = None;
    bool m_declined = false;
};
