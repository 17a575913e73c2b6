/*
 * Gives each test a logged-in member backed by a temporary folder, so the storage and preference
 * singletons work on data that goes away with the fixture. login() installs the folder and the
 * account before it opens the database, because opening depends on both. The helpers then read or
 * overwrite one stored record, as raw bytes or as parsed JSON. Calling logout() and login() again
 * keeps the same folder, which lets a test switch members or come back to one.
 */
#pragma once

// A member's user database in a folder of its own and the member's preference account, for the
// tests of the panel layout document and its converter.
#include "data/prefs/QVPreferenceManager.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "models/panels/PanelLayoutDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paneltest {

class PanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        login(QStringLiteral("80000001"));
    }
    void TearDown() override
    {
        // The database is closed before the fixture's destruction removes the folder it was opened
        // in. The empty provider keeps this member's account from reaching the next test.
        QVUserDataDBManager::userDBManager().closeDataBase();
        QVPreferenceManager::setCurrentAccountProvider({});
    }

    // The member's folder and preference account; the member's database opened.
    void login(const QString& member)
    {
        qv::StorageContext context;
        const QString folder = m_dir.path();
        // Both lambdas hold copies, since the installed context outlives this call.
        context.applicationSupportPath = [folder] { return folder; };
        context.memberNumber = [member] { return member; };
        qv::StorageContext::install(context);
        QVPreferenceManager::setCurrentAccountProvider([member] { return member; });
        QVUserDataDBManager::userDBManager().loadDatabase();
    }
    static void logout() { QVUserDataDBManager::userDBManager().closeDataBase(); }

    static std::optional<QByteArray> storedText()
    {
        return QVUserDataDBManager::userDBManager().selectCustomDataForType(QStringLiteral("1"),
                                                                           QStringLiteral("QVCustomPanelKey"));
    }
    // An absent record and one that does not parse both give an empty object, so a test that must
    // tell them apart uses storedText().
    static QJsonObject stored()
    {
        const std::optional<QByteArray> text = storedText();
        return text ? QJsonDocument::fromJson(*text).object() : QJsonObject();
    }
    static void storeRaw(const QByteArray& text)
    {
        ASSERT_TRUE(QVUserDataDBManager::userDBManager().insertCustomDataForType(
            QStringLiteral("1"), QStringLiteral("QVCustomPanelKey"), text));
    }
    static QJsonObject card(int i) { return stored().value("dataArray").toArray().at(i).toObject(); }
    static QJsonArray modules(int i) { return card(i).value("Module").toArray(); }

    QTemporaryDir m_dir;
};

} // namespace paneltest
