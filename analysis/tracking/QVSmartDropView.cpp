/*
 * Lets the user narrow one market to an index, an industry board or a concept board. The menu is
 * built lazily, so a choice made before that lives in m_currentSelectIndex and the per-kind stock
 * items until there are actions to mark. A pick updates the marks, the title, m_isSelectAll and
 * m_selectItem before the selection is reported, because the delegate may read that state back
 * from the view. A new title also resizes the widget, which gives its container the chance to move
 * the neighbours.
 */
#include "analysis/tracking/QVSmartDropView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QMenu>
#include <QWidgetAction>

#include <cmath>

namespace {

QFont titleFont()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}

// A board grid of `rowsPerColumn` names a column, `height` high.
QVShowView* boardGrid(const std::optional<QVariantList>& boards, int rowsPerColumn, int height,
                      const std::optional<QVStockItem>& selected, QWidget* parent)
{
    const QJsonArray data = QJsonArray::fromVariantList(boards.value_or(QVariantList()));
    // The cast to double keeps the division from truncating before ceil: 43 boards at 21 a column
    // give 2.05, so 3 columns and a grid 390 pixels wide. An empty list gives 0 columns.
    const int columns = int(std::ceil(double(data.size()) / rowsPerColumn));
    auto* grid = new QVShowView(QRect(0, 0, columns * 130, height), data, rowsPerColumn, false,
                                selected ? selected->securityCode() : QString(), 3, false, parent);
    // The grid lays its cells out by hand and has no size hint of its own: the submenu that holds
    // it sizes its item from the minimum size, so without one it opened as an empty sliver. An
    // empty list keeps no size (nothing to show).
    if (columns > 0)
        grid->setMinimumSize(grid->size());
    return grid;
}

} // namespace

QVSmartDropView* QVSmartDropView::smartDropViewWithMarketType(qint64 marketType, const QString& defaultTitle,
                                                              QWidget* parent)
{
    return new QVSmartDropView(marketType, defaultTitle, parent);
}

QVSmartDropView::QVSmartDropView(qint64 marketType, const QString& defaultTitle, QWidget* parent)
    : QVBaseView(parent), m_marketType(marketType),
      m_globalInfo(QVMarketGlobalInfo::globalInfoWithMarketType(marketType)), m_defaultTitle(defaultTitle)
{
    setupUI();
}

QVSmartDropView::~QVSmartDropView()
{
    // The menu is created without a parent, so nothing else deletes it. Its submenus, their
    // actions and the grids held by the widget actions go with it.
    delete m_dropMenu;
}

void QVSmartDropView::setupUI()
{
    m_textNormalColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    m_textSelectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus"));
    m_bgColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    setBackgroundColor(m_bgColor);

    m_titleBtn = new QVButton(QStringLiteral("--"), QPixmap(), true, this);
    m_titleBtn->setHoverBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_titleBtn->setDefaultBgColor(m_bgColor);
    m_titleBtn->setBackgroundColor(m_bgColor);
    m_titleBtn->setTitleColor(m_textNormalColor);
    m_titleBtn->setFont(titleFont());
    if (m_titleBtn->lblTitle())
        m_titleBtn->lblTitle()->setLineBreakMode(Qt::ElideRight);
    m_titleBtn->addTarget(this, [this](QVButton*) { titleBtnClick(); });
    // Set on the button directly, so the width stays at kInitialTitleWidth until setTitle() first
    // measures a text.
    m_titleBtn->setTitle(m_defaultTitle);

    m_triangleBtn = new QVButton(QString(), qv::skinImage(QStringLiteral("QVStock_fold_down")), true, this);
    m_triangleBtn->addTarget(this, [this](QVButton*) { triangleBtnClick(); });
    layoutButtons();
}

QSize QVSmartDropView::sizeHint() const
{
    // Left margin, title, gap, triangle and right margin: 69 pixels at the initial title width of
    // 40, 109 at the cap of 80.
    return QSize(5 + m_titleWidth + 2 + 20 + 2, 24);
}

void QVSmartDropView::layoutButtons()
{
    const int h = height();
    m_titleBtn->setGeometry(5, 0, m_titleWidth, h);
    m_triangleBtn->setGeometry(5 + m_titleWidth + 2, (h - 20) / 2, 20, 20);
}

void QVSmartDropView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutButtons();
}

