/*
 * Lists watchlist groups as check boxes and turns the ticked ones into an add, delete, move or
 * copy request for the chosen securities. The owner sets the securities and the menu; setMenuArr()
 * picks the starting ticks and builds the boxes, and clicks then change m_selectIndexes, which is
 * the record the boxes are drawn from. OK builds a Confirm from it and calls the current manager,
 * but does not close anything: the window closes when a success notification arrives. A group
 * created from here comes back through the delegate method, which keeps it for the next
 * setMenuArr() and asks the owner to refill the list.
 */
#include "watchlist/ui/QVOptionalGroupOperateVC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVThemeColor.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptionalGroupWc.h"
#include "watchlist/ui/QVOptionalStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QFontMetricsF>

#include <algorithm>

namespace {

// A hint too long for one line breaks after its first clause ("，", ", " or "; "), so that the
// second line holds a whole clause rather than the last character or two of the text.
QString groupHintLines(const QString& text, const QFont& font, int width)
{
    // The width is measured in the label's own font, and a text that fits is returned on one line.
    if (QFontMetricsF(font).horizontalAdvance(text) <= width)
        return text;
    // The mark must have text on both sides, or one of the lines would be empty. In the Chinese
    // hint for an empty move or copy list the comma is at index 9, so the first line takes ten
    // characters including the comma.
    if (const qsizetype at = text.indexOf(u'，'); at > 0 && at + 1 < text.size())
        return text.left(at + 1) + u'\n' + text.mid(at + 1);
    // The mark stays on the first line and the blank after it is dropped: in "No other groups;
    // click" the mark is at 15, so the lines are "No other groups;" and "click". The marks are
    // tried in this order, so a comma wins over an earlier semicolon. With no match the label's
    // word wrap does the breaking.
    for (const QString& mark : {QStringLiteral(", "), QStringLiteral("; "), QStringLiteral(". ")})
        if (const qsizetype at = text.indexOf(mark); at > 0 && at + 2 < text.size())
            return text.left(at + 1) + u'\n' + text.mid(at + 2);
    return text;
}

} // namespace

QVOptionalGroupOperateVC::QVOptionalGroupOperateVC(int operateType, QWidget* parent)
    : QWidget(parent)
    , m_operateType(operateType)
{
    setAutoFillBackground(true);

    switch (operateType) {
    case kDelete:
        m_descLabel = qv::optionalstyle::label(this, QVLocalizedString("请选择删除的分组："), 12);
        break;
    case kMove:
        m_descLabel = qv::optionalstyle::label(this, QVLocalizedString("请选择移动的分组："), 12);
        break;
    case kCopy:
        m_descLabel = qv::optionalstyle::label(this, QVLocalizedString("请选择复制的分组："), 12);
        break;
    default:
        m_descLabel = qv::optionalstyle::label(this, QVLocalizedString("请选择添加的分组："), 12);
        break;
    }

    m_descLabel->setObjectName(QStringLiteral("groupPrompt"));
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_documentView = new QWidget;
    m_documentView->setObjectName(QStringLiteral("groupDocumentView"));
    m_documentView->setFixedSize(kDocumentWidth, m_documentContentHeight);
    // The list's white (the scroll area fills its document with the document's own Window
    // colour; a translucent document has nothing painted under it, a black strip without a
    // compositor).
    m_scrollView = new QScrollArea(this);
    m_scrollView->setFrameShape(QFrame::StyledPanel);
    m_scrollView->setWidget(m_documentView);
    // The document's size is set by hand in sizeDocument(), so the scroll area must not resize it.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->viewport()->setAutoFillBackground(true);
    m_scrollView->viewport()->setObjectName(QStringLiteral("groupListViewport"));
    // The viewport gets its real size only with the layout, so its resize events are watched to
    // keep the document filling it.
    m_scrollView->viewport()->installEventFilter(this);
    m_documentView->setAutoFillBackground(true);
    m_emptyHintLabel = qv::optionalstyle::label(m_documentView, QString(), 12);
    m_emptyHintLabel->setObjectName(QStringLiteral("groupEmptyHint"));
    m_emptyHintLabel->setAlignment(Qt::AlignCenter);
    m_emptyHintLabel->setWordWrap(true);
    m_emptyHintLabel->hide();

    m_addNewGroupBtn = qv::optionalstyle::button(this, QVLocalizedString("新建分组"), false, false);
    m_addNewGroupBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_klineAdd")));
    m_addNewGroupBtn->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }").arg(qv::optionalstyle::kAccent.name()));
    // A delete can only choose among existing groups, so it offers no new one.
    m_addNewGroupBtn->setHidden(operateType == kDelete);
    m_okBtn = qv::optionalstyle::button(this, QVLocalizedString("确认"), true, false);
    m_cancelBtn = qv::optionalstyle::button(this, QVLocalizedString("取消"), false, false);
    m_okBtn->setFixedSize(64, 24);
    m_cancelBtn->setFixedSize(64, 24);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addNewGroupBtn);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_okBtn);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(8);
    root->addWidget(m_descLabel);
    root->addWidget(m_scrollView, 1);
    root->addLayout(buttons);

    connect(m_okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
    connect(m_addNewGroupBtn, &QPushButton::clicked, this, [this] { addNewGroupBtnClick(); });

    applyLook();
    qv::followTheme(this, [this] { applyLook(); });

    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    // These notices do not say which pop-up asked, so completed() also runs in an object whose own
    // request is not the one that succeeded.
    for (const QString& name : {QVOptionalStocksManager::kAddStockSuccess, QVOptionalStocksManager::kDeleteStockSuccess,
                                QVOptionalStocksManager::kMoveStockSuccess})
        center.addObserver(this, [this](const QVNotification&) { completed(); }, name);
}

