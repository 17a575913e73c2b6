/*
 * Builds the depth buttons of an order book, matches their pictures to the depth shown, prompts
 * for the LV2 purchase and routes clicks on price levels. The functions keep no state of their
 * own: buttons, flags and delegate come from the caller. Windows and prompts are looked up in
 * FiveLevServices::current() at each call, and an unset purchase prompt or purchase window falls
 * back to CommonToolsUI.
 */
#include "quote/FiveLevBookViews.h"

#include "core/base/QVLocalized.h"
#include "quote/QVLevCommonDelegate.h"
#include "models/quote/FiveLevRules.h"
#include "quote/model/FiveLevServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVSkinImage.h"

#include <QMessageBox>
#include <QPushButton>

namespace qv {

HoverButton* makeDepthButton(QWidget* parent, QObject* receiver, int levels,
                             const std::function<void(int levels)>& onClick)
{
    auto* b = new HoverButton(QRect(0, 0, 22, 16), parent);
    b->setNeedHover(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    // Qt drops the connection when the button or the receiver is destroyed, so onClick may use the
    // receiver's members.
    QObject::connect(b, &QPushButton::clicked, receiver, [onClick, levels] { onClick(levels); });
    return b;
}

int depthChoiceForLevels(int levels)
{
    // Any count other than 1 and 10 gives the five-level choice.
    return levels == 1 ? FiveLevRules::kOneLevel : levels == 10 ? FiveLevRules::kTenLevels : FiveLevRules::kFiveLevels;
}

const char* levelOneImageName(bool lv1Only, int showLevType)
{
    return lv1Only || showLevType == FiveLevRules::kOneLevel ? "QVStock_lev1_sel" : "QVStock_lev1";
}

// lv1Only outranks showLevType: with lv1Only set and ten levels chosen, the 1-level button still
// shows as selected and the other two as locked.
void applyDepthButtonImages(HoverButton* lev1, HoverButton* lev5, HoverButton* lev10, bool lv1Only, int showLevType)
{
    lev1->setImage(skinImage(QString::fromLatin1(levelOneImageName(lv1Only, showLevType))));
    QString five = QStringLiteral("QVStock_lev5"), ten = QStringLiteral("QVStock_lev10");
    if (lv1Only) {
        five = QStringLiteral("QVStock_lev5_lock");
        ten = QStringLiteral("QVStock_lev10_lock");
    } else if (showLevType == FiveLevRules::kTenLevels) {
        ten = QStringLiteral("QVStock_lev10_sel");
    } else if (showLevType == FiveLevRules::kFiveLevels) {
        five = QStringLiteral("QVStock_lev5_sel");
    }
    lev5->setImage(skinImage(five));
    lev10->setImage(skinImage(ten));
    lev5->setProperty("imageName", five);
    lev10->setProperty("imageName", ten);
}

void promptLv2Purchase()
{
    FiveLevServices& services = FiveLevServices::current();
    bool open = false;
    if (services.runPurchasePrompt) {
        open = services.runPurchasePrompt();
    } else {
        const std::unique_ptr<QMessageBox> alert = CommonToolsUI::alertWithMessage(
            QVLocalizedString("提示"), QVLocalizedString("开通港股LV2高级行情权限可以查看10档买卖盘数据"));
        alert->addButton(QVLocalizedString("前往开通"), QMessageBox::AcceptRole);
        QPushButton* cancel = alert->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
        alert->exec();
        // Compared with the cancel button, so that any other answer counts as a yes.
        open = alert->clickedButton() != cancel;
    }
    if (!open)
        return;
    if (services.showGoBuyHqPermissionWin)
        services.showGoBuyHqPermissionWin();
    else
        CommonToolsUI::showGoBuyHqPermissionWin();
}

void routeLevelClick(QWidget* book, QVLevCommonDelegate* delegate, bool isDealPage, bool hasStock,
                     const QVStockItem& stock, const FiveLevFillData& fill)
{
    // On the deal page the click ends here even without a delegate; it does not fall through to
    // the fast trade window.
    if (isDealPage) {
        if (delegate)
            delegate->fiveLevClickCell(book, stock, fill);
        return;
    }
    // With no showFastTradeWin set, the click has no effect.
    if (hasStock)
        if (const auto& open = FiveLevServices::current().showFastTradeWin)
            open(stock, true, 1, true, fill);
}

} // namespace qv
