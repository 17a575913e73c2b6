#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace backend {

class BackendServer;

// The indicator parameter records of each member, for preference types 96 (main-chart
// indicators) and 97 (sub-chart indicators); any other type is refused. A record is kept as it
// was sent, as compact JSON text under its network key ("MA", "TR" ...).
//   "/memberpref/setGraphIndex"      {"prefType", "indexType": key, "prefValue": record}
//   "/memberpref/setGraphIndexBatch" {"prefType", "prefValues": {key: record, ...}}
//   "/memberpref/queryGraphIndex"    {"prefType", "indexType": "MA,BOLL,..."}: for several keys
//       (or none) "data" = {key: record text} of the stored ones (an empty object when none is);
//       for one key "data" = its record text, or "" when it was never stored.
class GraphIndexPrefs : public QObject {
    Q_OBJECT
public:
    GraphIndexPrefs(BackendServer& server, QObject* parent);

private:
    using Records = QHash<QString, QString>; // network key -> record text
    BackendServer& m_server;
    QHash<QString, QHash<int, Records>> m_records; // member -> preference type -> records
};

} // namespace backend
