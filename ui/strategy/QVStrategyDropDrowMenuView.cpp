/*
 * Shows the current choice on a framed button and opens the choices at a click, either as a QMenu
 * of up to two levels or as a multi-select list in a pop-up window. A press reaches menuBtnClick
 * through an event filter, showMenuView opens the fitting form, and the click handlers store the
 * new choice before they tell the delegate. m_orginSelectItem is the default that the highlight
 * and a reset go by, so it should be in place before choices are compared with it. In the
 * multi-select form an entry without an ID stands for the whole list, which is why counts are
 * compared with the number of items less one.
 */
#include "ui/strategy/QVStrategyDropDrowMenuView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipLabel.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

Q_LOGGING_CATEGORY(lcDropMenu, "qv.strategy.dropmenu")

namespace {

const QString kChangedTriangle = QStringLiteral("QVCommon_fglist_sel");
const QString kPlainTriangle = QStringLiteral("QVStock_fold_down");

QFont dropFont(int points)
{
    QFont f;
    qv::setFontPixels(f, points);
    return f;
}

// Clicks on the framed button open the choices.
class DropButtonFilter : public QObject {
public:
    // The owner is also the QObject parent, so the filter is deleted with it and the plain pointer
    // stays valid as long as the filter lives.
    explicit DropButtonFilter(QVStrategyDropDrowMenuView* owner) : QObject(owner), m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_owner->menuBtnClick();
            // The press is consumed here and does not reach the button's own handlers.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QVStrategyDropDrowMenuView* m_owner;
};

// A menu entry carries the check mark or nothing (no empty box beside the other entries).
void markEntry(QAction* entry, bool on)
{
    // Null is accepted, as callers pass guarded pointers and the parent action of a submenu
    // without checking them.
    if (!entry)
        return;
    entry->setCheckable(on);
    entry->setChecked(on);
}

} // namespace

QVStrategyDropDrowMenuView* QVStrategyDropDrowMenuView::dropMenuViewWithStyle(uint style,
                                                                               const std::optional<Item>& defaultSelItem,
                                                                               const QString& identifier,
                                                                               const QString& menuName, QWidget* parent)
{
    return new QVStrategyDropDrowMenuView(style, defaultSelItem, identifier, menuName, parent);
}

QVStrategyDropDrowMenuView* QVStrategyDropDrowMenuView::dropMenuViewWithStyle(uint style, QWidget* parent)
{
    return new QVStrategyDropDrowMenuView(style, std::nullopt, QStringLiteral(""), QStringLiteral(""), parent);
}

// The default item serves as both the starting choice and the reference for later changes; without
// one the button starts with an empty title.
QVStrategyDropDrowMenuView::QVStrategyDropDrowMenuView(uint style, const std::optional<Item>& defaultSelItem,
                                                       const QString& identifier, const QString& menuName,
                                                       QWidget* parent)
    : QWidget(parent), m_style(style), m_viewID(identifier), m_menuName(menuName), m_orginSelectItem(defaultSelItem),
      m_selectItem(defaultSelItem)
{
    setObjectName(QStringLiteral("QVStrategyDropDrowMenuView"));
    setupUI();
}

QVStrategyDropDrowMenuView::~QVStrategyDropDrowMenuView()
{
    if (m_popWindow) {
        // The window is a child of the top-level window, not of this widget, so it is deleted by
        // hand. Its delegate is cleared first, or closing it could call back into an object under
        // destruction.
        m_popWindow->setPopDelegate(nullptr);
        delete m_popWindow;
    }
    // The menu was created without a parent, so nothing else deletes it; deleting a null pointer
    // does nothing.
    delete m_dropMenu;
}

