#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// What the template gallery reads from the member's template service, without widgets.

// The signed thumbnail address of a stored image path: the business member "path", the common
// members with a time stamp, signed with the channel key (see the .cpp), on the main REST host.
QString panelThumbnailUrl(const QString& imgPath, qint64 timestampMs);

// One template of the list answer, as the gallery loads it.
struct LoadedPanelTemplate {
    QJsonObject model;  // its card entry, ticket styles lowered
    QString imgPath;    // empty: no picture
};
// Reads a list answer: the templates in answer order and whether reading went to the end (a
// malformed record stops it, keeping those before).
QList<LoadedPanelTemplate> loadPanelTemplates(const QStringList& records, bool* complete = nullptr);

} // namespace qv