// Changes the flag and the title colour without reporting, so a delegate can call it from inside
// its own callbacks without a loop.
void QVSmartDropView::setIsSelect(bool on)
{
    m_isSelect = on;
    m_titleBtn->setTitleColor(on ? m_textSelectColor : m_textNormalColor);
}

void QVSmartDropView::setTitle(const QString& title)
{
    m_titleBtn->setTitle(title);
    caculateWtitleWidth();
}

// Measures the title in the font the button was given, adds 10 pixels and caps the sum: a 36-pixel
// text gives 46, a 90-pixel one gives 80.
void QVSmartDropView::caculateWtitleWidth()
{
    const int text = QFontMetrics(titleFont()).horizontalAdvance(m_titleBtn->title());
    m_titleWidth = std::min(kMaxTitleWidth, text + 10);
    // The resize is what a container filtering this view's events reacts to. The buttons are laid
    // out explicitly afterwards, because an unchanged size brings no resize event although the
    // title width may be new.
    updateGeometry();
    if (parentWidget())
        resize(sizeHint().width(), height());
    layoutButtons();
}

// An unset optional means not built yet; a market type outside 0 to 2 stores an empty list, which
// counts as built. The order fixes the positions: 0 whole market, 1 index, 2 industry, 3 concept.
const QVariantList& QVSmartDropView::firstMenuInfoArray()
{
    if (!m_firstMenuInfoArray) {
        QVariantList items;
        if (m_marketType >= 0 && m_marketType <= 2) {
            auto item = [](const char* title, const QString& id, bool sub) {
                return QVariantMap{{kTitleKey, QVLocalizedString(title)}, {kIdKey, id}, {kHasSubMenuKey, sub}};
            };
            items = {item("全部", kIdAll, false), item("指数", kIdIndex, true), item("行业", kIdIndustry, true),
                     item("概念", kIdConcept, true)};
        }
        m_firstMenuInfoArray = items;
    }
    return *m_firstMenuInfoArray;
}

qint64 QVSmartDropView::getFirstIndexWithMenuItemId(const QString& itemId)
{
    const QVariantList& items = firstMenuInfoArray();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).toMap().value(kIdKey).toString() == itemId)
            return i;
    // Callers that narrow this to int for m_firstItems.value() get -1, which is out of range and
    // yields a null action.
    return kNotFound;
}

// Appends the actions in the order of firstMenuInfoArray(), so an action's data, its place in
// m_firstItems and m_currentSelectIndex are the same number.
QMenu* QVSmartDropView::dropMenu()
{
    if (m_dropMenu)
        return m_dropMenu;
    m_dropMenu = new QMenu();
    const QVariantList& items = firstMenuInfoArray();
    for (int i = 0; i < items.size(); ++i) {
        const QVariantMap info = items.at(i).toMap();
        auto* action = new QAction(info.value(kTitleKey).toString(), m_dropMenu);
        action->setCheckable(true);
        action->setData(i);
        // Picks up a position that was set before the menu existed, as a restored choice does.
        const bool checked = i == m_currentSelectIndex;
        action->setChecked(checked);
        if (checked)
            m_currentSelectItem = action;
        const QString id = info.value(kIdKey).toString();
        if (info.value(kHasSubMenuKey).toBool()) {
            auto* sub = new QMenu(m_dropMenu);
            if (id == kIdIndex) {
                QList<QVStockItem> indices = m_globalInfo.getIndexArray().value_or(QList<QVStockItem>());
                // Hong Kong and US lists open with an all-indices entry, which is the market itself.
                if (m_marketType != 1 && !indices.isEmpty())
                    indices.removeFirst();
                // Stored after the leading entry is dropped: each action's data is a position in
                // this shortened list, and secondIndexItemClickEvent() looks the index up by it.
                m_indexItemArray = indices;
                const QString chosen = m_indexStockItem ? m_indexStockItem->securityCode() : QString();
                for (int k = 0; k < indices.size(); ++k) {
                    auto* entry = sub->addAction(indices.at(k).name());
                    entry->setCheckable(true);
                    entry->setData(k);
                    entry->setChecked(!chosen.isEmpty() && indices.at(k).securityCode() == chosen);
                    connect(entry, &QAction::triggered, this, [this, entry] { secondIndexItemClickEvent(entry); });
                }
                m_indexMenu = sub;
            } else if (id == kIdIndustry || id == kIdConcept) {
                const bool industry = id == kIdIndustry;
                QVShowView* grid =
                    industry ? boardGrid(m_globalInfo.getIndustryInfoArray(), 21, 528, m_industryStockItem, nullptr)
                             : boardGrid(m_globalInfo.getConceptInfoArray(), 18, 456, m_conceptStockItem, nullptr);
                grid->setDelegate(this);
                auto* holder = new QWidgetAction(sub);
                holder->setDefaultWidget(grid);
                // The way back from grid to action; through the action's parent
                // refillEmptyBoardGrids() finds the submenu to put a new grid in.
                grid->setProperty("qvHolder", QVariant::fromValue<QObject*>(holder));
                sub->addAction(holder);
                (industry ? m_industryShowView : m_conceptShowView) = grid;
            }
            action->setMenu(sub);
        } else {
            connect(action, &QAction::triggered, this, [this, action] { firstMenuItemClickEvent(action); });
        }
        m_dropMenu->addAction(action);
        m_firstItems.append(action);
    }
    return m_dropMenu;
}