void QVStrategyDropDrowMenuView::setupUI()
{
    if (hasLeftTitleLabel()) {
        m_titleLabel = new QVTipLabel(m_menuName.isEmpty() ? QStringLiteral("") : m_menuName, m_tipText, this);
        m_titleLabel->setFont(dropFont(12));
        m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
        m_titleLabel->setLineBreakMode(Qt::ElideRight);
    }
    m_menuButton = new QVBaseView(this);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setFocusPolicy(Qt::ClickFocus);
    m_menuButton->setBackgroundColor(m_bgColor);
    m_borderNow = m_borderColor.name();
    m_menuButton->setDrawBlock([this](QPainter& p) {
        // The name is looked up at each painting, so the border follows the theme. The plain
        // border colour steps in when the name is empty.
        const qv::ThemeColor border = m_borderNow.isEmpty() ? m_borderColor : qv::ThemeColor::named(m_borderNow);
        p.setPen(QPen(border.color(), 1));
        // A pen one pixel wide is centred on its path; the half-pixel inset puts the line on whole
        // pixels inside the button.
        p.drawRect(QRectF(m_menuButton->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    });
    m_menuButton->installEventFilter(new DropButtonFilter(this));

    m_menuTitleLabel = new QVLabel(m_selectItem ? m_selectItem->title() : QStringLiteral(""), m_menuButton);
    m_menuTitleLabel->setObjectName(QStringLiteral("menuTitleLabel"));
    m_menuTitleLabel->setFont(dropFont(12));
    m_menuTitleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    // The labels lie on top of the button. Letting the mouse pass through them makes a press on
    // the text, the icon or the triangle arrive at the button, where the filter is installed.
    m_menuTitleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_menuTitleLabel->setLineBreakMode(Qt::ElideRight);
    // 18 leaves room for the icon, which is 18 pixels wide at the left edge; 3 is the margin for
    // an item without an icon.
    m_titleInset = m_selectItem && !m_selectItem->iconName().isEmpty() ? 18 : 3;
    if (m_style == 3) {
        m_menuIconView = new QLabel(m_menuButton);
        m_menuIconView->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (m_selectItem)
            setIcon(!m_selectItem->selIconName().isEmpty() ? m_selectItem->selIconName() : m_selectItem->iconName());
    }
    m_triangleImgView = new QLabel(m_menuButton);
    m_triangleImgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_triangleName = kPlainTriangle;
    m_triangleImgView->setPixmap(QVSkinThemeManager::shareSkinManager().imageForName(m_triangleName).pixmap(20, 20));
    // A pixmap keeps the look of the theme it was made from, so both images are fetched again by
    // their stored names when the theme changes.
    qv::followTheme(this, [this] {
        m_triangleImgView->setPixmap(QVSkinThemeManager::shareSkinManager().imageForName(m_triangleName).pixmap(20, 20));
        if (m_menuIconView && !m_iconName.isEmpty())
            setIcon(m_iconName);
    });
    // Runs after the labels are created, as setEnable uses the button's title label without a null
    // check.
    setEnable(true);
    layoutControls();
}

void QVStrategyDropDrowMenuView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// With a left title the button has its own width and sits at the right; without one it fills the
// row. For a width of 200, a right margin of 10 and a button of 90, the button starts at 100, and
// the title begins at 10 and is at most 88 wide, so it ends 2 pixels before the button.
void QVStrategyDropDrowMenuView::layoutControls()
{
    const int h = height();
    const int bw = hasLeftTitleLabel() ? int(m_dropBtnW > 0 ? m_dropBtnW : kButtonWidth) : width();
    const int bx = hasLeftTitleLabel() ? int(width() - m_dropBtnRightMargin - bw) : 0;
    m_menuButton->setGeometry(bx, (h - kButtonHeight) / 2, bw, kButtonHeight);
    if (m_titleLabel) {
        // The title ends before the button (cut at its tail there), never under it.
        const QSize s = m_titleLabel->sizeHint();
        m_titleLabel->setGeometry(10, (h - s.height()) / 2, std::min(s.width(), std::max(0, bx - 12)), s.height());
    }
    const int lh = m_menuTitleLabel->sizeHint().height();
    m_menuTitleLabel->setGeometry(int(m_titleInset), (kButtonHeight - lh) / 2, std::max(0, bw - int(m_titleInset) - 20), lh);
    if (m_menuIconView)
        m_menuIconView->setGeometry(0, (kButtonHeight - 18) / 2, 18, 18);
    m_triangleImgView->setGeometry(bw - 3 - 20, (kButtonHeight - 20) / 2, 20, 20);
}

// ---------------------------------------------------------------- setters

void QVStrategyDropDrowMenuView::setDropViewID(const QString& id)
{
    // An empty ID is ignored and the earlier one stays.
    if (!id.isEmpty())
        m_viewID = id;
}

void QVStrategyDropDrowMenuView::setViewTitle(const QString& title)
{
    if (title.isEmpty() || !m_titleLabel)
        return;
    m_titleLabel->setText(title);
    m_titleLabel->setTitle(title);
    layoutControls();
}

void QVStrategyDropDrowMenuView::setMenuTitle(const QString& title)
{
    if (!title.isEmpty())
        m_menuTitleLabel->setText(title);
}

QString QVStrategyDropDrowMenuView::menuTitle() const
{
    return m_menuTitleLabel->text();
}

// Replaces the choices without touching the shown title or m_selectItem. In the single form the
// index is found again from the default item, not from the current choice.
void QVStrategyDropDrowMenuView::setMenuItems(const Items& items)
{
    m_menuItems = items;
    if (!canMutiSelect()) {
        m_currentselectIndex = m_orginSelectItem && !items.isEmpty() ? indexOfItemId(m_orginSelectItem->itemID()) : kNotFound;
        return;
    }
    // The multi form starts with the whole list selected. Entries with an empty ID are skipped,
    // and exactly one of them makes the selection complete: five items with one such entry give
    // four selected, and 4 + 1 = 5.
    m_mutiSelectItems.clear();
    for (const Item& i : items)
        if (!i.itemID().isEmpty())
            m_mutiSelectItems.append(i);
    m_isSelectAll = items.size() == m_mutiSelectItems.size() + 1;
}

void QVStrategyDropDrowMenuView::setHasChanged(bool changed)
{
    m_hasChanged = changed;
    repaintChanged();
}

void QVStrategyDropDrowMenuView::repaintChanged()
{
    // A single-choice view without highlighting is not repainted, so colours given by the owner
    // stay. The multi-select form goes on and gets the plain look.
    if (!canMutiSelect() && !m_needHighLight)
        return;
    // Both the change and the highlighting option are needed for the lit look; otherwise triangle,
    // background and text go back to the plain one.
    const bool lit = m_hasChanged && m_needHighLight;
    m_triangleName = lit ? kChangedTriangle : kPlainTriangle;
    m_triangleImgView->setPixmap(QVSkinThemeManager::shareSkinManager().imageForName(m_triangleName).pixmap(20, 20));
    m_menuButton->setBackgroundColor(lit ? qv::ThemeColor::named(QStringLiteral("kTheme_f_focus")) : m_bgColor);
    m_menuTitleLabel->setTextColor(qv::ThemeColor::named(lit ? QStringLiteral("kTheme_t_inverse") : QStringLiteral("kTheme_t_main")));
    m_menuButton->update();
}

// Changes the border of the moment and leaves m_borderColor, to which closing returns, as it is.
void QVStrategyDropDrowMenuView::setBorder(const QString& themeName)
{
    m_borderNow = themeName;
    m_menuButton->update();
}

// The button itself stays enabled and receives presses; menuBtnClick checks m_enable and then does
// not open the choices.
void QVStrategyDropDrowMenuView::setEnable(bool on)
{
    m_enable = on;
    if (m_titleLabel)
        m_titleLabel->setEnabled(on);
    m_menuTitleLabel->setEnabled(on);
    if (m_menuIconView)
        m_menuIconView->setEnabled(on);
}

void QVStrategyDropDrowMenuView::setBgColor(const qv::ThemeColor& color)
{
    m_bgColor = color;
    m_menuButton->setBackgroundColor(color);
    m_menuButton->update();
}

// Sets the resting colour that dismissMenuView goes back to, and shows it at once.
void QVStrategyDropDrowMenuView::setBorderColor(const qv::ThemeColor& color)
{
    m_borderColor = color;
    setBorder(color.name());
}

void QVStrategyDropDrowMenuView::setTitleColor(const qv::ThemeColor& color)
{
    m_menuTitleLabel->setTextColor(color);
    if (m_titleLabel)
        m_titleLabel->setTextColor(color);
}

void QVStrategyDropDrowMenuView::setLeftTipStr(const QString& tip)
{
    m_leftTipStr = tip;
    if (m_titleLabel)
        m_titleLabel->setTipText(tip);
}

void QVStrategyDropDrowMenuView::setDropBtnW(double width)
{
    // Zero or less makes layoutControls use kButtonWidth; the value has no effect without a left
    // title.
    m_dropBtnW = width;
    layoutControls();
}

void QVStrategyDropDrowMenuView::setDropBtnRightMargin(double margin)
{
    m_dropBtnRightMargin = margin;
    layoutControls();
}

void QVStrategyDropDrowMenuView::setIcon(const QString& name)
{
    if (!m_menuIconView)
        return;
    // The name is kept so the icon can be loaded again after a theme change; an empty name clears
    // the picture.
    m_iconName = name;
    if (name.isEmpty())
        m_menuIconView->clear();
    else
        m_menuIconView->setPixmap(QVSkinThemeManager::shareSkinManager().imageForName(name).pixmap(18, 18));
}

void QVStrategyDropDrowMenuView::setTitleInsetFor(const std::optional<Item>& item)
{
    m_titleInset = item && !item->iconName().isEmpty() ? 18 : 3;
    layoutControls();
}

// The first match wins when IDs repeat; kNotFound is returned for an empty list too.
qint64 QVStrategyDropDrowMenuView::indexOfItemId(const QString& itemId) const
{
    for (qsizetype i = 0; i < m_menuItems.size(); ++i)
        if (m_menuItems[i].itemID() == itemId)
            return i;
    return kNotFound;
}

qint64 QVStrategyDropDrowMenuView::indexOfTitle(const QString& title) const
{
    for (qsizetype i = 0; i < m_menuItems.size(); ++i)
        if (m_menuItems[i].title() == title)
            return i;
    return kNotFound;
}

// ---------------------------------------------------------------- owner's operations

void QVStrategyDropDrowMenuView::updateMenuItems(const Items& items)
{
    // An empty list is ignored here, so the earlier choices stay, whereas setMenuItems would take
    // it over.
    if (items.isEmpty())
        return;
    setMenuItems(items);
    // The first item becomes the default when there is none yet; the current choice is not set by
    // this.
    if (!m_orginSelectItem)
        m_orginSelectItem = items.first();
}

// Shows an item chosen by the owner, without calling the delegate. Items are matched by title: one
// that is not in the list still changes the text and the highlight, but m_selectItem and the index
// keep their earlier values.
void QVStrategyDropDrowMenuView::updateSelectItem(const Item& item)
{
    if (m_menuItems.isEmpty() || item.title().isEmpty())
        return;
    m_menuTitleLabel->setText(item.title());
    // An item without icons leaves the present icon in place.
    if (m_style == 3 && (!item.selIconName().isEmpty() || !item.iconName().isEmpty()))
        setIcon(!item.selIconName().isEmpty() ? item.selIconName() : item.iconName());
    setTitleInsetFor(item);
    if (m_orginSelectItem && item.title() == m_orginSelectItem->title())
        setHasChanged(false);
    else
        setHasChanged(m_orginSelectItem && !m_orginSelectItem->title().isEmpty());
    const qint64 at = indexOfTitle(item.title());
    if (at != kNotFound) {
        m_selectItem = m_menuItems[at];
        m_currentselectIndex = at;
    }
}

void QVStrategyDropDrowMenuView::updateSelectItem(const Item& item, const Items& menuItems)
{
    // The new list has to be in place before the item is looked up in it; an empty list keeps the
    // old one.
    if (!menuItems.isEmpty())
        updateMenuItems(menuItems);
    updateSelectItem(item);
}

// Sets a choice on two levels. The highlight depends on the first level alone, compared by ID,
// while both items are looked up by title; a second item that is not found leaves
// m_secondSelectItem as it was.
void QVStrategyDropDrowMenuView::updateSelectItemSecondItem(const std::optional<Item>& first,
                                                            const std::optional<Item>& second)
{
    if (!first && !second)
        return;
    const QString firstId = first ? first->itemID() : QString();
    if (m_orginSelectItem && firstId == m_orginSelectItem->itemID())
        setHasChanged(false);
    else
        setHasChanged(m_orginSelectItem && !m_orginSelectItem->title().isEmpty());
    const qint64 at = first ? indexOfTitle(first->title()) : kNotFound;
    if (at != kNotFound) {
        m_selectItem = m_menuItems[at];
        m_currentselectIndex = at;
        if (second)
            for (const Item& sub : m_menuItems[at].subMenuItems())
                if (sub.title() == second->title()) {
                    m_secondSelectItem = sub;
                    break;
                }
    }
    // With m_showAllLvTitle off the second item's title is shown alone. With it on and both items
    // given, a second item "Weekly" under a first item with the ID "US" reads "Weekly(US)"; a
    // first item alone shows its title.
    QString title;
    if (!m_showAllLvTitle)
        title = m_secondSelectItem ? m_secondSelectItem->title() : QStringLiteral("");
    else if (first && second)
        title = QStringLiteral("%1(%2)").arg(m_secondSelectItem ? m_secondSelectItem->title() : QString(),
                                              m_selectItem ? m_selectItem->itemID() : QString());
    else
        title = first && !first->title().isEmpty() ? first->title() : QStringLiteral("");
    m_menuTitleLabel->setText(title);
    if (m_style == 3)
        setIcon(second ? second->iconName() : QString());
    setTitleInsetFor(second);
}

void QVStrategyDropDrowMenuView::updateSelectTitleWithIdex(qint64 index)
{
    // An index out of range or equal to the current one changes nothing.
    if (index < 0 || index >= m_menuItems.size() || index == m_currentselectIndex)
        return;
    m_currentselectIndex = index;
    updateSelectItem(m_menuItems[index]);
}

void QVStrategyDropDrowMenuView::updateSelectTitleWithIdex(qint64 index, qint64 secondIndex)
{
    if (index < 0 || index >= m_menuItems.size())
        return;
    // Both positions are checked before anything is stored. The same first index is accepted again
    // here, since the second level may differ.
    const Items& subs = m_menuItems[index].subMenuItems();
    if (secondIndex < 0 || secondIndex >= subs.size())
        return;
    m_currentselectIndex = index;
    updateSelectItemSecondItem(m_menuItems[index], subs[secondIndex]);
}

// The list is expected without the entry that stands for the whole. With five menu items, four
// selected ones mean everything and no highlight; three light the button and show their titles.
void QVStrategyDropDrowMenuView::updateSelectItems(const Items& items)
{
    if (items.isEmpty())
        return;
    m_mutiSelectItems = items;
    // Has to be set before setMutiTitleWithSelectItems, which reads it to choose the text.
    m_isSelectAll = m_menuItems.size() == items.size() + 1;
    setHasChanged(items.size() != m_menuItems.size() - 1);
    setMutiTitleWithSelectItems(items);
    // Until the first opening there is no list view to update; showMenuView hands it the stored
    // selection then.
    if (m_mutiSelectView)
        m_mutiSelectView->selectTitlesWithItems(items, m_isSelectAll);
}

// Sets the choice and its text; index, icon and highlight stay as they are.
void QVStrategyDropDrowMenuView::setSingleSelectItem(const std::optional<Item>& item)
{
    m_selectItem = item;
    m_menuTitleLabel->setText(item ? item->title() : QStringLiteral(""));
}

// Stores the selection without changing the text, the highlight or an open list.
void QVStrategyDropDrowMenuView::setMutiSelectArray(const Items& items)
{
    m_mutiSelectItems = items;
    m_isSelectAll = m_menuItems.size() == items.size() + 1;
}

void QVStrategyDropDrowMenuView::setOrginItemWithItem(const std::optional<Item>& item)
{
    // An empty item is refused, so a default once set cannot be removed here.
    if (!item)
        return;
    m_orginSelectItem = item;
    if (m_selectItem)
        setHasChanged(m_selectItem->title() != item->title());
}

// Goes back to the default. The single form finds the index by the default's ID and stops there;
// the multi form turns to the complete selection taken from its list view.
void QVStrategyDropDrowMenuView::resetDropView()
{
    setHasChanged(false);
    if (m_orginSelectItem)
        m_menuTitleLabel->setText(m_orginSelectItem->title());
    if (!canMutiSelect()) {
        m_currentselectIndex = m_orginSelectItem ? indexOfItemId(m_orginSelectItem->itemID()) : kNotFound;
        m_selectItem = m_orginSelectItem;
        return;
    }
    if (m_mutiSelectView && !m_mutiSelectView->items().isEmpty()) {
        // The selection is stored without the entry for the whole list, the form the count
        // comparisons expect.
        m_mutiSelectItems = m_mutiSelectView->exceptAllItems();
        m_isSelectAll = true;
    } else if (m_mutiSelectView) {
        m_mutiSelectView->selectAll();
    }
}

void QVStrategyDropDrowMenuView::setMutiTitleWithSelectItems(const Items& items)
{
    if (m_isSelectAll) {
        m_menuTitleLabel->setText(QVLocalizedString("全部"));
        return;
    }
    QStringList titles;
    for (const Item& i : items)
        titles << i.title();
    // Two items titled A and B read "A,B"; the label cuts what does not fit at the end.
    m_menuTitleLabel->setText(titles.join(u','));
}

// ---------------------------------------------------------------- opening, choices, closing

void QVStrategyDropDrowMenuView::menuBtnClick()
{
    // Focus is taken before the enabled check, so a click on a disabled drop-down still takes it
    // away from the widget that had it.
    m_menuButton->setFocus(Qt::MouseFocusReason);
    if (!m_enable)
        return;
    if (m_menuItems.isEmpty()) {
        qCInfo(lcDropMenu) << "menuTitles 数据源未设置";
        return;
    }
    showMenuView();
}

void QVStrategyDropDrowMenuView::showMenuView()
{
    if (canMutiSelect()) {
        if (m_menuItems.isEmpty()) {
            qCInfo(lcDropMenu) << "未设置menuItems";
            return;
        }
        if (m_needHighLight)
            setBorder(QStringLiteral("kTheme_f_high"));
        // List view and window are created at the first opening and used again afterwards; the
        // delegate is set just once for that reason.
        if (!m_mutiSelectView) {
            m_mutiSelectView = new QVDropDownMutiSelectMenuView(m_style == 5 ? 1 : 0, {}, nullptr);
            m_mutiSelectView->setDelegate(this);
        }
        if (!m_popWindow) {
            m_popWindow = new QVPopWindow(QRect(0, 0, 20, 20), window());
            m_popWindow->setPopDelegate(this);
        }
        const int n = int(m_menuItems.size());
        // The automatic height is 18 for each entry plus gaps of 3 around and between them: five
        // entries give 90 + 18 = 108. The other size is as wide as the button and 500 high.
        const QSize size = m_autoMutiWinSize ? QSize(width(), int(float(n) * 18.0f + float(n + 1) * 3.0f))
                                             : QSize(m_menuButton->width(), 500);
        m_popWindow->setContentView(m_mutiSelectView);
        m_mutiSelectView->updateMenuViewWithItems(m_menuItems);
        m_mutiSelectView->resize(size);
        m_popWindow->resize(size);
        // Window positions are global, so the point 5 pixels below the button is converted first.
        m_popWindow->setFrameTopLeftPoint(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height() + 5)));
        m_popWindow->popUpKeyWindow();
        // A full selection may be stored with or without the entry for the whole list, so both
        // counts are accepted.
        m_isSelectAll = m_mutiSelectItems.size() == n - 1 || m_mutiSelectItems.size() == n;
        m_mutiSelectView->selectTitlesWithItems(m_mutiSelectItems, m_isSelectAll);
        return;
    }
    if (m_needHighLight)
        setBorder(QStringLiteral("kTheme_f_high"));
    if (!m_dropMenu) {
        m_dropMenu = new QMenu();
        // Connected when the menu is created and not at each opening, so hiding it runs
        // dismissMenuView once.
        connect(m_dropMenu, &QMenu::aboutToHide, this, [this] { dismissMenuView(); });
    }
    // Built anew at each opening, so changed items, icons and marks show up.
    buildMenu();
    // popup returns at once; the choice arrives later through the actions' triggered signals.
    m_dropMenu->popup(mapToGlobal(QPoint(m_menuButton->x(), height() + 5)));
}

