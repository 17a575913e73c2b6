#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QVStockModel;

// One row of the Hong Kong / Shanghai / Shenzhen marquee list: a fixed index or index future,
// ticked when the marquee shows it.
struct QVKHSSettingModel {
    QString name;
    QString code;
    QString dataType;
    bool select = false;

    static QVKHSSettingModel modelWithName(const QString& name, const QString& code, const QString& dataType, bool isSel)
    {
        return QVKHSSettingModel{name, code, dataType, isSel};
    }
    static QVKHSSettingModel modelWithName(const QString& name, const QString& code, bool isSel)
    {
        return QVKHSSettingModel{name, code, QString(), isSel};
    }
    static QVKHSSettingModel modelWithCode(const QString& code, bool isSel)
    {
        return QVKHSSettingModel{QString(), code, QString(), isSel};
    }
    bool operator==(const QVKHSSettingModel&) const = default;
};

// The two lists of the index marquees (status bar and list window) and their stored forms. The
// Hong Kong / A-share list is the user's order and ticks of twelve fixed rows, kept per account
// under "QVMarqueeKHSKey" as [{"code", "select"}] (names and data types always come from the
// fixed table); the US list is fixed. The marquee's show type lives under "PMDCarouselMenuKey".
// Main thread only.
namespace QVMarqueeLists {

inline const QString kMarqueeKHSKey = QStringLiteral("QVMarqueeKHSKey");
inline const QString kCarouselMenuKey = QStringLiteral("PMDCarouselMenuKey");
// Posted when a marquee's show type was chosen; the object is the marquee that chose it.
inline const QString kMarqueeTypeChangedNotification = QStringLiteral("QVMarqueeTypeChangedNoty");
// Posted after every change in the settings window; user info "object": the ticked rows
// (QVariantList of QVariantMap {"code", "name", "dataType", "select"}) in display order.
inline const QString kSettingChangedNotification = QStringLiteral("QVKHSSettingWcDataSourceChangedNoty");

enum ShowType { ShowKHS = 1, ShowUS = 2, ShowByTime = 3, ShowCarousel = 4, ShowSettings = 5 };

// The fixed table, names localised now: twelve maps {"code", "name", "dataType", "select"}.
QVariantList getDefaultInfoArr();
// Code -> default map.
QVariantMap getDefaultMap();
// The user's list, every row in display order with its tick (unticked rows included).
QList<QVKHSSettingModel> getSelModels();
// The same from a stored value (what getSelModels reads from the preference store).
QList<QVKHSSettingModel> selModelsFromStored(const QVariant& stored);
// The stored form of rows: [{"code", "select"}] in order.
QVariantList storedForm(const QList<QVKHSSettingModel>& rows);
// Stores rows under "QVMarqueeKHSKey" for the current account.
void storeRows(const QList<QVKHSSettingModel>& rows);
// The ticked rows as the settings notification's object.
QVariantList selectedRowsObject(const QList<QVKHSSettingModel>& rows);
QList<QVKHSSettingModel> rowsFromObject(const QVariant& object);

// The US list: the data centre's models of "DJI", "IXIC", "SPX" (data type "20001"), named from
// the table when they carry no name.
QList<std::shared_ptr<QVStockModel>> getUSModels();

// The stored show type, 1 when nothing is stored or the value is no number.
int showType();
void setShowType(int type);
// The show type a marquee chose: stored, and announced to the other marquees (the sender is the
// marquee that chose it) when it differs from the one before. True when it changed.
bool chooseShowType(int type, int previous, QObject* sender);

} // namespace QVMarqueeLists
