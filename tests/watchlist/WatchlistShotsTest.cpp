// Pictures of the watchlist windows in both skins (kept under QV_TEST_SHOTS_DIR when set), with
// probes of what must be drawn: ticked boxes, the error line in its colour, the chosen rows.
#include "data/security/QVStockModel.h"
#include "tests/support/WidgetProbe.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "ui/controls/QVThemeColor.h"
#include "watchlist/ui/QVOptDeleteStockWc.h"
#include "watchlist/ui/QVOptionalAddGroupWc.h"
#include "watchlist/ui/QVOptionalGroupOperateVC.h"
#include "watchlist/ui/QVOptionalGroupWc.h"
#include "watchlist/ui/QVOptionalSettingWc.h"
#include "watchlist/ui/QVOptionalStyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include "watchlist/ui/QVOptionalTableRowView.h"
#include "watchlist/ui/QVStockRemarkWC.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace watchlistui;

namespace {

const char* skinName(int skin)
{
    return skin == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark";
}

QRect inWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The part of a button that holds its title's last characters (clear of an icon before it).
QRect titleEnd(const QPushButton* b, const QWidget* window)
{
    const int textWidth = b->fontMetrics().horizontalAdvance(b->text());
    const int iconWidth = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    const int right = (b->width() + iconWidth + textWidth) / 2;
    const QRect area(right - textWidth / 2, 0, textWidth / 2, b->height());
    return area.translated(b->mapTo(window, QPoint(0, 0)));
}

} // namespace

