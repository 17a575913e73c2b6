/*
 * Stacks the rows that lie over the top of a chart: superimposed securities, one row per selected
 * indicator or an empty row with a menu button, and a fold button. State changes lead to
 * layoutTechIdxOverlayBar, which works out the bar's height from the selected types, the fold
 * state and the percent scale, then creates, places, hides or drops rows. Row and menu actions
 * edit m_arrTechIdxTypes first, lay out next and tell the host last. The newest record is kept so
 * that rows created later can show values at once.
 */
#include "indicator/settings/QVTechIdxOverlayBar.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "ui/chart/QVStockSuperimposeTipsVC.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/HoverButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>


namespace {

QColor overlaySkinColour(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

QVTechIdxOverlayBar::QVTechIdxOverlayBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTechIdxOverlayBar"));
    m_bgColor = overlaySkinColour("kTheme_kmain_bg");
    m_bgColor.setAlphaF(0.8f);
    m_toolBarBgColor = overlaySkinColour("kTheme_kline_subtitle_bg");
    setAttribute(Qt::WA_StyledBackground);
    setRowBackground(this, m_bgColor);

    m_stockOverlayBgView = new QWidget(this);
    m_stockOverlayBgView->setObjectName(QStringLiteral("stockOverlayBgView"));
    m_stockOverlayBgView->setAttribute(Qt::WA_StyledBackground);
    setRowBackground(m_stockOverlayBgView, m_toolBarBgColor);
    m_stockOverlayBgView->hide();

    m_techIdxEmptyView = new QWidget(this);
    m_techIdxEmptyView->setObjectName(QStringLiteral("techIdxEmptyView"));
    m_techIdxEmptyView->setAttribute(Qt::WA_StyledBackground);
    setRowBackground(m_techIdxEmptyView, m_toolBarBgColor);
    m_techIdxEmptyView->hide();
    m_btnTechNam = new HoverButton(m_techIdxEmptyView);
    m_btnTechNam->setObjectName(QStringLiteral("btnTechNam"));
    m_btnTechNam->setFocusPolicy(Qt::NoFocus);
    // Right-to-left layout puts the arrow image behind the text.
    m_btnTechNam->setLayoutDirection(Qt::RightToLeft);
    const QPixmap fold = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")).pixmap(16, 16);
    m_btnTechNam->setImage(fold);
    m_btnTechNam->setAlternateImage(fold);
    m_btnTechNam->setNeedHover(false);
    m_btnTechNam->setHoverBorder(false);
    m_btnTechNam->setText(QVLocalizedString("指标"));
    QPalette p = m_btnTechNam->palette();
    p.setColor(QPalette::ButtonText, overlaySkinColour("kTheme_t_main"));
    m_btnTechNam->setPalette(p);
    // The text is widened by 16 for the arrow and 10 for spacing, but not below 64: a text of 24
    // gives 64, one of 60 gives 86.
    m_btnTechNam->setGeometry(12, 0, std::max(64, m_btnTechNam->fontMetrics().horizontalAdvance(m_btnTechNam->text()) + 16 + 10), kRowHeight);
    connect(m_btnTechNam, &QPushButton::clicked, this, [this] { btnTechNamAction(); });

    m_btnFold = new QPushButton(this);
    m_btnFold->setObjectName(QStringLiteral("btnFold"));
    m_btnFold->setCheckable(true);
    m_btnFold->setFlat(true);
    m_btnFold->setFocusPolicy(Qt::NoFocus);
    m_btnFold->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
    m_btnFold->hide();
    // The signal carries the state after the click, and checked means expanded.
    connect(m_btnFold, &QPushButton::clicked, this, [this](bool checked) { btnFoldAction(checked); });

    m_isFold = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kFoldStateKey));
    // The preference stores "folded" while the button shows "expanded", hence the negation.
    // setChecked does not emit clicked, so loading the state does not write it back.
    m_btnFold->setChecked(!m_isFold);
    resetFoldImage();
}

QVTechIdxOverlayBar::~QVTechIdxOverlayBar() = default;

