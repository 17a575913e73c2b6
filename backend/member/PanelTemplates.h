#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace backend {

class SocketService;

// The member's customised-data store for panel templates on the platform connection: save
// (request 120), list (121), delete (122) and rename (127), kept per account (session id) in
// memory. Attribute type 1 holds the custom panels; each stored entry is the JSON text
// {"panelId", "imageBase64", "panelData"}.
class PanelTemplates : public QObject {
    Q_OBJECT
public:
    PanelTemplates(SocketService& sockets, QObject* parent);

    struct Entry {
        QString key;
        QString image;
        QString data;
    };
    static constexpr int kPanelAttributeType = 1;

private:
    QList<Entry>& entries(const QString& sid, int attributeType) { return m_store[sid][attributeType]; }
    QHash<QString, QHash<int, QList<Entry>>> m_store;
};

} // namespace backend
