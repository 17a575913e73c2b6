/*
 * Runs the page where alerts for one security are listed, added and changed. A choice in the
 * search box goes through request to the quote feed, then resetPropertyTypes reloads the list and
 * either opens the editor, when there are no alerts, or closes it. Feed updates flow back into the
 * header and the editor. The flag m_editorOpen ties the parts together: while it is set, rows are
 * passive, adding is disabled and the list starts below the panel. New alerts are sent by the
 * page's own request; changes, switches and deletions go to the owner's blocks.
 */
#include "analysis/alerts/QVStockWarningSettingNew.h"

#include "analysis/alerts/QVStockWarningEditVC.h"
#include "analysis/alerts/QVStockWarningImages.h"
#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

// Vertical positions from the top of the page. The list and the editor panel both start at
// kSetListTop, 105, just under the second line; an open panel pushes the list further down.
constexpr int kSetMargin = 16;
constexpr int kSetSearchTop = 10;
constexpr int kSetHeaderTop = 40;
constexpr int kSetLineTop = 70;
constexpr int kSetCountTop = 76;
constexpr int kSetLine2Top = 104;
constexpr int kSetListTop = kSetLine2Top + 1;

QWidget* setLineWidget(QWidget* parent, const QString& hex)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qv::alertHexColor(hex));
    w->setPalette(p);
    return w;
}

void setSetLabelColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// The size reaches setFontPixels, so it counts pixels despite the parameter's name.
QLabel* setSizedLabel(QWidget* parent, double points)
{
    auto* l = new QLabel(parent);
    QFont f = l->font();
    qv::setFontPixels(f, points);
    l->setFont(f);
    setSetLabelColor(l, QColor(0x33, 0x33, 0x33));
    return l;
}

} // namespace

QVStockWarningSettingNew::QVStockWarningSettingNew(QWidget* parent)
    : QWidget(parent),
      m_feed(std::make_unique<QVStockWarningQuoteFeed>()),
      m_setRequest(std::make_unique<QVStockWarningSetRequest>())
{
    // The callbacks below check this pointer, so a copy of one that outlives the page does
    // nothing.
    QPointer<QVStockWarningSettingNew> self(this);
    m_feed->updated = [self] {
        if (self)
            self->updateStockInfo();
    };
    m_feed->rightsChanged = [self] {
        if (self)
            self->updateDelayOrBMPRefreshButtonState();
    };
    // The owner reloads first, while the editor is still open; cancelEditState then closes the
    // panel and redraws the rows.
    m_setRequest->accepted = [self] {
        if (!self)
            return;
        if (self->reloadWarningListBlock)
            self->reloadWarningListBlock();
        self->cancelEditState();
    };

    m_searchViewBgView = new QWidget(this);
    m_searchViewBgView->setObjectName(QStringLiteral("searchViewBgView"));
    m_searchViewBgView->setStyleSheet(QStringLiteral("#searchViewBgView { border: 1px solid %1; background: white; }")
                                          .arg(kSearchBorderColor));
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_searchViewBgView);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setSupportSectionStocks(false);
    m_stockSearchVc->setFollowTheme(false);
    m_stockSearchVc->setResultViewOffset(QRectF(0, 0, 230, 0));
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_stockSearchVc->setBorderColor(qv::alertHexColor(kSearchBorderColor));
    m_stockSearchVc->setBackgroundColor(QColor(Qt::white));
    m_stockSearchVc->setTxtColor(QColor(Qt::black));

    m_stockNameLabel = setSizedLabel(this, 13);
    m_priceLabel = setSizedLabel(this, 16);
    m_highAndLowLimitedLabel = setSizedLabel(this, 12);
    m_bmpRefreshBtn = new QToolButton(this);
    m_bmpRefreshBtn->setAutoRaise(true);
    m_bmpRefreshBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_ref")));
    m_bmpRefreshBtn->setIconSize(QSize(16, 16));
    m_bmpRefreshBtn->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(m_bmpRefreshBtn, &QToolButton::clicked, this, &QVStockWarningSettingNew::bmpRefBtnClick);
    const QString tip = QVLocalizedString("延时15分钟");
    const double tipWidth = qv::CountString::widthWithTextFontSizeMaxHeight(tip, 12, 20) + 5;
    m_delayTipsBtn = new QVTipsButton(QRect(0, 0, 16, 16), QStringLiteral("QVTrade_Yan"), tip, QSizeF(tipWidth, 20), this);
    // The delay type is read at the click, not here, so it belongs to the security shown at that
    // time.
    m_delayTipsBtn->setClickBlock([self](QVTipsButton*) {
        if (self && self->m_hooks.switchDelayMarket)
            self->m_hooks.switchDelayMarket(self->m_feed->delaySwitchType());
    });
    m_delayTipsBtn->hide();

    m_lineView = setLineWidget(this, kLineColor);
    m_line2 = setLineWidget(this, kLineColor);
    m_lblWarningCount = setSizedLabel(this, 12);
    m_btnAddWarning = new QPushButton(QVLocalizedString("新增预警"), this);
    m_btnAddWarning->setFlat(true);
    m_btnAddWarning->setCursor(Qt::PointingHandCursor);
    m_btnAddWarning->setIconSize(QSize(16, 16));
    connect(m_btnAddWarning, &QPushButton::clicked, this, &QVStockWarningSettingNew::addNewWarningClick);

    m_scrollView = new QVScrollView(this);
    m_scrollView->setDelegate(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_tableView = new QWidget;
    m_tableView->setAutoFillBackground(false);
    m_scrollView->setDocumentView(m_tableView);
    m_lblNoData = setSizedLabel(this, 13);
    m_lblNoData->setText(QVLocalizedString("未设置提醒"));
    m_lblNoData->setAlignment(Qt::AlignCenter);
    setSetLabelColor(m_lblNoData, qv::alertHexColor(QStringLiteral("999999")));

    resize(520, 444);
    // Called by hand because Qt holds back the resize event of a widget that is not yet shown. It
    // also gives the add button its first picture and colour.
    layoutWarningListHeight();
    updateWarningCountTips();
    reloadTable();
}