void QVTechIdxOverlayBar::setRowBackground(QWidget* row, const QColor& colour)
{
    QPalette p = row->palette();
    p.setColor(QPalette::Window, colour);
    row->setPalette(p);
    // Without this flag a child widget does not paint its palette's window colour.
    row->setAutoFillBackground(true);
}

QMenu* QVTechIdxOverlayBar::techTypeMenu()
{
    // Created on first use and kept for later openings; the bar is its parent and deletes it.
    if (!m_techTypeMenu) {
        m_techTypeMenu = new QMenu(this);
        m_techTypeMenu->setObjectName(QStringLiteral("techTypeMenu"));
    }
    return m_techTypeMenu;
}

// ---- Selection ----

void QVTechIdxOverlayBar::selectTechTypes(const QList<qint64>& types, bool trigger)
{
    // The old list is copied before it is overwritten. Size and membership are compared, not
    // order: [1, 2] to [2, 1] is stored but causes neither a layout nor a host call.
    const QList<qint64> old = m_arrTechIdxTypes;
    m_arrTechIdxTypes = types;
    bool changed = old.size() != types.size();
    for (qint64 t : types)
        changed = changed || !old.contains(t);
    if (changed)
        arrTechIdxTypeDidChanged(trigger);
}

void QVTechIdxOverlayBar::arrTechIdxTypeDidChanged(bool trigger)
{
    layoutTechIdxOverlayBar();
    // With trigger false a caller can set the list without hearing its own change back.
    if (trigger)
        if (auto* d = m_delegate.get())
            d->techIdxBarSelMainTypes(this, m_arrTechIdxTypes);
}

void QVTechIdxOverlayBar::setIsKlinePercentScale(bool percent)
{
    if (percent == m_isKlinePercentScale)
        return;
    // The scale decides whether the securities row is shown, so a change can alter the bar's
    // height.
    m_isKlinePercentScale = percent;
    layoutTechIdxOverlayBar();
}

void QVTechIdxOverlayBar::updateValue(const std::shared_ptr<KLineChartRecordEntity>& record)
{
    // Kept because techIdxTipsForType hands it to rows created after this call.
    m_currentRecord = record;
    for (QVTechIdxTipsVC* row : std::as_const(m_arrTechIdxTipsVC))
        row->updateValue(record);
}

QVTechIdxTipsVC* QVTechIdxOverlayBar::techIdxTipsForType(qint64 type)
{
    // Rows are reused by their type, so changing one indicator leaves the other rows in place.
    for (QVTechIdxTipsVC* row : std::as_const(m_arrTechIdxTipsVC))
        if (row->currentTechIdxType() == type)
            return row;
    // The new row does not have the wanted type yet. The layout sets it right after this call, and
    // must do so before its clean-up loop, which drops rows whose type is not selected.
    auto* row = new QVTechIdxTipsVC(this);
    row->setDelegate(this);
    row->updateValue(m_currentRecord);
    m_arrTechIdxTipsVC.append(row);
    return row;
}

// ---- Layout ----

void QVTechIdxOverlayBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // layoutTechIdxOverlayBar records its target size before it resizes the bar, so the event it
    // causes ends here instead of starting another layout.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutTechIdxOverlayBar();
}