// Fills the menu from m_menuItems and finds the entry of an earlier second-level choice again.
// Each action carries its position as data, which the click handlers read back as the index into
// the list.
void QVStrategyDropDrowMenuView::buildMenu()
{
    m_dropMenu->clear();
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // Tells whether a second-level choice was recorded earlier; it decides below whether
    // first-level entries may be marked by title.
    const bool hadRecord = m_secondOnRecord;
    QList<QAction*> firstLevel;
    QPointer<QAction> recordedSecond;
    QPointer<QAction> recordedFirst;
    for (qsizetype i = 0; i < m_menuItems.size(); ++i) {
        const Item& item = m_menuItems[i];
        QAction* entry = nullptr;
        if (item.subMenuItems().isEmpty()) {
            entry = m_dropMenu->addAction(item.title());
            connect(entry, &QAction::triggered, this, [this, entry] { menuItemClickEvent(entry); });
        } else {
            QMenu* sub = m_dropMenu->addMenu(item.title());
            // An item with sub-items is represented by the submenu's own action. It gets no click
            // handler; its data tells secondIndexItemClickEvent the first-level index.
            entry = sub->menuAction();
            for (qsizetype j = 0; j < item.subMenuItems().size(); ++j) {
                const Item& subItem = item.subMenuItems()[j];
                QAction* subEntry = sub->addAction(subItem.title());
                subEntry->setData(qint64(j));
                if (!subItem.iconName().isEmpty())
                    subEntry->setIcon(skin.imageForName(subItem.iconName()));
                connect(subEntry, &QAction::triggered, this, [this, subEntry] { secondIndexItemClickEvent(subEntry); });
                // Both IDs have to agree, since the same sub-item ID may occur under several
                // first-level items.
                if (m_secondSelectItem && m_selectItem && subItem.itemID() == m_secondSelectItem->itemID() &&
                    item.itemID() == m_selectItem->itemID()) {
                    // Takes the copy from the present list, so title and icon are those now shown.
                    m_secondSelectItem = subItem;
                    recordedSecond = subEntry;
                    recordedFirst = entry;
                }
            }
        }
        entry->setData(qint64(i));
        if (!item.iconName().isEmpty())
            entry->setIcon(skin.imageForName(item.iconName()));
        firstLevel << entry;
    }
    if (recordedSecond) {
        m_currentSecSelItem = recordedSecond;
        m_secondOnRecord = true;
    }
    // Without check marks the record above is still kept, but no entry is marked.
    if (!m_showSelectState)
        return;
    if (recordedSecond) {
        // The parent entry is marked too, so the way to the chosen sub-item shows on the first
        // level.
        markEntry(recordedSecond, true);
        markEntry(recordedFirst, true);
    } else if (!hadRecord) {
        // Reached when no second-level choice has been recorded; the entry whose text is the
        // current title gets the mark and the others lose theirs.
        for (QAction* entry : firstLevel)
            markEntry(entry, m_selectItem && entry->text() == m_selectItem->title());
    }
}

