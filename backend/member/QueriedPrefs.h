#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace backend {

class BackendServer;

// Member preferences that are read back one at a time with "/memberpref/queryPref" (the hot-key
// table, preference 102). Every "/memberpref/setPref" passes here first: the value is kept per
// member as the text it is read back as (a nested JSON value as its compact JSON text), then the
// request goes on to the handler that was there before. "/memberpref/queryPref" {"prefType"}
// answers "data" = that text, or an empty text when the member never set the preference.
class QueriedPrefs : public QObject {
    Q_OBJECT
public:
    QueriedPrefs(BackendServer& server, QObject* parent);

private:
    BackendServer& m_server;
    QHash<QString, QHash<int, QString>> m_values; // member -> preference type -> text
};

} // namespace backend