void QVTechIdxOverlayBar::layoutTechIdxOverlayBar()
{
    // The securities row needs both a superimposed item and the percent scale.
    const bool s = !m_arrSuperimposeItems.isEmpty() && m_isKlinePercentScale;
    const int n = int(m_arrTechIdxTypes.size());
    // Folding has no effect below two indicators, whatever the saved state says.
    const bool f = n >= 2 && m_isFold;
    const int h1 = s ? kRowHeight : 0;
    // Heights in rows: with securities shown and three indicators, 1 + 3 + 1 = 5 unfolded and 1 +
    // 1 + 1 = 3 folded. With nothing selected or superimposed, the empty row alone remains.
    const int h2 = f || n == 0 ? kRowHeight : kRowHeight * n;
    const int h3 = n >= 2 ? kRowHeight : 0;
    const int hAll = h1 + h2 + h3;
    const int w = width();
    // The bar hangs down from its top-left point.
    m_currentSize = QSize(w, hAll);
    setGeometry(m_pLeftTop.x(), m_pLeftTop.y(), w, hAll);
    // With the securities row above it already in the tool bar colour, the empty row changes to
    // the plain bar colour.
    setRowBackground(m_techIdxEmptyView, s ? m_bgColor : m_toolBarBgColor);

    int y = 0;
    if (s) {
        m_stockOverlayBgView->setGeometry(0, y, w, kRowHeight);
        m_stockOverlayBgView->show();
        y += kRowHeight;
    } else {
        m_stockOverlayBgView->hide();
    }
    // Called after the background row has its new height, because the tips are centred in it.
    updateSuperimposeLayout();

    // Number of indicator rows shown; a folded bar keeps just the first.
    const int v = f ? 1 : n;
    if (n == 0) {
        m_techIdxEmptyView->setGeometry(0, y, w, kRowHeight);
        m_techIdxEmptyView->show();
        y += kRowHeight;
    } else {
        m_techIdxEmptyView->hide();
        for (int i = 0; i < n && i < v; ++i) {
            // Finds or creates the row; the position comes from the selection order, not from the
            // order in m_arrTechIdxTipsVC.
            QVTechIdxTipsVC* row = techIdxTipsForType(m_arrTechIdxTypes.at(i));
            setRowBackground(row, i == 0 ? m_toolBarBgColor : m_bgColor);
            row->setGeometry(0, y, w, kRowHeight);
            row->setCurrentTechIdxType(m_arrTechIdxTypes.at(i));
            row->show();
            y += kRowHeight;
        }
    }
    // Rows past the visible count stay hidden; rows whose type left the list go.
    QList<QVTechIdxTipsVC*> kept;
    for (QVTechIdxTipsVC* row : std::as_const(m_arrTechIdxTipsVC)) {
        const qsizetype at = m_arrTechIdxTypes.indexOf(row->currentTechIdxType());
        // This can run inside the row's own close callback, so the row is hidden now and deleted
        // from the event loop; deleting it here would destroy an object still in use.
        if (at < 0) {
            row->hide();
            row->deleteLater();
            continue;
        }
        // Folded rows are hidden but kept, so they go on receiving records and can be shown again
        // without being rebuilt.
        if (at >= v)
            row->hide();
        kept.append(row);
    }
    m_arrTechIdxTipsVC = kept;

    if (n >= 2) {
        // Uses the extra row of height that was reserved for two or more indicators.
        m_btnFold->setGeometry(9, y, 20, 20);
        m_btnFold->show();
    } else {
        m_btnFold->hide();
    }
}

// ---- Superimposed securities ----

QColor QVTechIdxOverlayBar::superimposeColorWithIndex(int index)
{
    // Both tables have three entries, which is why the index is limited to 0 to 2 before they are
    // read. Index 1 gives #999999 on a K-line chart and #ADADAD on the others.
    static const char* kline[] = {"#D979B7", "#999999", "#E68240"};
    static const char* fs[] = {"#F24BEF", "#ADADAD", "#FF5454"};
    if (index < 0 || index > 2)
        return QColor(255, 128, 0); // the system orange
    const bool isKline = m_chartViewType > 1;
    // A reference into the cache, so the colour parsed below is stored and reused on later calls.
    std::optional<QColor>& slot = isKline ? m_klineDjColors[index] : m_fsDjColors[index];
    if (!slot)
        slot = QColor(QString::fromLatin1(isKline ? kline[index] : fs[index]));
    return *slot;
}