// Handles a click on an entry without sub-items. State, text and highlight are brought up to date
// before the delegate is called, so it can read the new choice from the view.
void QVStrategyDropDrowMenuView::menuItemClickEvent(QAction* entry)
{
    if (!entry)
        return;
    if (m_selectItem && entry->text() == m_selectItem->title()) {
        QVStrategyDropDrowMenuViewDelegate* d = m_delegate.get();
        // For the entry already chosen the delegate decides whether the click counts again. No
        // delegate, no answer and false all end the click here.
        const std::optional<bool> repeat = d ? d->dropMenuShouldRepeatSelect(this, *m_selectItem) : std::nullopt;
        if (!repeat.value_or(false))
            return;
    }
    const qint64 tag = entry->data().toLongLong();
    if (tag < 0 || tag >= m_menuItems.size())
        return;
    // A copy, because a delegate that replaces the menu items during the call would invalidate a
    // reference into the list.
    const Item item = m_menuItems[tag];
    if (m_showSelectState) {
        if (m_currentSelectItem && m_currentSelectItem != entry)
            markEntry(m_currentSelectItem, false);
        markEntry(entry, true);
    }
    m_currentSelectItem = entry;
    m_selectItem = item;
    m_currentselectIndex = tag;
    m_menuTitleLabel->setText(entry->text());
    if (m_style == 3)
        setIcon(!item.selIconName().isEmpty() ? item.selIconName() : item.iconName());
    // Without a default a clicked entry counts as changed, unlike in updateSelectItem.
    setHasChanged(!m_orginSelectItem || entry->text() != m_orginSelectItem->title());
    if (QVStrategyDropDrowMenuViewDelegate* d = m_delegate.get())
        d->dropMenuViewItemClickWithDropMenuViewSelectItem(this, item);
}

