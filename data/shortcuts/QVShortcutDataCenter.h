#pragma once

#include "data/session/QVSessionHelper.h"
#include "data/shortcuts/QVHotKeyEventDelegate.h"
#include "data/shortcuts/QVShortCut.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

using QVShortCutRef = std::shared_ptr<QVShortCut>;

// The hot-key table of the logged-in account: the built-in default table of 41 entries in three
// groups, the merge of the account's stored table over it, local storage under
// "kHotKeyPreferenceKey" of the per-account preference store, synchronisation with member
// preference 102, and the registration of the table as hot keys with the dispatch of a press to
// the main window.
//
// One instance per login, made by the user session (UserModel::shortcutDC) and dropped at
// logout. The entry objects are shared: the group lists, the KeyId map, the shortcuts page and
// its recorders all hold the same objects, so an entry changed in place is seen everywhere.
// Main thread only.
class QVShortcutDataCenter : public QObject, public QVSessionHelper {
    Q_OBJECT
public:
    static inline const QString kHotKeyPreferenceKey = QStringLiteral("kHotKeyPreferenceKey");
    static inline const QString kGeneral = QStringLiteral("General");
    static inline const QString kMarket = QStringLiteral("Market");
    static inline const QString kTrade = QStringLiteral("Trade");
    static inline const QString kSetPrefPath = QStringLiteral("/memberpref/setPref");
    static inline const QString kQueryPrefPath = QStringLiteral("/memberpref/queryPref");
    static inline const QString kPrefType = QStringLiteral("102");

    // The three entries that answer at any time, also with another program active.
    static inline const QString kOpenMini = QStringLiteral("KeyId_OpenMini");
    static inline const QString kOpenList = QStringLiteral("KeyId_OpenList "); // the blank belongs to it
    static inline const QString kQucikTrade = QStringLiteral("KeyId_QucikTrade");

    using Completion = std::function<void(bool ok)>;

    explicit QVShortcutDataCenter(QObject* parent = nullptr);
    ~QVShortcutDataCenter() override;

    // The data centre of the logged-in user (made on first use); null without a maker installed.
    static QVShortcutDataCenter* current();

    // ---- The table ----
    // Defaults merged with the stored table.
    void configHotKeyData();
    // Defaults only.
    void resetHotKeyData();
    // Writes every entry {"KeyId", "KeyCode", "KeyFlags"} under "kHotKeyPreferenceKey".
    void savePreference();
    // Copies the combination into the first entry with the same KeyId.
    void updateDataWithShortcut(const QVShortCut& shortcut);

    const QList<QVShortCutRef>& generalHotKeys() const { return m_general; }
    const QList<QVShortCutRef>& marketHotKeys() const { return m_market; }
    const QList<QVShortCutRef>& tradeHotKeys() const { return m_trade; }
    // Group 0 General, 1 Market, 2 Trade; empty for other indexes.
    QList<QVShortCutRef> hotKeysOfGroup(int group) const;
    const QHash<QString, QVShortCutRef>& shortCutMap() const { return m_map; }
    QVShortCutRef shortcutForKeyId(const QString& keyId) const { return m_map.value(keyId); }

    // {"General": [...], "Market": [...], "Trade": [...]} of entries {"KeyId", "KeyCode"?,
    // "KeyFlags"?, "KeyDesc"}; built once.
    const QVariantMap& defaultDataDict();
    // The stored table flattened by KeyId; built on first use, dropped when a server copy is stored.
    const QHash<QString, QVariantMap>& preferenceInfoM();

    // ---- Synchronisation ----
    bool hadUpload() const { return m_hadUpload; }
    void setHadUpload(bool uploaded) { m_hadUpload = uploaded; }
    bool hadReqData() const { return m_hadReqData; }
    void setHadReqData(bool answered) { m_hadReqData = answered; }
    // Sends the table as preference 102; hadUpload becomes true on an "ok" answer. The completion
    // (when given) hears whether it was taken.
    void uploadDataToServer(Completion completion = nullptr);
    void requestPreferenceInfoFromServer() { requestPreferenceInfoFromServerWithAction(nullptr); }
    // Fetches the server copy and makes it the account's table. Local edits not yet uploaded go up
    // first, so that the server copy never overwrites them.
    void requestPreferenceInfoFromServerWithAction(Completion completion);
    // The upload body of the current table.
    QJsonObject uploadValue() const;

    // ---- Hot keys ----
    void registeHotKeys();
    void unregisteHotKeys();
    // Registers one entry unless its KeyId already has a hot key.
    void registWithShortcut(const QVShortCut& shortcut);
    void _handleHotKeyCallback(const QVShortCut& shortcut);
    bool _needResponseHotKeyWithShortcut(const QVShortCut& shortcut) const;
    static bool _isTradeHotKeyId(const QString& keyId);
    static bool answersAnyTime(const QString& keyId);

    // The main window controller (held weakly when it is a QObject; otherwise it clears itself).
    static void setHotKeyDelegate(QVHotKeyEventDelegate* delegate);
    static QVHotKeyEventDelegate* hotKeyDelegate();

private:
    void buildTable(const QHash<QString, QVariantMap>* stored);
    // Applies a downloaded "data" value; false when it is not a table.
    bool storeServerTable(const QJsonValue& data);
    void queryServerCopy(Completion completion);

    bool m_hadUpload = true;
    bool m_hadReqData = false;
    QList<QVShortCutRef> m_general, m_market, m_trade;
    QHash<QString, QVShortCutRef> m_map;
    QVariantMap m_defaultDataDict;
    bool m_defaultsBuilt = false;
    QHash<QString, QVariantMap> m_preferenceInfoM;
    bool m_preferenceInfoBuilt = false;
};
