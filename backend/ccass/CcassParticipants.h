#pragma once

#include <QList>
#include <QString>

class AllBrokerCodeNameListResponse;

namespace backend::ccass {

// A CCASS participant of the simulated market: its code ("C00019", "B01021"), full and short
// names in simplified Chinese, traditional Chinese and English, and its kind.
struct Participant {
    enum Kind { Custodian = 1, Broker = 2, OtherIntermediary = 3 };
    QString code;
    QString name, hkName, enName;
    QString shortName, shortHkName, shortEnName;
    Kind kind = Broker;
};

// The fixed directory, in the order the directory request (10075) lists it: about fifty invented
// firms; the brokers of the reference data among them under their seat codes ("B0" + seat). The
// holdings page's default participant "C00019" comes first.
const QList<Participant>& participants();
// How many participants() lists (fixed: the records are made for this many).
inline constexpr int kParticipantCount = 50;
// The index of a code in participants(), or -1.
int participantIndex(const QString& code);
// The answer to 10075.
void fillDirectory(AllBrokerCodeNameListResponse* answer);

} // namespace backend::ccass