void QVTechIdxOverlayBar::setArrSuperimposeItems(const QList<QVStockItem>& items)
{
    m_arrSuperimposeItems = items;
    // Tips are matched to items by position: existing ones are updated and new ones added at the
    // end. The close handling relies on this pairing.
    for (int i = 0; i < items.size(); ++i) {
        QVStockSuperimposeTipsVC* tip = nullptr;
        if (i < m_arrSuperimposeTipsViews.size()) {
            tip = m_arrSuperimposeTipsViews.at(i);
        } else {
            tip = new QVStockSuperimposeTipsVC(m_stockOverlayBgView);
            // The tip can call back late, so the bar is held weakly.
            QPointer<QVTechIdxOverlayBar> self(this);
            tip->closeBlock = [self](const std::shared_ptr<QVStockItem>& stock) {
                if (self && stock)
                    self->closeSuperimposeStock(*stock);
            };
            m_arrSuperimposeTipsViews.append(tip);
        }
        // The tip gets its own copy, so later changes to the item list do not reach it.
        tip->updateWithStock(std::make_shared<QVStockItem>(items.at(i)), superimposeColorWithIndex(i));
        tip->show();
    }
    // Drops surplus tips from the end; going from three items to one removes two. They are hidden
    // at once because deleteLater leaves them in place until the event loop runs.
    while (m_arrSuperimposeTipsViews.size() > items.size()) {
        QVStockSuperimposeTipsVC* tip = m_arrSuperimposeTipsViews.takeLast();
        tip->hide();
        tip->deleteLater();
    }
    // An empty list removes the securities row, so the bar's height is worked out again.
    layoutTechIdxOverlayBar();
}

void QVTechIdxOverlayBar::closeSuperimposeStock(const QVStockItem& stock)
{
    // The host is told before the lookup, since it may set a new item list during the call. If the
    // security is gone by then, the index stays -1 and no further tip is removed.
    if (auto* d = m_delegate.get())
        d->techIdxBarCloseSuperimposeStock(this, stock);
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_arrSuperimposeItems.size(); ++i)
        if (m_arrSuperimposeItems.at(i).securityCode() == stock.securityCode()) {
            at = i;
            break;
        }
    // The index comes from the item list but is used on the tips, so it is checked against their
    // count.
    if (at >= 0 && at < m_arrSuperimposeTipsViews.size()) {
        QVStockSuperimposeTipsVC* tip = m_arrSuperimposeTipsViews.takeAt(at);
        tip->hide();
        tip->deleteLater();
    }
}

void QVTechIdxOverlayBar::updateSuperimposeLayout()
{
    // On K-line charts the tips depend on the percent scale; on other types they are not hidden
    // here, though the row they sit in may be.
    const bool hidden = m_chartViewType >= 2 ? !m_isKlinePercentScale : false;
    const int y = int((m_stockOverlayBgView->height() - 20) * 0.5);
    int x = 14;
    for (QVStockSuperimposeTipsVC* tip : std::as_const(m_arrSuperimposeTipsViews)) {
        const QFontMetrics fm(tip->lblName()->font());
        // The text gets 22 pixels more, with a minimum of 41: a text of 40 gives 62, so a first
        // tip at 14 puts the next at 14 + 62 + 8 = 84.
        const int w = int(std::max(double(fm.horizontalAdvance(tip->lblName()->text())) + 6 + 16, 41.0));
        tip->setGeometry(x, y, w, 20);
        tip->setHidden(hidden);
        tip->_layoutUI();
        x += w + 8;
    }
}

QList<QRect> QVTechIdxOverlayBar::superimposeTipFrames() const
{
    QList<QRect> frames;
    // Rectangles are relative to m_stockOverlayBgView, the parent of the tips, not to the bar.
    for (QVStockSuperimposeTipsVC* tip : m_arrSuperimposeTipsViews)
        frames.append(tip->geometry());
    return frames;
}

QList<QWidget*> QVTechIdxOverlayBar::superimposeTipViews() const
{
    // The pointers still belong to the bar, and a later change of items may delete them, so
    // callers should not keep them.
    QList<QWidget*> views;
    for (QVStockSuperimposeTipsVC* tip : m_arrSuperimposeTipsViews)
        views.append(tip);
    return views;
}

// ---- "指标" menu and fold ----