QVStockWarningSettingNew::~QVStockWarningSettingNew()
{
    // The search box goes first; the quote feed ends its subscription with it.
    m_stockSearchVc.reset();
}

// Creates the editor hidden on first use and returns the same one afterwards; as a child widget it
// is destroyed with the page. Code that must not create it, such as editPanelHeight and
// layoutParts, reads m_editVc and checks it for null.
QVStockWarningEditVC* QVStockWarningSettingNew::editVc()
{
    if (!m_editVc) {
        m_editVc = new QVStockWarningEditVC(this);
        m_editVc->hide();
        QPointer<QVStockWarningSettingNew> self(this);
        m_editVc->setSaveBlock([self](const StockRemindVo& r) {
            if (self)
                self->saveWarningConfig(r);
        });
        m_editVc->setCancelBlock([self] {
            if (self)
                self->cancelEditState();
        });
        m_editVc->setPermissionBlock([self](bool usOption) {
            if (self && self->m_hooks.permissionPrompt)
                self->m_hooks.permissionPrompt(usOption);
        });
    }
    return m_editVc;
}

// ---------------------------------------------------------------------------------------------
// Security

void QVStockWarningSettingNew::request(const std::optional<QVStockItem>& s)
{
    // Stays false for an empty argument or the same security code. The quote is then asked for
    // again, but the list and the editor are left as they are.
    bool changed = false;
    if (s) {
        const QVStockItem n = QVStockItem::itemWithCode(s->securityCode(), s->name(), s->dataType());
        const std::optional<QVStockItem>& old = m_feed->stockItem();
        if (!old || n.securityCode() != old->securityCode()) {
            // Compared before setSecurity, because old may refer to the feed's own item. With no
            // earlier security this is false, which leads to the full rebuild of the editor.
            const bool sameDataType = old && old->dataType() == n.dataType();
            m_feed->setSecurity(n);
            changed = true;
            resetPropertyTypes(true, !sameDataType);
        }
    }
    // Runs after the reset, so the editor starts with what the feed holds so far and gets later
    // figures when updated calls updateStockInfo.
    m_feed->requestQuote(changed);
    m_stockSearchVc->setCurrentItem(m_feed->stockEntity());
    updateDelayOrBMPRefreshButtonState();
}

void QVStockWarningSettingNew::resetPropertyTypes(bool changed, bool dataTypeChanged)
{
    if (!changed)
        return;
    m_shouldUpdateEditState = true;
    // The list comes first because updateEditState decides by whether it is empty. The editor then
    // needs the new security before its reset, since the panel height depends on what that
    // security supports.
    reloadWarningListDatas();
    syncLastPriceToEditView();
    // A new data type rebuilds the editor's controls and opens it for the moment; the same type
    // only resets the values. The closing updateEditState settles the result: with two alerts the
    // panel is hidden again, with none it stays open for a new one.
    if (dataTypeChanged)
        resetEditViewContainUI();
    else
        editVc()->resetRemindParam();
    editVc()->setRemindModel(nullptr);
    updateEditState();
}

