#pragma once

// The panel workspace's tests: a member's user database of their own, a logged-in member whose
// securities account is open, and the modal questions answered by the test.
#include "tests/quote/model/PanelLayoutTestSupport.h"

#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/panels/PanelServices.h"

#include <QStringList>

namespace paneltest {

class PanelWidgetTest : public PanelLayoutTest {
protected:
    void SetUp() override
    {
        PanelLayoutTest::SetUp();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        UserModel::resetForTesting();
        UserModel& u = UserModel::currentUser();
        u.setStatus(QStringLiteral("6"));
        u.marketPermission().hkPermission = QStringLiteral("LV2");
        qv::PanelServices::resetForTesting();
        qv::PanelServices::current().ask = [this](QWidget*, const QString&, const QString& message, const QString& informative,
                                                  const QStringList& buttons) {
            questions << message + u'|' + informative;
            lastButtons = buttons;
            return answer;
        };
    }
    void TearDown() override
    {
        qv::PanelServices::resetForTesting();
        UserModel::resetForTesting();
        PanelLayoutTest::TearDown();
    }

    QStringList questions;
    QStringList lastButtons;
    int answer = 1;
};

} // namespace paneltest
