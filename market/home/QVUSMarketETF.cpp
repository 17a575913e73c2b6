// The US page's ETF category menu (two levels) and the region grid that opens beside its
// "区域ETF" entry.

#include "market/home/QVUSMarket.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>

namespace {

struct EtfEntry {
    const char* title;
    QList<const char*> children;
};

// The position in this tree fixes the tags: entry i has tag i * 100 and its child k has i * 100 +
// k + 1, so 黄金 (entry 6, child 1) is 602. Reordering entries changes their tags, and 区域ETF must
// stay at index 2 because the hover handlers test for tag 200. A title may repeat, as 国债 does
// under 306 and 406; the tag tells the two apart.
const QList<EtfEntry>& etfCategoryTree()
{
    static const QList<EtfEntry> tree{
        {"全部", {}},
        {"行业ETF",
         {"必需品消费", "畜牧业", "电信", "房地产", "非必需品消费", "工业", "公共事业", "金融", "科技", "能源", "农业",
          "医疗健康", "原材料", "主题概念"}},
        {"区域ETF", {}},
        {"固定收益ETF",
         {"优先股", "地方债", "抵押担保", "公司债", "抗通胀债券", "国债", "新兴市场债", "资产保证证券", "综合债券"}},
        {"混合配置ETF",
         {"稳健配置型", "全球配置", "动态配置", "保守配置型", "激进配置", "国债", "新兴市场债", "资产保证证券", "综合债券"}},
        {"指数ETF", {"大盘股", "恐慌指数", "小盘股", "中盘股", "综合市值"}},
        {"商品ETF", {"白银", "黄金", "其它贵金属", "工业金属", "一般商品"}},
        {"特殊类ETF", {"货币", "其他", "衍生品"}},
    };
    return tree;
}

} // namespace

QJsonArray QVUSMarket::makeAreaETFTable()
{
    static const QList<QPair<const char*, QList<const char*>>> groups{
        {"A", {"阿根廷", "阿联酋", "埃及", "爱尔兰", "奥地利", "澳大利亚"}},
        {"B", {"巴基斯坦", "巴西", "北欧地区", "比利时", "波兰"}},
        {"D", {"丹麦", "德国"}},
        {"E", {"俄罗斯"}},
        {"F", {"法国", "非洲地区", "菲律宾", "芬兰"}},
        {"G", {"哥伦比亚", "国际"}},
        {"H", {"韩国", "荷兰"}},
        {"J", {"加拿大"}},
        {"K", {"卡塔尔"}},
        {"L", {"拉丁美洲地区"}},
        {"M", {"马来西亚", "秘鲁", "墨西哥"}},
        {"N", {"南非", "尼日利亚", "挪威"}},
        {"O", {"欧盟", "欧元区", "欧洲地区"}},
        {"P", {"葡萄牙"}},
        {"Q", {"全球"}},
        {"R", {"日本", "瑞典", "瑞士"}},
        {"T", {"台湾", "泰国", "土耳其"}},
        {"X", {"西班牙", "希腊", "香港", "新加坡", "新西兰", "新兴市场"}},
        {"Y", {"亚太地区", "亚太地区(除日本)", "以色列", "意大利", "印度", "印度尼西亚", "英国", "越南"}},
        {"Z", {"智力", "中东地区", "中国"}},
    };
    QJsonArray out;
    // Codes run on across the letter groups, from 201 for 阿根廷 to 259 for 中国, so inserting a region
    // shifts the codes of those after it. They lie between tag 200 of 区域ETF and tag 300 of the
    // next category, which leaves room for 99 regions.
    int code = 201;
    // The letter goes on the first region of its group and the rest carry an empty one: 阿根廷 has
    // "A", 阿联酋 has "".
    for (const auto& [letter, names] : groups)
        for (int i = 0; i < names.size(); ++i)
            out.append(QJsonObject{{QStringLiteral("letters"), i == 0 ? QString::fromLatin1(letter) : QString()},
                                   {QStringLiteral("name"), QVLocalizedString(names[i])},
                                   {QStringLiteral("code"), QString::number(code++)}});
    return out;
}

