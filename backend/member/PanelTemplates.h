#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace backend {

class BackendServer;

// The member's custom panel templates on the platform connection: save (request 120), list
// (121), delete (122) and rename (127), kept per account in memory, so that every session of an
// account sees the same templates. A saved template keeps its page dictionary and its JPEG
// picture; the list answers each as {"model", "imgPath", "customPanelType"}, and the picture is
// served at GET "/memberPrivateImg/queryImage" to a query signed with the channel key whose
// session belongs to the template's account.
class PanelTemplates : public QObject {
    Q_OBJECT
public:
    PanelTemplates(BackendServer& server, QObject* parent);

    static constexpr int kPanelAttributeType = 1;
    static inline const QString kImagePath = QStringLiteral("/memberPrivateImg/queryImage");
    // Largest picture kept (decoded bytes).
    static constexpr qsizetype kMaxImageBytes = 2 * 1024 * 1024;

    struct Entry {
        QString key;
        QJsonObject model;
        QByteArray jpeg;
        QString imgPath; // empty: no picture
    };

private:
    QList<Entry>& entries(const QString& sid, int attributeType);
    QString ownerOfImage(const QString& imgPath, const Entry** entry) const;

    BackendServer& m_server;
    QHash<QString, QHash<int, QList<Entry>>> m_store; // by account
    int m_imageSerial = 0;
};

} // namespace backend