void QVStrategyDropDrowMenuView::secondIndexItemClickEvent(QAction* entry)
{
    if (!entry)
        return;
    // The actions were added to the submenu by title, which makes the submenu their parent; from
    // it the first-level action and its index are found.
    QMenu* sub = qobject_cast<QMenu*>(entry->parent());
    if (m_showSelectState && sub)
        for (QAction* a : sub->actions())
            markEntry(a, a == entry);
    QAction* firstEntry = sub ? sub->menuAction() : nullptr;
    const qint64 index = firstEntry ? firstEntry->data().toLongLong() : -1;
    m_currentselectIndex = index;
    if (index < 0 || index >= m_menuItems.size())
        return;
    Item& first = m_menuItems[index];
    const qint64 tag = entry->data().toLongLong();
    if (tag < 0 || tag >= first.subMenuItems().size())
        return;
    Items subs = first.subMenuItems();
    // The sub-item carries its first-level ID along: under a first item with the ID "US" its
    // temporary value becomes "US". The changed list is written back so that the menu items and
    // the copies made below agree.
    subs[tag].setTempValue(first.itemID());
    first.setSubMenuItems(subs);
    const Item subItem = subs[tag];
    m_selectItem = first;
    m_secondSelectItem = subItem;
    m_currentSecSelItem = entry;
    m_secondOnRecord = true;
    if (m_showSelectState) {
        if (m_currentSelectItem && m_currentSelectItem != firstEntry)
            markEntry(m_currentSelectItem, false);
        markEntry(firstEntry, true);
    }
    m_currentSelectItem = firstEntry;
    // A second-level click lights the view even when the first item is the default.
    setHasChanged(true);
    m_selSubItem = subItem;
    // The clicked title alone is shown, without the first-level ID that updateSelectItemSecondItem
    // can add.
    m_menuTitleLabel->setText(entry->text());
    if (m_style == 3)
        setIcon(subItem.iconName());
    if (QVStrategyDropDrowMenuViewDelegate* d = m_delegate.get())
        d->dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(this, first, subItem);
}

