#pragma once

// A main window set up for a logged-in member without servers: the session id, status and
// account preferences are set directly; tests drive the window's operations.
#include "app/QVMainWindowCtr.h"
#include "app/mainwindow/QVStackArea.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QLayout>

#include <gtest/gtest.h>

#include <memory>

namespace mainwindowtest {

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().qvNo(); });
        UserModel& user = UserModel::currentUser();
        user.setQvNo(QStringLiteral("80000001"));
        user.setStatus(QStringLiteral("6"));
        user.setSid(QStringLiteral("session"));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        // Not the account's first login: the saved place is restored.
        QVPreferenceManager::setPreferenceValue(false, QString::fromLatin1(QVPreferenceManager::kIsFirstLogin));
        QVStackArea::resetForTesting();
        window = std::make_unique<QVMainWindowCtr>();
    }
    void TearDown() override
    {
        window.reset();
        UserModel::resetForTesting();
        QVStackArea::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
    }

    // The views in the content area.
    QList<QWidget*> contentViews() const
    {
        QList<QWidget*> views;
        QLayout* layout = window->contentBgView()->layout();
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* w = layout->itemAt(i)->widget())
                views << w;
        return views;
    }
    QWidget* pageView(QVMainModule::Page page) { return window->module(page) ? window->module(page)->view() : nullptr; }

    std::unique_ptr<QVMainWindowCtr> window;
};

} // namespace mainwindowtest
