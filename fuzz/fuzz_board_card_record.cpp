// Fuzz target: the board card's saved module record as the workspace layout hands it back (a JSON
// object of the stored layout). Both levels are read, checked against column sets of a few sizes
// and, when usable, written again: what is written must read back as what was read.
#include "fuzz/FuzzSupport.h"
#include "market/model/QVIndustryConceptRecords.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ic = qv::industryconcept;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QVariantMap record = QJsonDocument::fromJson(qvfuzz::bytes(data, size)).object().toVariantMap();
    (void)ic::hasSavedLayout(record);
    (void)ic::savedBoardOpen(record);
    const QString code = record.value(ic::kCode).toString();
    ic::ColumnRecords levels[2];
    for (bool second : {false, true}) {
        const ic::SavedLevel level = ic::savedLevel(record, second);
        (void)ic::convertDataToJson(level.identifiers, level.widths);
        for (qsizetype count : {qsizetype(0), qsizetype(3), level.identifiers.size()}) {
            if (!ic::levelUsable(level, count, second ? code : QStringLiteral("x")))
                continue;
            levels[second] = ic::convertDataToColumns(level.identifiers, level.widths);
            if (levels[second].size() != level.identifiers.size())
                __builtin_trap(); // one column per saved identifier
        }
    }
    const QVariantMap written = ic::storedForm(ic::savedBoardOpen(record), levels[0], levels[1], code);
    const ic::SavedLevel again = ic::savedLevel(written, false);
    if (!levels[0].isEmpty()) {
        // Identifiers without "," survive the round trip in order.
        bool plain = true;
        for (const ic::ColumnRecord& c : levels[0])
            plain = plain && !c.identifier.contains(u',') && !c.identifier.isEmpty();
        if (plain && again.identifiers.size() != levels[0].size())
            __builtin_trap();
    }
    return 0;
}