QVOptionalGroupOperateVC::~QVOptionalGroupOperateVC() = default;

void QVOptionalGroupOperateVC::applyLook()
{
    const bool white = QVSkinThemeManager::shareSkinManager().skinID() == QVSkinThemeManager::kWhiteSkinID;
    const qv::optionalstyle::SettingsLook look = qv::optionalstyle::settingsLook();
    const QColor ground = white ? qv::optionalstyle::kPopupBackground : look.background;
    // The list on its own ground: white in the white skin, the skin's field colour in the others.
    // In the window's sheet, as the sheet polishes every child and drops palettes set on them (the
    // scroll area fills its document with the document's own ground; a translucent document has
    // nothing painted under it, a black strip without a compositor).
    qv::optionalstyle::applySettingsLook(
        this, QStringLiteral("#groupDocumentView, #groupListViewport { background: %1; }"
                             " #groupEmptyHint { background: transparent; }")
                  .arg(look.field.name()));
    // The palettes are set after the sheet, since applying the sheet would drop them again. The
    // text colours follow last for the same reason.
    QPalette p = palette();
    p.setColor(QPalette::Window, ground);
    setPalette(p);
    QPalette vp = m_scrollView->viewport()->palette();
    vp.setColor(QPalette::Window, look.field);
    vp.setColor(QPalette::WindowText, look.text);
    m_scrollView->viewport()->setPalette(vp);
    m_documentView->setPalette(vp);
    qv::optionalstyle::setTextColor(m_descLabel, look.text);
    qv::optionalstyle::setTextColor(m_emptyHintLabel, look.headerText);
}

bool QVOptionalGroupOperateVC::isWholeWatchlistEntry(const GroupPtr& entry)
{
    // An entry without an id stands for the whole watchlist. A null entry is not one.
    return entry && entry->groupId.isEmpty();
}

void QVOptionalGroupOperateVC::setSelStockArr(const QList<QVStockItem>& stocks)
{
    // An empty list leaves the earlier selection in place. A list that holds only ineffective
    // items does replace it, with an empty one.
    if (stocks.isEmpty())
        return;
    QList<QVStockItem> kept;
    for (const QVStockItem& s : stocks)
        if (QVStockItem::isEffective(&s))
            kept << s;
    m_selStockArr = kept;
}

int QVOptionalGroupOperateVC::listedSourceGroup() const
{
    if (!m_sourceGroup)
        return -1;
    // Entry 0 of a delete is the whole watchlist, never a group of its own.
    for (int i = m_operateType == kDelete ? 1 : 0; i < int(m_menuArr.size()); ++i) {
        const GroupPtr& entry = m_menuArr[i];
        // The same object matches, and so does another object with the same id. Two empty ids do
        // not count as equal, or the whole watchlist entry would match a source without an id.
        if (entry && (entry == m_sourceGroup || (!entry->groupId.isEmpty() && entry->groupId == m_sourceGroup->groupId)))
            return i;
    }
    return -1;
}

QList<int> QVOptionalGroupOperateVC::selectIndexes() const
{
    // The set has no order of its own, so the indexes are sorted here for callers that depend on
    // menu order.
    QList<int> out(m_selectIndexes.cbegin(), m_selectIndexes.cend());
    std::sort(out.begin(), out.end());
    return out;
}