// Also runs on each feed update, so the editor works with the current quote. The first call
// creates the editor.
void QVStockWarningSettingNew::syncLastPriceToEditView()
{
    editVc()->setStockEntity(m_feed->stockEntity());
    editVc()->setRelateStock(m_feed->relateStock());
}

// ---------------------------------------------------------------------------------------------
// Alert list

void QVStockWarningSettingNew::reloadWarningListDatas()
{
    // Entries are built anew with the edit mark off. Without a security or a getWarningList block
    // the list stays empty, and the count and the no-data text follow from that.
    m_arrWarningList.clear();
    if (getWarningList && m_feed->stockItem())
        for (const QVStockRemindPtr& r : getWarningList(*m_feed->stockItem()))
            m_arrWarningList << Entry{false, r};
    sortWarningList();
    updateWarningCountTips();
    reloadTable();
}

// Moves records with status 0 to the end and keeps the order within both groups. Statuses 0, 1, 0,
// 1 for A, B, C, D give B, D, A, C. An entry without a record counts as switched on.
void QVStockWarningSettingNew::sortWarningList()
{
    std::stable_partition(m_arrWarningList.begin(), m_arrWarningList.end(),
                          [](const Entry& e) { return !e.record || e.record->status() != 0; });
}

void QVStockWarningSettingNew::updateWarningCountTips()
{
    m_lblWarningCount->setText(QVLocalizedString("已设置预警（%1）").arg(m_arrWarningList.size()));
}

QVStockRemindPtr QVStockWarningSettingNew::stockRemindParam(int row) const
{
    return row >= 0 && row < m_arrWarningList.size() ? m_arrWarningList[row].record : nullptr;
}

bool QVStockWarningSettingNew::editStateAtRow(int row) const
{
    return row >= 0 && row < m_arrWarningList.size() && m_arrWarningList[row].editState;
}

QVStockWarningIitemView* QVStockWarningSettingNew::rowView(int row) const
{
    return row >= 0 && row < m_rows.size() && row < m_arrWarningList.size() ? m_rows[row] : nullptr;
}

void QVStockWarningSettingNew::reloadTable()
{
    // Row views are reused; only missing ones are made and surplus ones go.
    while (m_rows.size() < m_arrWarningList.size()) {
        auto* row = QVStockWarningIitemView::stockWarningItemView(m_tableView);
        QPointer<QVStockWarningSettingNew> self(this);
        row->setEditBlock([self](int r, const QVStockRemindPtr& record) {
            if (self)
                self->rowEdit(r, record);
        });
        row->setDeleteBlock([self](int r, const QVStockRemindPtr& record) {
            if (self)
                self->rowDelete(r, record);
        });
        row->setSwitchBlock([self](int r, const QVStockRemindPtr& record) {
            if (self)
                self->rowSwitch(r, record);
        });
        m_rows << row;
    }
    // Surplus views go by deleteLater because this can run inside a click on one of them. Deleting
    // the first of three alerts drops the last view and refills the other two.
    while (m_rows.size() > m_arrWarningList.size())
        m_rows.takeLast()->deleteLater();
    for (int i = 0; i < m_arrWarningList.size(); ++i)
        reloadRow(i);
    const int width = m_scrollView->viewport()->width();
    m_tableView->resize(width, kRowHeight * int(m_arrWarningList.size()));
    m_lblNoData->setVisible(m_arrWarningList.isEmpty());
}

void QVStockWarningSettingNew::reloadRow(int i)
{
    if (i < 0 || i >= m_rows.size() || i >= m_arrWarningList.size())
        return;
    QVStockWarningIitemView* row = m_rows[i];
    row->setDelegate(this);
    row->setIsWarningListItem(false);
    // Types and row number are set before the record, because setDataModel composes the text at
    // once from them.
    row->setStockType(m_feed->stockType());
    row->setMarketType(m_feed->marketType());
    row->setRow(i);
    row->setDataModel(m_arrWarningList[i].record);
    row->setGeometry(0, i * kRowHeight, m_scrollView->viewport()->width(), kRowHeight);
    // The row open in the editor is marked.
    row->setAutoFillBackground(m_arrWarningList[i].editState);
    // The colour is set on every row but painted only where autoFillBackground is on.
    QPalette p = row->palette();
    p.setColor(QPalette::Window, qv::alertHexColor(QStringLiteral("EAF4FF")));
    row->setPalette(p);
    row->show();
}