// makeETFMenuItems uses this for the submenus as well. They report to the same delegate, so the
// handlers below compare the menu with m_ETFMenu where a submenu's events must not count.
std::shared_ptr<QVMenuWindowCtr> QVUSMarket::setupETFMenu()
{
    auto menu = std::make_shared<QVMenuWindowCtr>(window());
    menu->setObjectName(QStringLiteral("usETFMenu"));
    menu->setIsUSETF(true);
    menu->setMenuDelegate(this);
    menu->setTxtColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    menu->setBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    menu->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
    menu->setHighLightColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    menu->setFrame(QRect(0, 0, 190, 193));
    return menu;
}

QVMenuItemList QVUSMarket::makeETFMenuItems()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QVMenuItemList items;
    const QList<EtfEntry>& tree = etfCategoryTree();
    for (int i = 0; i < tree.size(); ++i) {
        auto item = std::make_shared<QVMenuItem>(QVLocalizedString(tree[i].title));
        item->tag = i * 100;
        // 区域ETF gets the arrow too although it has no submenu: its grid opens from
        // popMenuMoveInItem.
        if (i != 0) {
            item->showDetailIcon = true;
            item->detailImage = skin.commonImageForName(QStringLiteral("QVMarket_rightArrowNormal"));
            item->highlightedDetailImage = skin.commonImageForName(QStringLiteral("QVMarket_rightArrowSelected"));
        }
        if (!tree[i].children.isEmpty()) {
            std::shared_ptr<QVMenuWindowCtr> sub = setupETFMenu();
            sub->setObjectName(QStringLiteral("usETFSubmenu%1").arg(i * 100));
            QVMenuItemList children;
            for (int k = 0; k < tree[i].children.size(); ++k) {
                auto child = std::make_shared<QVMenuItem>(QVLocalizedString(tree[i].children[k]));
                child->tag = i * 100 + k + 1;
                children.append(child);
            }
            sub->setMenuItems(children);
            item->submenu = sub;
        }
        items.append(item);
    }
    return items;
}

void QVUSMarket::showETFMenuViewWithBtnView(QVMarketTabViewBtnView* button)
{
    if (!m_ETFMenu)
        return;
    // The items are built anew on each call, so titles and arrow images are looked up now and not
    // kept from an earlier opening. They are set even while m_menusShown is false; the pop-up
    // alone depends on it.
    m_ETFMenu->setMenuItems(makeETFMenuItems());
    const QRect anchor = anchorOf(button);
    // The button's lower left corner on the screen.
    if (m_menusShown)
        m_ETFMenu->popUpContextMenuAtPoint(QPoint(anchor.left(), anchor.bottom() + 1));
}

// The width is count / kAreaGridRows + 1 columns by integer division, so a partly filled last
// column is covered and a count of 0 still gives one column. A button corner at (100, 70) puts the
// grid's top left at (285, 73).
QRect QVUSMarket::areaETFWindowFrame(const QPoint& buttonBottomLeft, int count)
{
    const int w = QVShowView::kFixedCellWidth * (count / kAreaGridRows + 1);
    // 185 points right of the button's left edge, the top 3 points below its lower edge.
    return QRect(buttonBottomLeft.x() + 185, buttonBottomLeft.y() + 3, w, kAreaGridHeight);
}

void QVUSMarket::showAreaETFWindow()
{
    const int p = positionOfType(2006);
    // positionOfType can give a negative position for a missing tab; value() turns an index out of
    // range into a null button, which ends the call.
    QVMarketTabViewBtnView* button = m_marketTabView ? m_marketTabView->btnViews().value(p) : nullptr;
    if (!button)
        return;
    const QRect anchor = anchorOf(button);
    // QRect::bottom() is the last row inside the rectangle, so the lower edge is one more: a top
    // of 40 and a height of 30 give bottom() 69 and a corner at 70.
    const QRect frame = areaETFWindowFrame(QPoint(anchor.left(), anchor.bottom() + 1), int(m_areaETFArr.size()));
    // The window is made once and kept, while its grid is made new at each opening, so that it
    // gets the security code of the current etfItem, or an empty one while there is none.
    if (!m_areaPopWindow) {
        m_areaPopWindow = new QVPopWindow(QRect(QPoint(0, 0), frame.size()), window());
        m_areaPopWindow->setObjectName(QStringLiteral("usAreaETFWindow"));
        m_areaPopWindow->setPopDelegate(this);
    }
    m_areaPopWindow->setGeometry(frame);
    const QVBaseMarketListModel::Row etf = usStockVC()->etfItem();
    const QString selected = etf && etf->stockModel() ? etf->stockModel()->securityCode() : QString();
    auto* grid = new QVShowView(QRect(QPoint(0, 0), frame.size()), m_areaETFArr, kAreaGridRows, false, selected, 2);
    grid->setObjectName(QStringLiteral("usAreaETFGrid"));
    grid->setDelegate(this);
    m_showView = grid;
    m_areaPopWindow->setContentView(grid);
    m_areaPopWindow->popUpWindow();
    // Above the menu window it opens beside.
    m_areaPopWindow->raise();
}