void QVOptionalGroupOperateVC::setMenuArr(const Groups& entries)
{
    // The ticks must be settled before rebuildBoxes(), which copies them to the new boxes. An add
    // starts with entry 0, a copy with a group just created, and a move with nothing, so there the
    // user has to choose. For a delete over the whole watchlist, A and B, a source group B gives
    // {2}, and no listed source gives {0, 1, 2}.
    m_menuArr = entries;
    m_selectIndexes.clear();
    const int n = int(m_menuArr.size());
    if (m_operateType == kAdd && n > 0) {
        m_selectIndexes.insert(0);
    } else if (m_operateType == kDelete) {
        // Asked from inside one of the listed groups, the pop-up starts on that group alone: a
        // confirm then takes the securities out of it, not out of every group and the watchlist.
        const int asked = listedSourceGroup();
        for (int i = 0; i < n; ++i)
            if (asked < 0 || i == asked)
                m_selectIndexes.insert(i);
    } else if (m_operateType == kCopy && m_operateGroup) {
        // The match is by object, not by id: the refilled menu has to contain the very object the
        // name window delivered.
        for (int i = 0; i < n; ++i)
            if (m_menuArr[i] == m_operateGroup)
                m_selectIndexes.insert(i);
    }
    rebuildBoxes();
    // The new group counts for one filling only; a later opening of the pop-up must not tick it
    // again.
    m_operateGroup.reset();
    // A move or copy with no other custom group lists nothing: the hint says how to make one.
    const bool empty = m_menuArr.isEmpty();
    if (empty)
        m_emptyHintLabel->setText(groupHintLines(m_operateType == kDelete
                                                     ? QVLocalizedString("暂无可删除的分组")
                                                     : QVLocalizedString("暂无其他自定义分组，可点击“新建分组”创建"),
                                                 m_emptyHintLabel->font(), kDocumentWidth - 20));
    // This comes after rebuildBoxes(), which has sized the document for zero entries, a height of
    // 7, too low for the hint.
    if (empty)
        sizeDocument(kEmptyHintHeight + 6);
    m_emptyHintLabel->setGeometry(10, 3, kDocumentWidth - 20, kEmptyHintHeight);
    m_emptyHintLabel->setVisible(empty);
    m_emptyHintLabel->raise();
}

void QVOptionalGroupOperateVC::sizeDocument(int contentHeight)
{
    // The content height is remembered so that a later resize can work out the size again. The
    // document is never smaller than the viewport: 150 of content in a view 200 high gives 200,
    // while 300 stays 300 and scrolls.
    m_documentContentHeight = contentHeight;
    const QSize view = m_scrollView->viewport()->size();
    m_documentView->setFixedSize(std::max(kDocumentWidth, view.width()), std::max(contentHeight, view.height()));
}

bool QVOptionalGroupOperateVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollView->viewport() && event->type() == QEvent::Resize)
        sizeDocument(m_documentContentHeight);
    // The event is only observed here; the base class result lets the viewport handle its resize
    // as usual.
    return QWidget::eventFilter(watched, event);
}

void QVOptionalGroupOperateVC::rebuildBoxes()
{
    // The old boxes are deleted at once, so this must not be reached from a box's own click
    // handler.
    qDeleteAll(m_btnsArrM);
    m_btnsArrM.clear();
    const int n = int(m_menuArr.size());
    sizeDocument(kEntryPitch * n + 7);
    for (int k = 0; k < n; ++k) {
        const GroupPtr& g = m_menuArr[k];
        // A null entry still gets a box, without a text, because the position in m_btnsArrM must
        // equal the position in m_menuArr.
        QCheckBox* box = qv::optionalstyle::checkBox(m_documentView, g ? g->name : QString());
        box->setGeometry(10, 3 + kEntryPitch * k, kDocumentWidth - 20, kEntryHeight);
        box->show();
        // The captured index holds as long as the menu does, since each new menu brings new boxes.
        // clicked is not emitted by setChecked(), so syncBoxes() causes no calls back into
        // checkBoxClick().
        connect(box, &QCheckBox::clicked, this, [this, k] { checkBoxClick(k); });
        m_btnsArrM << box;
    }
    syncBoxes();
}

void QVOptionalGroupOperateVC::syncBoxes()
{
    for (int i = 0; i < m_btnsArrM.size(); ++i)
        m_btnsArrM[i]->setChecked(m_selectIndexes.contains(i));
}

void QVOptionalGroupOperateVC::checkBoxClick(int index)
{
    if (index < 0 || index >= m_btnsArrM.size())
        return;
    // Qt has already toggled the box when clicked arrives, so this is the new state, not the one
    // before the click.
    const bool on = m_btnsArrM[index]->isChecked();
    const bool whole = isWholeWatchlistEntry(m_menuArr.value(index));
    // In a delete, the whole watchlist entry works as a switch for the complete list: ticking it
    // ticks every entry, unticking it clears them.
    if (m_operateType == kDelete && whole) {
        m_selectIndexes.clear();
        if (on)
            for (int i = 0; i < m_menuArr.size(); ++i)
                m_selectIndexes.insert(i);
        syncBoxes();
        return;
    }
    // An add always includes the whole watchlist, so a click that unticked this entry is undone.
    if (m_operateType == kAdd && whole) {
        m_btnsArrM[index]->setChecked(true);
        m_selectIndexes.insert(index);
        return;
    }
    if (on)
        m_selectIndexes.insert(index);
    else
        m_selectIndexes.remove(index);
    if (m_operateType == kDelete)
        syncBoxes();
}