void QVStockWarningSettingNew::rowEdit(int row, const QVStockRemindPtr& record)
{
    if (m_editorOpen)
        return;
    enterEditState(record);
    if (row >= 0 && row < m_arrWarningList.size()) {
        // Marked after enterEditState, whose reloadTable has drawn the rows with the mark still
        // off, so this one row is drawn again.
        m_arrWarningList[row] = Entry{true, record};
        reloadRow(row);
    }
}

void QVStockWarningSettingNew::rowDelete(int row, const QVStockRemindPtr& record)
{
    if (m_editorOpen || row < 0 || row >= m_arrWarningList.size())
        return;
    // The entry leaves the list before the owner hears of it. The record stays alive meanwhile,
    // because deleteClick holds its own copy of the pointer.
    m_arrWarningList.removeAt(row);
    reloadTable();
    if (deleteBlock && record)
        deleteBlock(record);
}

// The row has already turned the record's status, so the owner receives the new state. The sort
// then moves a switched-off alert behind the active ones. The row number is not needed, as the
// record identifies the alert.
void QVStockWarningSettingNew::rowSwitch(int, const QVStockRemindPtr& record)
{
    if (m_editorOpen)
        return;
    if (modifyBlock && record)
        modifyBlock(record);
    sortWarningList();
    reloadTable();
}

// Rows ask this in updateHoverState and again in switchClick. After the answer changes they must
// be refreshed, which reloadTable does for the editor and scrollViewScrollDidEnd does for
// scrolling.
bool QVStockWarningSettingNew::warningItemViewSupportHover(QVStockWarningIitemView*, int)
{
    return !m_editorOpen && !m_isScrolling;
}

void QVStockWarningSettingNew::scrollViewBeginScroll(QVScrollView*)
{
    m_isScrolling = true;
}

void QVStockWarningSettingNew::scrollViewScrollDidEnd(QVScrollView*)
{
    m_isScrolling = false;
    for (QVStockWarningIitemView* row : std::as_const(m_rows))
        row->updateHoverState();
}

// ---------------------------------------------------------------------------------------------
// Edit panel

int QVStockWarningSettingNew::editPanelHeight() const
{
    // The session box needs both the feature and a security that supports it, the overnight box
    // only the security. The panel is 150 high with neither, 208 with one and 268 with both;
    // without an editor it is 150.
    const bool feature = UserModel::currentUser().whiteList().supportStockWarningAskBid;
    const QVStockWarningEditVC* editor = m_editVc;
    const bool session = editor && feature && (editor->supportBidding() || editor->supportUSBfAft());
    const bool overnight = editor && editor->supportUSOverNight();
    if (session && overnight)
        return 268;
    if (session || overnight)
        return 208;
    return 150;
}

void QVStockWarningSettingNew::resetEditViewContainUI()
{
    QVStockWarningEditVC* editor = editVc();
    // The height comes from the security the editor holds, so syncLastPriceToEditView must have
    // run before.
    editor->setGeometry(0, kSetListTop, width(), editPanelHeight());
    if (!m_editorOpen) {
        m_editorOpen = true;
        editor->show();
        editor->raise();
    }
    editor->resetContainUI();
}

void QVStockWarningSettingNew::layoutWarningListHeight()
{
    // Must follow each change of m_editorOpen or of the panel height. On a page 444 high with a
    // 208 panel, the list starts at 105 + 208 = 313 and keeps 131; with the editor closed the gap
    // is 0.
    m_scrollTopVGap = m_editorOpen && m_editVc ? m_editVc->height() : 0;
    m_btnAddWarning->setEnabled(!m_editorOpen);
    m_btnAddWarning->setIcon(qv::alertImage(m_editorOpen ? QStringLiteral("QVCommon_bellAdd_gray")
                                                         : QStringLiteral("QVCommon_bellAdd")));
    m_btnAddWarning->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #%1; }")
                                       .arg(m_editorOpen ? kDisabledColor : kHighlightColor));
    layoutParts();
}

