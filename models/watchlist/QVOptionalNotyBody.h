#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>

class QVOptionalGroupOperateModel;
using QVOptionalGroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
Q_DECLARE_METATYPE(QVOptionalGroupPtr)

// The body of "kQVOptionalUpdateStateNotification" (default centre): the kind of watchlist
// change and its details. Kinds: 5 add-group result, 6 group deleted, 7 group renamed. Posted as
// the notification's user info: "opType" (int) and "obj" (a map).
namespace QVOptionalNotyBody {

inline const QString kNotificationName = QStringLiteral("kQVOptionalUpdateStateNotification");
inline const QString kOpTypeKey = QStringLiteral("opType");
inline const QString kObjKey = QStringLiteral("obj");
// Keys of the add-group result.
inline const QString kReponsCodeKey = QStringLiteral("kReponsCodeKey");
inline const QString kReponsMsgKey = QStringLiteral("kReponsMsgKey");
inline const QString kGroupKey = QStringLiteral("kGroupKey");

constexpr int kAddGroupResult = 5;
constexpr int kGroupDeleted = 6;
constexpr int kGroupRenamed = 7;

inline QVariantMap userInfo(int opType, const QVariantMap& obj = {})
{
    return {{kOpTypeKey, opType}, {kObjKey, obj}};
}

} // namespace QVOptionalNotyBody