QVOptionalGroupOperateVC::Groups QVOptionalGroupOperateVC::tickedGroupsBottomUp() const
{
    Groups out;
    const QList<int> ticked = selectIndexes();
    // The indexes are walked from the highest down, and the whole watchlist entry is left out as
    // it has no id. With 0, 1 and 3 ticked the result is the group at 3, then the group at 1.
    for (auto it = ticked.crbegin(); it != ticked.crend(); ++it) {
        const GroupPtr& g = m_menuArr.value(*it);
        if (g && !g->groupId.isEmpty())
            out << g;
    }
    return out;
}

std::optional<QVOptionalGroupOperateVC::Confirm> QVOptionalGroupOperateVC::confirmRequest() const
{
    // No tick means no request, and okBtnClick() then does nothing.
    if (m_selectIndexes.isEmpty())
        return std::nullopt;
    Confirm c;
    c.operateType = m_operateType;
    c.groups = tickedGroupsBottomUp();
    // isSys tells the manager that the whole watchlist is meant and no group of its own. In an add
    // with only entry 0 ticked the groups are empty and isSys is true; with 0 and 2 ticked, the
    // group at 2 is sent and isSys is false.
    if (m_operateType == kAdd || m_operateType == kCopy)
        c.isSys = c.groups.isEmpty();
    else if (m_operateType == kDelete)
        c.isSys = c.groups.isEmpty() || m_selectIndexes.size() == m_menuArr.size();
    return c;
}

void QVOptionalGroupOperateVC::okBtnClick()
{
    const std::optional<Confirm> c = confirmRequest();
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!c || !manager)
        return;
    // The pop-up stays open after each of these calls, until completed() is reached through a
    // success notice. Add and copy are the same request to the manager; a move also names the
    // group the securities come from.
    switch (m_operateType) {
    case kAdd:
    case kCopy:
        manager->addStocks(m_selStockArr, c->groups, c->isSys);
        break;
    case kDelete:
        manager->deleteStocksFromGroup(c->groups, m_selStockArr, c->isSys);
        break;
    case kMove:
        manager->moveStocks(m_selStockArr, c->groups, m_sourceGroup);
        break;
    default:
        break;
    }
}

void QVOptionalGroupOperateVC::completed()
{
    // The owner's block runs before the window is closed, so it still finds the pop-up open.
    if (m_okBtnClickBlock)
        m_okBtnClickBlock();
    closeWindow();
}

void QVOptionalGroupOperateVC::closeWindow()
{
    QWidget* w = window();
    // window() returns this object itself when it has no parent window, and then there is nothing
    // around it to close. The visibility test keeps a success notice from closing a window that is
    // already hidden.
    if (w != this && w->isVisible())
        w->close();
}

void QVOptionalGroupOperateVC::cancelBtnClick()
{
    closeWindow();
}

void QVOptionalGroupOperateVC::keyPressEvent(QKeyEvent* event)
{
    // Return confirms as the OK button does; other keys go on to the parent widgets.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okBtnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVOptionalGroupOperateVC::addNewGroupBtnClick()
{
    if (!m_addGroupWc) {
        // The name window is made on first use without a parent, so showCentered() places it on
        // the primary screen. The unique_ptr owns it.
        m_addGroupWc = std::make_unique<QVOptionalAddGroupWc>(QVOptionalAddGroupWc::kNewGroup);
        m_addGroupWc->setDelegate(this);
        // The name window counts as part of the pop-up for the click-outside rule.
        m_addGroupWc->setProperty(QVOptionalGroupWc::kSubWindowProperty, true);
        // Qt applies a change of modality when a window is shown, so it is set before the first
        // showCentered(). While the name window is open, the pop-up behind it takes no input.
        m_addGroupWc->setWindowModality(Qt::ApplicationModal);
    }
    m_addGroupWc->textField()->setPlaceholderText(QVLocalizedString("最多5个汉字/10个字符"));
    m_addGroupWc->showCentered();
}

void QVOptionalGroupOperateVC::optionalAddGroupWindow(QVOptionalAddGroupWc* window, const GroupPtr& group)
{
    (void)window;
    if (!group || group->name.isEmpty())
        return;
    // The group has to be stored before the block runs, so that a setMenuArr() called from the
    // block finds it and can tick it in a copy.
    m_operateGroup = group;
    if (m_updateGroupBlock)
        m_updateGroupBlock(this);
}