// A null record means a new alert. The security is passed on before the panel is sized, and the
// record is filled in after the controls are reset. The final reloadTable makes the rows ask the
// delegate again and turn passive.
void QVStockWarningSettingNew::enterEditState(const QVStockRemindPtr& record)
{
    syncLastPriceToEditView();
    if (!m_editorOpen)
        resetEditViewContainUI();
    layoutWarningListHeight();
    editVc()->setRemindModel(record.get());
    reloadTable();
}

void QVStockWarningSettingNew::cancelEditState()
{
    if (m_editorOpen && m_editVc) {
        m_editVc->hide();
        m_editorOpen = false;
    }
    layoutWarningListHeight();
    // At most one entry is marked, because rowEdit refuses while the editor is open, so the search
    // ends at the first. Clearing the mark before reloadTable removes the highlight.
    for (Entry& e : m_arrWarningList)
        if (e.editState) {
            e.editState = false;
            break;
        }
    reloadTable();
}

// A security without alerts goes straight to the editor for a new one; otherwise the list is
// shown.
void QVStockWarningSettingNew::updateEditState()
{
    if (m_arrWarningList.isEmpty())
        enterEditState(nullptr);
    else
        cancelEditState();
}

void QVStockWarningSettingNew::addNewWarningClick()
{
    if (m_editorOpen)
        return;
    editVc()->setRemindModel(nullptr);
    enterEditState(nullptr);
}

void QVStockWarningSettingNew::saveWarningConfig(const StockRemindVo& r)
{
    // An empty id marks a new alert.
    if (!r.id().empty()) {
        // An existing alert: the window changes it; the panel closes on its answer.
        if (modifyBlock)
            modifyBlock(qv::copyOfRemind(r));
        return;
    }
    // Without a stock entity nothing is sent and the panel stays as it is. After a successful
    // request the accepted callback closes it.
    if (const auto stock = m_feed->stockEntity())
        m_setRequest->requestSetStockWarning(r, *stock);
}

// ---------------------------------------------------------------------------------------------
// Search box

void QVStockWarningSettingNew::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    request(QVStockItem::itemWithCode(entry->securityCode(), entry->name(), entry->dataType()));
    m_stockSearchVc->setCurrentItem(m_feed->stockEntity());
    // Focus goes back to the box so another security can be entered straight away.
    m_stockSearchVc->becomeFirstResponder();
}

bool QVStockWarningSettingNew::searchVCValidateStock(QVStockSearchVc*, const QVStockModel& entry)
{
    // Inline warrants only with the alert-on-bid-and-ask feature.
    return entry.stockType() != 9 || UserModel::currentUser().whiteList().supportStockWarningAskBid;
}

bool QVStockWarningSettingNew::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    m_stockSearchVc->selectCurrentText();
    return false;
}

