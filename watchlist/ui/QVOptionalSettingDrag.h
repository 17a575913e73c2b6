#pragma once

#include "data/security/QVStockItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QMimeData;

// What a drag inside the settings window carries: which list it came from ("kGroupsableView" or
// "kStocksTableView"), the dragged rows, and for a security its code, name and data type. It
// travels as JSON under a MIME type of this program only, and the lists take it only from each
// other, so nothing dragged in from outside is read.
namespace qv::optionaldrag {

inline const QString kMimeType = QStringLiteral("application/x-qv-kStocksTableViewDraggedTypes");
inline const QString kGroupsType = QStringLiteral("kGroupsableView");
inline const QString kStocksType = QStringLiteral("kStocksTableView");

struct Payload {
    QString type;
    QList<int> indexes;
    std::optional<QVStockItem> stock;
};

QByteArray encode(const Payload& payload);
// Nothing for data that is not a payload object; a payload without "type" keeps an empty type.
std::optional<Payload> decode(const QByteArray& data);
std::optional<Payload> fromMime(const QMimeData* mime);
QMimeData* toMime(const Payload& payload);

} // namespace qv::optionaldrag