void QVUSMarket::closeETFWindows()
{
    if (m_areaPopWindow && m_areaPopWindow->isOpen())
        m_areaPopWindow->popDownWindow();
    if (m_ETFMenu && m_ETFMenu->isOpen())
        m_ETFMenu->closeWindow();
}

// Opens the grid when the pointer reaches 区域ETF; popETFMenuPopDownETFItem takes it away again for
// another entry of the top menu.
void QVUSMarket::popMenuMoveInItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item)
{
    if (menu == m_ETFMenu.get() && item && item->tag == 200)
        showAreaETFWindow();
}

void QVUSMarket::popETFMenuPopDownETFItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item)
{
    if (m_areaPopWindow && m_areaPopWindow->isOpen() && menu == m_ETFMenu.get() && item && item->tag != 200)
        m_areaPopWindow->popDownWindow();
}

void QVUSMarket::qvPopWindowMouseDown(QVPopWindow* window, QEvent* event)
{
    if (m_currentListType != 2006 || window != m_areaPopWindow || !event)
        return;
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return;
    // The press is judged in global coordinates against the grid, or against the window's frame
    // while it has no content. A press inside leaves the menu open, one outside closes it.
    const QPoint global = mouse->globalPosition().toPoint();
    QWidget* content = m_areaPopWindow->contentView();
    const QRect area = content ? QRect(content->mapToGlobal(QPoint(0, 0)), content->size())
                               : m_areaPopWindow->frameGeometry();
    if (!area.contains(global) && m_ETFMenu)
        m_ETFMenu->closeWindow();
}

void QVUSMarket::popMenuDidClickItem(QVMenuWindowCtr*, const std::shared_ptr<QVMenuItem>& item, bool)
{
    if (item)
        chooseETFEntry(item->tag, item->title);
}

void QVUSMarket::chooseETFEntry(qint64 tag, const QString& title)
{
    const int p = positionOfType(2006);
    if (p < 0)
        return;
    QVSubUSStockVC* list = usStockVC();
    const QVBaseMarketListModel::Row row = QVSubUSStockVC::etfItemForTag(tag, title);
    list->setEtfItem(row);
    // Read before relabel, which can select the tab and so change m_currentListType. It keeps two
    // cases apart: if the ETF tab was on show already, the list is emptied and requested at the
    // end of this method; if the tab is switched to, the switch brings its own request.
    const bool current = m_currentListType == 2006;
    if (current) {
        list->setSecondItem(row);
        list->setIsSecondList(row->stockModel()->dataType() != QLatin1String("0"));
    }
    // Relabelling selects the tab; a switch shows the category with its own request.
    relabel(2006, row->stockModel()->name());
    if (m_currentListType != 2006)
        m_marketTabView->selectTabAtIndex(p);
    closeETFWindows();
    if (current) {
        list->setIsFirstIn(true);
        list->setStockListType(2006);
        list->listModel().dataArrM().clear();
        list->reloadData();
        list->requestStockFundationInfoList();
    }
}

void QVUSMarket::popMenuWillClose(QVMenuWindowCtr* menu)
{
    // A closing submenu comes here too and must leave the tab's arrow alone.
    if (menu == m_ETFMenu.get())
        foldArrow(2006);
}