void QVSmartDropView::refillEmptyBoardGrids()
{
    // A menu built before the board lists reached the client configuration (a card restored
    // while the terminal starts) would keep an empty grid for good: it takes the lists once they
    // are there.
    for (const bool industry : {true, false}) {
        // A reference to the member itself, so the assignment at the end of the loop replaces the
        // stored pointer. It is null while the menu is not built.
        QVShowView*& grid = industry ? m_industryShowView : m_conceptShowView;
        if (!grid || !grid->dataArray().isEmpty())
            continue;
        const std::optional<QVariantList> boards =
            industry ? m_globalInfo.getIndustryInfoArray() : m_globalInfo.getConceptInfoArray();
        // Still no boards: the empty grid stays and the next opening tries again.
        if (!boards || boards->isEmpty())
            continue;
        auto* holder = qobject_cast<QWidgetAction*>(grid->property("qvHolder").value<QObject*>());
        QMenu* sub = holder ? qobject_cast<QMenu*>(holder->parent()) : nullptr;
        if (!sub)
            continue;
        QVShowView* fresh = industry ? boardGrid(boards, 21, 528, m_industryStockItem, nullptr)
                                     : boardGrid(boards, 18, 456, m_conceptStockItem, nullptr);
        fresh->setDelegate(this);
        auto* replacement = new QWidgetAction(sub);
        replacement->setDefaultWidget(fresh);
        fresh->setProperty("qvHolder", QVariant::fromValue<QObject*>(replacement));
        // Inserted before the old action is removed, so the new grid takes the same place. The
        // widget action owns its default widget, so the old grid is deleted along with the holder.
        sub->insertAction(holder, replacement);
        sub->removeAction(holder);
        holder->deleteLater();
        grid = fresh;
    }
}

void QVSmartDropView::triangleBtnClick()
{
    // The menu comes first, since only grids that exist can be refilled.
    QMenu* menu = dropMenu();
    refillEmptyBoardGrids();
    // geometry() is in the parent's coordinates, hence the mapping through the parent. For a view
    // at the top of its parent and 24 high, bottom() is 23 and the menu opens at y 28.
    const QPoint at = parentWidget() ? parentWidget()->mapToGlobal(QPoint(geometry().left(), geometry().bottom() + 5))
                                     : mapToGlobal(QPoint(0, height() + 5));
    if (menuPopper)
        menuPopper(menu, at);
    else
        menu->popup(at);
}

void QVSmartDropView::titleBtnClick()
{
    setIsSelect(true);
    if (m_delegate)
        m_delegate->dropViewClickEventWithDropView(this);
}

// Keeps one first-level mark without an action group. Clicking a checkable action toggles it, so
// picking the current entry again would clear its mark if it were not set here.
void QVSmartDropView::markCurrent(QAction* item)
{
    if (m_currentSelectItem && m_currentSelectItem != item)
        m_currentSelectItem->setChecked(false);
    if (item)
        item->setChecked(true);
    m_currentSelectItem = item;
}

void QVSmartDropView::firstMenuItemClickEvent(QAction* item)
{
    // Position 0 is the whole market; the other entries open submenus and are handled by their own
    // events.
    if (!item || item->data().toInt() != 0)
        return;
    markCurrent(item);
    m_currentSelectIndex = 0;
    setTitle(m_defaultTitle);
    m_isSelectAll = true;
    m_selectItem.reset();
    if (m_delegate)
        m_delegate->dropViewSelectStockWithDropView(this, true, std::nullopt);
}