void QVTechIdxOverlayBar::btnTechNamAction()
{
    // A list source supplied from outside wins over the built-in list of main indicators. An empty
    // result opens no menu.
    const QList<qint64> types = m_getAllTechTypes ? m_getAllTechTypes() : KLineCommon::allMainIndexTypes();
    if (types.isEmpty())
        return;
    QMenu* menu = techTypeMenu();
    // The menu object is reused, so the entries of the last opening have to go first.
    menu->clear();
    QPointer<QVTechIdxOverlayBar> self(this);
    KLineCommon::setTechItemForMenu(menu, types, m_arrTechIdxTypes, [self](qint64 type) {
        if (self)
            self->menuItemClick(type);
    });
    KLineCommon::popCarouselStyleAction(m_btnTechNam, menu);
}

void QVTechIdxOverlayBar::menuItemClick(qint64 type)
{
    // Picking a type that is already selected changes nothing: with [1, 2] selected, choosing 1
    // leaves both.
    if (m_arrTechIdxTypes.contains(type))
        return;
    // A choice here replaces the whole list.
    selectTechTypes(type == -1 ? QList<qint64>{} : QList<qint64>{type}, true);
}

void QVTechIdxOverlayBar::btnFoldAction(bool expanded)
{
    m_isFold = !expanded;
    // Saved on each click, so the next bar that is created starts with the same fold state.
    QVPreferenceManager::setPreferenceValue(m_isFold, kFoldStateKey);
    resetFoldImage();
    layoutTechIdxOverlayBar();
    // Runs after the layout, which may just have created rows for the indicators that were folded
    // away.
    updateValue(m_currentRecord);
}

void QVTechIdxOverlayBar::resetFoldImage()
{
    m_btnFold->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(
        m_isFold ? QStringLiteral("QVStock_indicator_put") : QStringLiteral("QVStock_indicator_un")));
}

// ---- Rows ----

std::optional<QList<qint64>> QVTechIdxOverlayBar::techIdxTipsGetAllTypes(QVTechIdxTipsVC* tips)
{
    Q_UNUSED(tips);
    // No value means that no list source is set, which a caller can tell apart from a source that
    // returns an empty list.
    if (!m_getAllTechTypes)
        return std::nullopt;
    return m_getAllTechTypes();
}

QList<qint64> QVTechIdxOverlayBar::techIdxTipsGetSelTechTypes(QVTechIdxTipsVC* tips)
{
    Q_UNUSED(tips);
    // The whole selection, including types whose rows are folded away.
    return m_arrTechIdxTypes;
}

void QVTechIdxOverlayBar::techIdxTipsForTypeIsReveal(QVTechIdxTipsVC* tips, qint64 type, bool reveal)
{
    Q_UNUSED(tips);
    if (auto* d = m_delegate.get())
        d->techIdxBarForTypeIsReveal(this, type, reveal);
}

void QVTechIdxOverlayBar::techIdxTipsDidClickConfig(QVTechIdxTipsVC* tips, qint64 type)
{
    Q_UNUSED(tips);
    if (auto* d = m_delegate.get())
        d->techIdxBarDidClickConfig(this, type);
}

void QVTechIdxOverlayBar::techIdxTipsDidClose(QVTechIdxTipsVC* tips, qint64 type)
{
    Q_UNUSED(tips);
    // The type leaves the list first; the layout then finds its row without a match and drops it.
    m_arrTechIdxTypes.removeAll(type);
    arrTechIdxTypeDidChanged(true);
}

void QVTechIdxOverlayBar::techIdxTipsDidReplaceWithType(QVTechIdxTipsVC* tips, qint64 oldType, qint64 newType)
{
    Q_UNUSED(tips);
    // A choice of -1 clears the whole selection, not just the row it came from.
    if (newType == -1) {
        selectTechTypes({}, true);
        return;
    }
    // Replaces in place to keep the row order: in [3, 5], changing 5 to 7 gives [3, 7]. An unknown
    // old type falls back to the first place, so changing 9 to 7 gives [7, 5].
    qsizetype at = m_arrTechIdxTypes.indexOf(oldType);
    if (at < 0)
        at = 0;
    // Fails just for an empty list, where the index is 0; the new type is then appended.
    if (at < m_arrTechIdxTypes.size())
        m_arrTechIdxTypes[at] = newType;
    else if (m_arrTechIdxTypes.isEmpty())
        m_arrTechIdxTypes.append(newType);
    arrTechIdxTypeDidChanged(true);
}