// An empty selection counts as complete, the same as one with everything but the entry for the
// whole list. With five menu items, zero or four selected ones show the default's title without
// highlight, and two show their own titles, lit.
void QVStrategyDropDrowMenuView::dropMutiViewItemStateChanged(QVDropDownMutiSelectMenuView*, const Items& selectItems)
{
    const qsizetype n = m_menuItems.size();
    if (selectItems.isEmpty() || selectItems.size() == n - 1) {
        m_isSelectAll = true;
        setHasChanged(false);
        m_menuTitleLabel->setText(m_orginSelectItem ? m_orginSelectItem->title() : QStringLiteral(""));
    } else {
        m_isSelectAll = false;
        setHasChanged(true);
        setMutiTitleWithSelectItems(selectItems);
    }
    m_mutiSelectItems = selectItems;
    // The delegate receives the selection as it came, so it has to accept an empty list and read
    // it as no restriction.
    if (QVStrategyDropDrowMenuViewDelegate* d = m_delegate.get())
        d->dropMenuMutiSelectViewItemClickWithDropMenuView(this, m_mutiSelectItems);
}

void QVStrategyDropDrowMenuView::qvPopWindowWillClosed(QVPopWindow* window)
{
    // A close notice from another window is ignored.
    if (window == m_popWindow)
        dismissMenuView();
}

// Runs when either form closes. For a single choice it just restores the resting border.
void QVStrategyDropDrowMenuView::dismissMenuView()
{
    if (m_needHighLight)
        setBorder(m_borderColor.name());
    if (!canMutiSelect())
        return;
    if (m_isSelectAll || m_mutiSelectItems.isEmpty()) {
        if (m_mutiSelectView) {
            // An empty selection is turned into the full one at closing. The list view selects
            // everything first, and the result is read back without the entry for the whole list.
            m_mutiSelectView->selectAll();
            m_mutiSelectItems = m_mutiSelectView->exceptAllItems();
        }
        m_isSelectAll = true;
    }
}