void QVSmartDropView::showWholeMarket()
{
    // Without a menu the index alone is enough, because dropMenu() marks the action when it is
    // built.
    if (m_dropMenu)
        markCurrent(m_firstItems.value(0));
    m_currentSelectIndex = 0;
    m_isSelectAll = true;
    m_selectItem.reset();
    setTitle(m_defaultTitle);
}

void QVSmartDropView::secondIndexItemClickEvent(QAction* item)
{
    if (!item || !m_indexMenu)
        return;
    const int k = item->data().toInt();
    if (k < 0 || k >= m_indexItemArray.size())
        return;
    // Sets each mark from the comparison, which also restores the one that a second click on the
    // same index has just toggled off.
    for (QAction* other : m_indexMenu->actions())
        other->setChecked(other == item);
    m_indexStockItem = m_indexItemArray.at(k);
    // The first-level entry carries the mark too, so the kind of choice can be seen without
    // opening the submenu.
    QAction* parent = m_firstItems.value(int(getFirstIndexWithMenuItemId(kIdIndex)));
    markCurrent(parent);
    m_currentSelectIndex = parent ? parent->data().toInt() : m_currentSelectIndex;
    setTitle(m_indexStockItem->name());
    m_isSelectAll = false;
    m_selectItem = m_indexStockItem;
    if (m_delegate)
        m_delegate->dropViewSelectStockWithDropView(this, false, m_selectItem);
}

void QVSmartDropView::showViewDidSelectItem(QVShowView* view, const std::shared_ptr<QVStockModel>& item)
{
    // A click inside an embedded widget triggers no menu action, so the menu has to be closed by
    // hand.
    if (m_dropMenu)
        m_dropMenu->close();
    // The click report runs delegate code that may delete this view; the guarded pointer tells
    // whether members can still be touched. At that point the delegate still sees the earlier
    // choice, and the new one follows in the second report.
    QPointer<QVSmartDropView> self(this);
    titleBtnClick();
    if (!self)
        return;
    const bool industry = view == m_industryShowView;
    QAction* parent = m_firstItems.value(int(getFirstIndexWithMenuItemId(industry ? kIdIndustry : kIdConcept)));
    std::optional<QVStockItem> chosen;
    if (item) {
        chosen = QVStockItem(item->securityCode(), item->name(), item->dataType());
        (industry ? m_industryStockItem : m_conceptStockItem) = chosen;
        if (view) {
            view->setSelectedItem(*chosen);
            view->updateSelectedItemColor();
        }
    }
    // Without a usable name the old title stays and only its width is measured again.
    if (chosen && !chosen->name().isEmpty())
        setTitle(chosen->name());
    else
        caculateWtitleWidth();
    markCurrent(parent);
    if (parent)
        m_currentSelectIndex = parent->data().toInt();
    m_isSelectAll = false;
    m_selectItem = chosen;
    if (m_delegate)
        m_delegate->dropViewSelectStockWithDropView(this, false, chosen);
}

// Sorts the stock by type: an exchange index goes to position 1, type 7 to 2 and type 8 to 3. Any
// other type leaves the id empty, which matches no entry. m_isSelectAll is not touched, so a
// caller whose delegate reads it has to set it beforehand.
void QVSmartDropView::updateSelectStockWithStock(const std::optional<QVStockItem>& stock)
{
    m_selectItem = stock;
    if (!stock)
        return;
    QString id;
    const qint64 type = stock->stockType();
    if (CommonTools::isExchangeIndexType(int(type))) {
        id = kIdIndex;
        m_indexStockItem = stock;
    } else if (type == 7) {
        id = kIdIndustry;
        m_industryStockItem = stock;
    } else if (type == 8) {
        id = kIdConcept;
        m_conceptStockItem = stock;
    }
    const qint64 position = getFirstIndexWithMenuItemId(id);
    if (position == kNotFound)
        return;
    // The position and the stock item are stored before dropMenu(), so a menu built by this call
    // already opens with the restored choice marked.
    m_currentSelectIndex = position;
    dropMenu();
    markCurrent(m_firstItems.value(int(position)));
    setTitle(stock->name());
    if (m_delegate)
        m_delegate->dropViewSelectStockWithDropView(this, false, stock);
}