TEST(WatchlistShots, PopupsInBothSkins)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinName(skin));
        useSkin(skin);
        // The group pop-up: the whole-watchlist entry ticked in the accent colour.
        m.uiComponets().popOptionalGroupWindowWithStocks({item("00700.HK", "10000")}, 0, nullptr);
        QVOptionalGroupWc* window = host(m).optionalGroupWc();
        QVOptionalGroupOperateVC* add = host(m).operateVC(0);
        const QImage popup = qvtest::saveShot(*window, QStringLiteral("watchlist_popup_%1.png").arg(skinName(skin)));
        EXPECT_EQ(popup.size(), QSize(296, 274));
        const QRect ticked = inWindow(add->checkBoxes()[0], window);
        const QRect unticked = inWindow(add->checkBoxes()[1], window);
        EXPECT_GT(qvtest::countColor(popup, ticked, qv::optionalstyle::kAccent, 24), 20);
        EXPECT_EQ(qvtest::countColor(popup, unticked, qv::optionalstyle::kAccent, 24), 0);
        // The new-group button's title reads on the pop-up.
        ASSERT_TRUE(add->addNewGroupBtn()->isVisible());
        EXPECT_GE(qvtest::inkContrast(popup, titleEnd(add->addNewGroupBtn(), window)), 3.0);

        // The name window with its error line in the skin's error colour.
        QVOptionalAddGroupWc name(QVOptionalAddGroupWc::kNewGroup);
        name.showCentered();
        name.textField()->setText(QStringLiteral("一二三四五六"));
        name.controlTextDidChange();
        const QImage nameShot = qvtest::saveShot(name, QStringLiteral("watchlist_name_%1.png").arg(skinName(skin)));
        const QColor err = qv::skinColor(QStringLiteral("kTheme_t_err"));
        EXPECT_GT(qvtest::countColor(nameShot, inWindow(name.errorTextField(), &name), err, 40), 10);
        EXPECT_TRUE(qvtest::colorAt(nameShot, QPoint(3, 3), qv::skinColor(QStringLiteral("kTheme_trade_bg"))));
        EXPECT_GE(qvtest::inkContrast(nameShot, inWindow(name.descLabel(), &name)), 4.5);
        // A window first made in this skin: its field and buttons stand in the skin's colours too
        // (the field's and the cancel button's ground, the confirm button's accent), not the platform's.
        const QColor field = qv::skinColor(QStringLiteral("kTheme_edit_bg"));
        const QRect fieldAt = inWindow(name.textField(), &name);
        EXPECT_LE(qvtest::colorDistance(qvtest::mostCommonColor(nameShot, fieldAt), field), 2)
            << qvtest::mostCommonColor(nameShot, fieldAt).name().toStdString();
        const QRect cancelAt = inWindow(name.cancelBtn(), &name);
        EXPECT_LE(qvtest::colorDistance(qvtest::mostCommonColor(nameShot, cancelAt), field), 2)
            << qvtest::mostCommonColor(nameShot, cancelAt).name().toStdString();
        name.textField()->setText(QStringLiteral("自选二"));
        name.controlTextDidChange();
        const QImage valid = qvtest::saveShot(name, QStringLiteral("watchlist_name_valid_%1.png").arg(skinName(skin)));
        EXPECT_GT(qvtest::countColor(valid, inWindow(name.okBtn(), &name), qv::optionalstyle::kAccent, 8),
                  name.okBtn()->width() * name.okBtn()->height() / 2);
        // The same window opened from the pop-up's new-group button: its prompt reads too.
        add->addNewGroupBtnClick();
        ASSERT_TRUE(add->addGroupWc());
        const QImage fromPopup =
            qvtest::saveShot(*add->addGroupWc(), QStringLiteral("watchlist_popup_name_%1.png").arg(skinName(skin)));
        EXPECT_GE(qvtest::inkContrast(fromPopup, inWindow(add->addGroupWc()->descLabel(), add->addGroupWc())), 4.5);
        add->addGroupWc()->cancelBtnClick();

        // The invalid-stock window.
        QVOptDeleteStockWc& invalid = *host(m).deleteInvalidStockWc();
        invalid.setTitleCount(2);
        invalid.setInvalidArr({item("00700.HK", "10000", "Tencent"), item("09988.HK", "10000", "Alibaba")});
        invalid.reload();
        invalid.showCentered();
        const QImage invalidShot =
            qvtest::saveShot(invalid, QStringLiteral("watchlist_invalid_%1.png").arg(skinName(skin)));
        // The rows lie on the window's ground and their titles read there.
        const QRect rows = inWindow(invalid.cells()[0]->parentWidget(), &invalid);
        EXPECT_TRUE(qvtest::colorAt(invalidShot, QPoint(rows.center().x(), rows.bottom() - 4),
                                    qv::skinColor(QStringLiteral("kTheme_trade_bg"))));
        EXPECT_GE(qvtest::inkContrast(invalidShot, inWindow(invalid.cells()[0], &invalid)), 4.5);
        invalid.close();

        // The remark editor with a rising price.
        QVStockRemarkWC editor;
        QVStockModel tencent;
        tencent.initWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
        tencent.setLastPrice(QStringLiteral("350.2"));
        tencent.setHighAndLow(QStringLiteral("1.4"));
        tencent.setHighAndLowLimited(QStringLiteral("0.40%"));
        editor.remarkForStock(tencent);
        editor.showCentered();
        editor.txtRemarkName()->setText(QStringLiteral("鹅厂"));
        const QImage remark = qvtest::saveShot(editor, QStringLiteral("watchlist_remark_%1.png").arg(skinName(skin)));
        EXPECT_TRUE(qvtest::colorAt(remark, QPoint(3, 3), qv::skinColor(QStringLiteral("kTheme_trade_bg"))));
        editor.close();
        window->close();
    }
    useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(WatchlistShots, SettingsPagesInBothSkins)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinName(skin));
        useSkin(skin);
        QVOptionalSettingWc w;
        w.openWithGroup(m.getLocalGroupModelWithGroupId(QStringLiteral("C1")));
        w.stockCheckClicked(w.stockTableView(), 0);
        // Hovered rows show their line and buttons.
        w.groupTableView()->optionalRowView(4)->mouseEntered(nullptr, {});
        w.stockTableView()->optionalRowView(1)->mouseEntered(nullptr, {});
        const QImage groups = qvtest::saveShot(w, QStringLiteral("watchlist_settings_groups_%1.png").arg(skinName(skin)));
        // The chosen group row and the ticked security are drawn. The window keeps its light look in
        // the white skin and takes the skin's page colour in the dark one, where its texts read.
        const qv::optionalstyle::SettingsLook look = qv::optionalstyle::settingsLook();
        EXPECT_GT(qvtest::countColor(groups, inWindow(w.groupTableView()->viewport(), &w), look.selectedRow, 4), 200);
        EXPECT_GT(qvtest::countColor(groups, inWindow(w.stockTableView()->viewport(), &w), qv::optionalstyle::kAccent, 24),
                  20);
        const QColor page = skin == QVSkinThemeManager::kWhiteSkinID ? QColor(Qt::white)
                                                                      : qv::skinColor(QStringLiteral("kTheme_trade_bg"));
        EXPECT_TRUE(qvtest::colorAt(groups, QPoint(w.width() - 4, w.height() - 4), page));
        const QRect firstGroup = w.groupTableView()->visualRect(w.groupTableView()->model()->index(1, 0));
        EXPECT_GE(qvtest::inkContrast(groups, QRect(w.groupTableView()->viewport()->mapTo(&w, firstGroup.topLeft()),
                                                    QSize(60, firstGroup.height()))),
                  4.5);
        EXPECT_GE(qvtest::inkContrast(groups, inWindow(w.stockTitleLabel(), &w)), 4.5);
        EXPECT_GE(qvtest::inkContrast(groups, inWindow(w.stockHeaderView(), &w)), 3.0);
        const QRect search = inWindow(w.stockSearchVc(), &w);
        EXPECT_TRUE(qvtest::colorAt(groups, QPoint(search.right() - 12, search.center().y()), look.field));
        // The new-group button's white title reads on its accent.
        EXPECT_GE(qvtest::inkContrast(groups, titleEnd(w.addGroupBtn(), &w)), 3.0);
        const QRect hovered = w.groupTableView()->visualRect(w.groupTableView()->model()->index(4, 0));
        EXPECT_GT(qvtest::countColor(groups,
                                     QRect(w.groupTableView()->viewport()->mapTo(&w, hovered.bottomLeft()), QSize(hovered.width(), 1)),
                                     qv::optionalstyle::kHoverLine, 8),
                  hovered.width() / 2);
        for (int page : {1, 2}) {
            w.selectView()->didSelectItem(page);
            const QImage shot = qvtest::saveShot(
                w, QStringLiteral("watchlist_settings_page%1_%2.png").arg(page).arg(skinName(skin)));
            if (page == 1) {
                // The open list of a drop-down lies on the field colour and its group names read there.
                w.hkDropView()->showPopup();
                QWidget* list = w.hkDropView()->view()->viewport();
                const QImage open = qvtest::saveShot(*list, QStringLiteral("watchlist_settings_drop_%1.png").arg(skinName(skin)));
                EXPECT_TRUE(qvtest::colorAt(open, QPoint(open.width() - 6, open.height() - 4), look.field));
                const QRect last = w.hkDropView()->view()->visualRect(
                    w.hkDropView()->model()->index(w.hkDropView()->count() - 1, 0));
                EXPECT_GE(qvtest::inkContrast(open, QRect(last.topLeft(), QSize(60, last.height()))), 4.5);
                w.hkDropView()->hidePopup();
            }
            // The tab strip's first title, not chosen here, reads on the strip.
            const QRect strip = inWindow(w.selectView(), &w);
            EXPECT_GE(qvtest::inkContrast(shot, QRect(strip.topLeft(), QSize(90, strip.height()))), 4.5);
            // Every switch of these pages is on by default and drawn ticked.
            EXPECT_GT(qvtest::countColor(shot, inWindow(w.pages()->currentWidget(), &w), qv::optionalstyle::kAccent, 24),
                      40);
        }
        w.close();
    }
    // A window made in the white skin follows a switch to the dark one.
    useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVOptionalSettingWc w;
    w.openWithGroup(m.getLocalGroupModelWithGroupId(QStringLiteral("C1")));
    useSkin(QVSkinThemeManager::kDarkSkinID);
    const QImage switched = qvtest::saveShot(w, QStringLiteral("watchlist_settings_switched_dark.png"));
    EXPECT_TRUE(qvtest::colorAt(switched, QPoint(w.width() - 4, w.height() - 4),
                                qv::skinColor(QStringLiteral("kTheme_trade_bg"))));
    EXPECT_GE(qvtest::inkContrast(switched, inWindow(w.stockTitleLabel(), &w)), 4.5);
    w.close();
    useSkin(QVSkinThemeManager::kWhiteSkinID);
}
