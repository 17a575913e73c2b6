#pragma once

// Shared pieces of the hot-key tests: a logged-in account whose session makes real data
// centres, a hot-key backend that records what it holds and presses keys on request, and a main
// window stand-in that records the operations it is asked for.
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/shortcuts/QVHotKeyBackend.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/shortcuts/QVShortcutMonitor.h"

#include <QHash>
#include <QStringList>

#include <map>

namespace shortcuttest {

class DataCenterServices : public QVSessionServices {
public:
    std::unique_ptr<QVSessionHelper> makeShortcutDataCenter() override
    {
        return std::make_unique<QVShortcutDataCenter>();
    }
};

// Holds every combination once; refuses a second registration of the same combination and
// combinations listed as held by another program.
class FakeHotKeyBackend : public QVHotKeyBackend {
public:
    bool registerHotKey(quint32 id, const QVShortCut& shortcut) override
    {
        for (const auto& [other, cut] : held)
            if (cut.sameCombination(shortcut))
                return false;
        held.emplace(id, shortcut);
        return true;
    }
    bool unregisterHotKey(quint32 id) override { return held.erase(id) > 0; }
    bool isTakenBySystem(const QVShortCut& shortcut) override
    {
        for (const QVShortCut& s : system)
            if (s.sameCombination(shortcut))
                return true;
        return false;
    }
    // Presses the combination; false when no hot key holds it or the press was not taken.
    bool press(qint64 keyCode, quint64 flags)
    {
        for (const auto& [id, cut] : held)
            if (cut.keyCode() == keyCode && cut.modifierFlags() == flags)
                return reportPress(id);
        return false;
    }
    bool holds(qint64 keyCode, quint64 flags) const
    {
        for (const auto& [id, cut] : held)
            if (cut.keyCode() == keyCode && cut.modifierFlags() == flags)
                return true;
        return false;
    }
    QString holderOf(qint64 keyCode, quint64 flags) const
    {
        for (const auto& [id, cut] : held)
            if (cut.keyCode() == keyCode && cut.modifierFlags() == flags)
                return cut.keyId();
        return {};
    }

    std::map<quint32, QVShortCut> held;
    QList<QVShortCut> system;
};

// The main window controller as the dispatch sees it.
class RecordingMainWindow : public QVHotKeyEventDelegate {
public:
    bool isMainWindowKey() const override { return mainKey; }
    bool isListWindowKey() const override { return listKey; }
    bool isMiniWindowKey() const override { return miniKey; }
    bool fastTradeWindowIsKey() const override { return fastTradeKey; }
    void hotKeyEventForLockTrade() override { calls << QStringLiteral("LockTrade"); }
    void hotKeyEventForOpenMini() override { calls << QStringLiteral("OpenMini"); }
    void hotKeyEventForOpenList() override { calls << QStringLiteral("OpenList"); }
    void hotKeyEventForOpenDealDetail() override { calls << QStringLiteral("DealDetail"); }
    void hotKeyEventForSwitchKLine() override { calls << QStringLiteral("SwitchKLine"); }
    void hotKeyEventForAddOptional() override { calls << QStringLiteral("AddOptional"); }
    void hotKeyEventForDelOptional() override { calls << QStringLiteral("DelOptional"); }
    void hotKeyEventForMoveupOptional() override { calls << QStringLiteral("MoveUp"); }
    void hotKeyEventForQucikTrade() override { calls << QStringLiteral("QucikTrade"); }
    void hotKeyEventForTradeWithKeyId(const QString& keyId) override { calls << QStringLiteral("Trade:") + keyId; }

    bool mainKey = false, listKey = false, miniKey = false, fastTradeKey = false;
    QStringList calls;
};

// A logged-in account (customer number and session) whose session makes data centres, with the
// fake backend installed on the monitor.
class LoggedIn {
public:
    explicit LoggedIn(QString account = QStringLiteral("60000001")) : m_account(std::move(account))
    {
        QVPreferenceManager::setCurrentAccountProvider([this] { return m_account; });
        UserModel::currentUser().setServices(std::make_shared<DataCenterServices>());
        auto fake = std::make_unique<FakeHotKeyBackend>();
        backend = fake.get();
        QVShortcutMonitor::sharedMonitor().setBackend(std::move(fake));
        QVShortcutDataCenter::setHotKeyDelegate(&mainWindow);
    }
    ~LoggedIn()
    {
        QVShortcutDataCenter::setHotKeyDelegate(nullptr);
        QVShortcutMonitor::sharedMonitor().setBackend(nullptr);
    }
    void switchAccount(const QString& account) { m_account = account; }
    QVShortcutDataCenter& dc() { return *QVShortcutDataCenter::current(); }

    FakeHotKeyBackend* backend = nullptr;
    RecordingMainWindow mainWindow;

private:
    QString m_account;
};

// A stored entry of the table.
inline QVariantMap entry(const QString& keyId, const QVariant& code, const QVariant& flags = QVariant())
{
    QVariantMap e{{QStringLiteral("KeyId"), keyId}};
    if (code.isValid())
        e.insert(QStringLiteral("KeyCode"), code);
    if (flags.isValid())
        e.insert(QStringLiteral("KeyFlags"), flags);
    return e;
}

} // namespace shortcuttest