// A press on the page's own background takes the focus out of the search box.
void QVStockWarningSettingNew::mousePressEvent(QMouseEvent* event)
{
    m_stockSearchVc->resignFirstResponder();
    QWidget::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Quote header

void QVStockWarningSettingNew::updateStockInfo()
{
    const auto stock = m_feed->stockEntity();
    if (stock) {
        const QVStockWarningQuoteFeed::HeaderTexts texts = QVStockWarningQuoteFeed::headerTexts(*stock);
        // A snapshot made only from the code has no name yet: the chosen security's is shown.
        const QString identityName = m_feed->stockItem() ? m_feed->stockItem()->name() : QString();
        m_stockNameLabel->setText(texts.name.isEmpty() && !identityName.isEmpty() ? identityName : texts.name);
        m_priceLabel->setText(texts.price);
        m_highAndLowLimitedLabel->setText(texts.change);
        const QColor color = texts.colorName.isEmpty() ? QColor(Qt::lightGray) : qv::skinColor(texts.colorName);
        setSetLabelColor(m_priceLabel, color);
        setSetLabelColor(m_highAndLowLimitedLabel, color);
    } else {
        m_stockNameLabel->setText(QStringLiteral("--"));
        m_priceLabel->setText(QStringLiteral("--"));
        m_highAndLowLimitedLabel->setText(QStringLiteral("--"));
    }
    // The columns depend on the text just set, so they are measured again here.
    layoutHeaderWidths();
    syncLastPriceToEditView();
}

void QVStockWarningSettingNew::layoutHeaderWidths()
{
    const double nameText = qv::CountString::widthWithTextFontSizeMaxHeight(m_stockNameLabel->text(), 13, 17);
    double wn = std::max(std::ceil(nameText), 50.0);
    double w = qv::CountString::widthWithTextFontSizeMaxHeight(m_priceLabel->text(), 16, 17);
    // Wide prices get extra room: a measured width of 80.2 becomes 82.2, is rounded up to 83 and
    // ends as 85 with the fixed margin of 2.
    if (w > 100)
        w += 4;
    else if (w > 70)
        w += 2;
    const double wp = std::max(std::ceil(w) + 2, 12.0);
    const double wc =
        std::max(std::ceil(qv::CountString::widthWithTextFontSizeMaxHeight(m_highAndLowLimitedLabel->text(), 12, 15)) + 2, 48.0);
    // Price and change keep their widths and the name gives way. At page width 520 the refresh
    // button starts at 484, so the change text may end at 476. With a price 42 wide and a change
    // 48 wide the limit is 380, which leaves the name at most 364 from the margin of 16.
    const int changeRight = m_bmpRefreshBtn->x() - 8;
    const double limit = changeRight - wc - wp - 6;
    if (kSetMargin + wn > limit)
        wn = limit - kSetMargin;
    m_stockNameLabel->setGeometry(kSetMargin, kSetHeaderTop, int(std::max(0.0, wn)), 24);
    // QRect's right() is the last pixel inside, so adding 4 leaves a gap of 3; the two gaps make
    // up the 6 taken off the limit.
    m_priceLabel->setGeometry(m_stockNameLabel->geometry().right() + 4, kSetHeaderTop, int(wp), 24);
    m_highAndLowLimitedLabel->setGeometry(m_priceLabel->geometry().right() + 4, kSetHeaderTop, int(wc), 24);
}

// Both buttons occupy the same spot at the right end of the header; the feed's two answers decide
// what is visible there.
void QVStockWarningSettingNew::updateDelayOrBMPRefreshButtonState()
{
    m_delayTipsBtn->setVisible(m_feed->isDelayed());
    m_bmpRefreshBtn->setVisible(m_feed->refreshButtonVisible());
}

void QVStockWarningSettingNew::bmpRefBtnClick()
{
    // The security is unchanged, so request only renews the quote; the list has to be reloaded
    // separately.
    request(m_feed->stockItem());
    reloadWarningListDatas();
}

// ---------------------------------------------------------------------------------------------
// Layout and life

void QVStockWarningSettingNew::layoutParts()
{
    const int w = width();
    m_searchViewBgView->setGeometry(kSetMargin, kSetSearchTop, 200, 24);
    m_stockSearchVc->setGeometry(1, 1, 198, 22);
    // Placed before layoutHeaderWidths, which reads this button's left edge as the limit for the
    // header texts.
    m_bmpRefreshBtn->setGeometry(w - kSetMargin - 20, kSetHeaderTop + 2, 20, 20);
    m_delayTipsBtn->setGeometry(m_bmpRefreshBtn->x() + 2, kSetHeaderTop + 4, 16, 16);
    layoutHeaderWidths();
    m_lineView->setGeometry(0, kSetLineTop, w, 1);
    m_lblWarningCount->setGeometry(kSetMargin, kSetCountTop, 200, 24);
    m_btnAddWarning->setGeometry(w - kSetMargin - 100, kSetCountTop, 100, 24);
    m_line2->setGeometry(0, kSetLine2Top, w, 1);
    if (m_editVc && m_editorOpen)
        m_editVc->setGeometry(0, kSetListTop, w, m_editVc->height());
    const int listTop = kSetListTop + m_scrollTopVGap;
    m_scrollView->setGeometry(0, listTop, w, std::max(0, height() - listTop));
    m_lblNoData->setGeometry(0, listTop + 20, w, 24);
    // Content and rows take the viewport's width, so they are sized after the scroll view has its
    // new geometry.
    m_tableView->resize(m_scrollView->viewport()->width(), kRowHeight * int(m_arrWarningList.size()));
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setGeometry(0, i * kRowHeight, m_scrollView->viewport()->width(), kRowHeight);
}

void QVStockWarningSettingNew::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Parts are laid out again only when the size differs from the last one handled.
    if (size() != m_lastLayoutSize) {
        m_lastLayoutSize = size();
        layoutParts();
    }
}

void QVStockWarningSettingNew::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The feed is told whenever the page appears and, in hideEvent, when it goes; the buttons are
    // then set from the feed's present state.
    m_feed->viewWillAppear();
    updateDelayOrBMPRefreshButtonState();
}

void QVStockWarningSettingNew::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_feed->viewWillDisappear();
}

void QVStockWarningSettingNew::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(249, 249, 249));
}
