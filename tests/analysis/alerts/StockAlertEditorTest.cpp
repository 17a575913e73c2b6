// The alert editor panel on screen (offscreen): the kind menu's groups and pictures, a kind
// chosen in the menu disabling the value field and frequency menu, the field showing the cut
// text, the check boxes' place and look, Save handing over the record; and which securities the
// set-alert page's search offers.
#include "analysis/alerts/QVStockWarningEditVC.h"
#include "analysis/alerts/QVStockWarningSettingNew.h"

#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<QVStockModel> snapshot(const char* code, const char* dataType)
{
    auto s = std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(QString::fromUtf8(code), QStringLiteral("name"), QString::fromUtf8(dataType)));
    s->setLastPrice(QStringLiteral("10"));
    s->setPreClosePrice(QStringLiteral("10"));
    return s;
}

class StockAlertEditor : public ::testing::Test {
protected:
    void SetUp() override { UserModel::currentUser().whiteList().supportStockWarningAskBid = true; }
};

TEST_F(StockAlertEditor, KindMenuFieldAndSave)
{
    QVStockWarningEditVC editor;
    editor.resize(520, 208);
    editor.show();
    editor.setStockEntity(snapshot("00700.HK", "10000"));
    editor.resetContainUI();

    const auto& groups = editor.warningTypeMenu()->menuItems();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].title(), u"股价提醒");
    ASSERT_FALSE(groups[0].subMenuItems().isEmpty());
    EXPECT_EQ(groups[0].subMenuItems()[0].itemID(), u"1");
    EXPECT_EQ(groups[0].subMenuItems()[0].iconName(), u"QVCommon_ibell_rise");
    EXPECT_EQ(editor.unitLabel()->text(), u"港币");

    // Typing more decimals than the market has: the field shows the cut text.
    editor.valueField()->setText(QStringLiteral("12.3456"));
    EXPECT_EQ(editor.valueField()->text(), u"12.345");
    EXPECT_EQ(editor.hintLabel()->text(), u"较当前价涨23.45%");
    EXPECT_TRUE(editor.saveButton()->isEnabled());

    // The session box shows for kind 1 with its tip below the frequency row; the overnight box
    // does not (an HK share).
    EXPECT_FALSE(editor.sessionBox()->isHidden());
    EXPECT_TRUE(editor.overnightBox()->isHidden());
    EXPECT_GT(editor.sessionBox()->y(), editor.warningRateMenu()->geometry().bottom());

    // The announcement kind, chosen in the menu.
    editor.dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(editor.warningTypeMenu(), groups[2],
                                                                   groups[2].subMenuItems()[0]);
    EXPECT_EQ(editor.model().currentKind(), 5);
    EXPECT_FALSE(editor.valueField()->isEnabled());
    EXPECT_FALSE(editor.warningRateMenu()->enable());
    EXPECT_TRUE(editor.valueField()->text().isEmpty());
    EXPECT_TRUE(editor.saveButton()->isEnabled());
    EXPECT_FALSE(editor.sessionBox()->isEnabled());

    QList<StockRemindVo> saved;
    int cancels = 0;
    editor.setSaveBlock([&](const StockRemindVo& r) { saved << r; });
    editor.setCancelBlock([&] { ++cancels; });
    editor.saveButton()->click();
    editor.cancelButton()->click();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].remindtype(), 5);
    EXPECT_EQ(saved[0].remindperiodflag(), 0);
    EXPECT_EQ(cancels, 1);

    // The frequency menu's choice reaches the record.
    editor.dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(editor.warningTypeMenu(), groups[0],
                                                                   groups[0].subMenuItems()[2]);
    editor.dropMenuViewItemClickWithDropMenuViewSelectItem(editor.warningRateMenu(),
                                                          editor.warningRateMenu()->menuItems()[2]);
    EXPECT_EQ(editor.model().remindModel().remindfreq(), 3);
}

TEST_F(StockAlertEditor, AnAlertOfAKindNoLongerOfferedIsSavedAsItWas)
{
    UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    QVStockWarningEditVC editor;
    editor.resize(520, 150);
    editor.setStockEntity(snapshot("00700.HK", "10000"));
    editor.resetContainUI();
    StockRemindVo r;
    r.set_id("1001");
    r.set_stockcode("00700.HK");
    r.set_remindtype(14); // a volume alert
    r.set_remindvalue("500");
    r.set_remindfreq(2);
    editor.setRemindModel(&r);
    EXPECT_EQ(editor.warningTypeMenu()->menuTitle(), u"日成交量超") << "the alert's own kind is named";
    EXPECT_EQ(editor.unitLabel()->text(), u"万股");
    EXPECT_EQ(editor.valueField()->text(), u"500");
    QList<StockRemindVo> saved;
    editor.setSaveBlock([&](const StockRemindVo& s) { saved << s; });
    editor.saveButton()->click();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].remindtype(), 14);
    EXPECT_EQ(saved[0].remindvalue(), "500");
    EXPECT_EQ(saved[0].remindfreq(), 2);
}

TEST_F(StockAlertEditor, SearchOffersInlineWarrantsOnlyWithTheFeature)
{
    QVStockWarningSettingNew page;
    QVStockModel warrant =
        QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("47001.HK"), QStringLiteral("inline"), QStringLiteral("10016"));
    ASSERT_EQ(warrant.stockType(), 9);
    const QVStockModel share =
        QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("name"), QStringLiteral("10000"));
    EXPECT_TRUE(page.searchVCValidateStock(page.stockSearchVc(), warrant));
    UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    EXPECT_FALSE(page.searchVCValidateStock(page.stockSearchVc(), warrant));
    EXPECT_TRUE(page.searchVCValidateStock(page.stockSearchVc(), share));
}

} // namespace
