/*
 * Keeps the form as two parallel sets, row models and row views, looked up by the same item
 * identifier. Incoming values are written to the models first, and the views show them once
 * reloadData runs, so new code that writes a value has to keep that order. Events travel the other
 * way: the rows call back into the form, which either tells its delegate or adjusts another row.
 * The last entry of the volatility row's source list holds the user's own value, and several
 * methods rely on that position.
 */
#include "analysis/options/calculator/QVOptionCaculatorView.h"

#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "analysis/options/calculator/QVUSOptionCaculatorEmptyView.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

namespace {

using namespace qv::optcal;

// Turns a null string, such as the {} arguments showPricingMessage passes, into an empty but
// non-null one; other text passes unchanged.
QString nonEmptyOrBlank(const QString& s)
{
    return s.isEmpty() ? QString(QLatin1String("")) : s;
}

// A missing or invalid date gives an empty text without the suffix, so a blank date row never
// shows the Eastern label alone.
QString easternText(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return QString(QLatin1String(""));
    const QString text = date->toString(kBaseDateFormat);
    return text.isEmpty() ? text : text + u' ' + QVLocalizedString(kEasternSuffix);
}

} // namespace

QVOptionCaculatorView* QVOptionCaculatorView::OptionCaculatorViewWithArray(const QList<QVOptionCaculatorModelPtr>& rows,
                                                                           QWidget* parent)
{
    return new QVOptionCaculatorView(rows, parent);
}

QVOptionCaculatorView::QVOptionCaculatorView(const QList<QVOptionCaculatorModelPtr>& rows, QWidget* parent)
    : QVBaseView(parent), m_dataArray(rows)
{
    setObjectName(QStringLiteral("OptionCaculatorView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    // A null entry gets neither a view nor a map entry, though dataArray() still returns it. Two
    // rows with the same identifier would both be laid out, but the maps would find just the later
    // one, so identifiers have to be unique.
    for (const QVOptionCaculatorModelPtr& row : rows) {
        if (!row)
            continue;
        m_map.insert(row->itemID, row);
        auto* view = QVOptionCaculatorItemView::caculatorItemViewWithModel(row, this);
        view->setDelegate(this);
        m_itemViewMap.insert(row->itemID, view);
        m_rows << view;
    }
    // layoutRows uses the cover without a null check, so it must exist before the first layout.
    m_emptyView = new QVUSOptionCaculatorEmptyView(this);
    m_emptyView->hide();
    resize(470, int(m_rows.size()) * QVOptionCaculatorItemView::kRowHeight);
    // A widget that is not yet visible gets its resize event only when it is shown, so the rows
    // are also placed directly here.
    layoutRows();
    reloadData();
}

QVOptionCaculatorView::~QVOptionCaculatorView() = default;

void QVOptionCaculatorView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutRows();
}

void QVOptionCaculatorView::layoutRows()
{
    int y = 0;
    for (QVOptionCaculatorItemView* row : std::as_const(m_rows)) {
        row->setGeometry(0, y, width(), QVOptionCaculatorItemView::kRowHeight);
        y += QVOptionCaculatorItemView::kRowHeight;
    }
    // At a width of 470 the cover starts at x = 470 - 1 - 278 = 191 and ends at 468. The last
    // pixel column stays free for the dividing line that the calculator draws there.
    m_emptyView->setGeometry(width() - 1 - kEmptyWidth, 31, kEmptyWidth, kEmptyHeight);
    m_emptyView->raise();
}

// Changes the model alone; the caller reloads the row or the form afterwards. An identifier
// without a row is ignored.
void QVOptionCaculatorView::setRowText(const QString& itemID, const QString& text)
{
    if (const auto row = m_map.value(itemID))
        row->rightText = text;
}

void QVOptionCaculatorView::configOptionCaculatorWithStock(const std::optional<QVStockItem>& stock,
                                                           const std::optional<QVStockItem>& optionStock,
                                                           const std::optional<QDateTime>& startDate,
                                                           const std::optional<QDateTime>& dueDate,
                                                           const QString& leftTime, const QString& price,
                                                           const QString& impliedVol, const QString& historyVol)
{
    // An absent or ineffective underlying leaves the stock already in the row.
    if (stock && QVStockItem::isEffective(&*stock))
        if (const auto row = m_map.value(kParentCode))
            row->selStockItem = *stock;
    const QString name = optionStock ? optionStock->name() : QString();
    setRowText(kOptionCode, nonEmptyOrBlank(name));
    // The contract's name is the source of strike and type. An empty name blanks both rows, while
    // a name that contractTerms cannot read leaves them as they are. Any type letter other than
    // "C" is shown as a put.
    if (!name.isEmpty()) {
        if (const auto terms = contractTerms(name)) {
            setRowText(kStrickPrice, terms->strike);
            setRowText(kOptionType, QVLocalizedString(terms->typeLetter == u"C" ? "看涨期权" : "看跌期权"));
        }
    } else {
        setRowText(kStrickPrice, QString(QLatin1String("")));
        setRowText(kOptionType, QString(QLatin1String("")));
    }
    setRowText(kStartDate, easternText(startDate));
    setRowText(kDueDate, easternText(dueDate));
    setRowText(kLeftTime, nonEmptyOrBlank(leftTime));
    // An empty price means none has arrived yet, so a price already in the row, typed or quoted,
    // is kept.
    if (!price.isEmpty())
        setRowText(kStockPrice, price);
    if (const auto vol = m_map.value(kVolatility); vol && !vol->dropItems.isEmpty()) {
        QList<QVDropDownMenuItem>& sources = vol->dropItems;
        const QString customValue = sources.last().tempValue();
        // A source without a server value falls back to the custom one, and that to the default.
        // With implied "32.5", historic "" and custom "40", implied becomes 32.5 and historic 40;
        // with custom empty as well, historic and custom both take the default.
        const QString base = customValue.isEmpty() ? kDefaultCustomVol : customValue;
        for (QVDropDownMenuItem& source : sources) {
            if (source.itemID() == kVolImplied)
                source.setTempValue(impliedVol.isEmpty() ? base : impliedVol);
            else if (source.itemID() == kVolHistory)
                source.setTempValue(historyVol.isEmpty() ? base : historyVol);
        }
        if (customValue.isEmpty())
            sources.last().setTempValue(base);
        // The values behind the sources have just changed, so the current choice is selected again
        // under its old index for the row to take up the new value.
        if (auto* view = m_itemViewMap.value(kVolatility))
            view->selectSource(view->selectedSourceIndex());
    }
    reloadData();
}

void QVOptionCaculatorView::configOptionCaculatorWithPrice(const QString& price, const QString& delta,
                                                           const QString& gamma, const QString& vega,
                                                           const QString& theta, const QString& rho)
{
    // A colour left by an earlier refused pricing must not stay on a new figure or on a cleared
    // row.
    if (const auto row = m_map.value(kTheoreticalPrice))
        row->warning = false;
    setRowText(kTheoreticalPrice, nonEmptyOrBlank(price));
    setRowText(kDelta, nonEmptyOrBlank(delta));
    setRowText(kGamma, nonEmptyOrBlank(gamma));
    setRowText(kVega, nonEmptyOrBlank(vega));
    setRowText(kTheta, nonEmptyOrBlank(theta));
    setRowText(kRho, nonEmptyOrBlank(rho));
    reloadData();
}

void QVOptionCaculatorView::showPricingMessage(const QString& message)
{
    configOptionCaculatorWithPrice(message, {}, {}, {}, {}, {});
    // The call above has reset the warning and reloaded the rows, so the flag can only be set
    // after it, and this one row is then reloaded again.
    if (const auto row = m_map.value(kTheoreticalPrice)) {
        row->warning = true;
        if (auto* view = m_itemViewMap.value(kTheoreticalPrice))
            view->reloadData();
    }
}

// Touches only the six results and the volatility row, and reloads just those, so the inputs that
// belong to the new contract stay as they were filled.
void QVOptionCaculatorView::handleCodeChanged()
{
    if (const auto row = m_map.value(kTheoreticalPrice))
        row->warning = false;
    for (const QString& id : {kTheoreticalPrice, kDelta, kGamma, kVega, kTheta, kRho}) {
        setRowText(id, QString(QLatin1String("")));
        if (auto* view = m_itemViewMap.value(id))
            view->reloadData();
    }
    if (const auto vol = m_map.value(kVolatility); vol && !vol->dropItems.isEmpty()) {
        // Only the custom entry is reset; implied and historic values are left for the next base
        // data. Selecting the current index again matters when custom is the chosen source.
        vol->dropItems.last().setTempValue(kDefaultCustomVol);
        if (auto* view = m_itemViewMap.value(kVolatility)) {
            view->selectSource(view->selectedSourceIndex());
            view->reloadData();
        }
    }
}

QVOptionCaculatorModelPtr QVOptionCaculatorView::getCaculatorModelWithModelID(const QString& itemID) const
{
    // The row made for an empty identifier is new on each call and belongs to no view, so writing
    // to it changes nothing on the form.
    if (itemID.isEmpty())
        return QVOptionCaculatorModel::modelWithStyle(QVOptionCaculatorModel::ReadOnly, {}, {});
    return m_map.value(itemID);
}

void QVOptionCaculatorView::setEmptyViewWithShow(bool show)
{
    m_emptyView->setVisible(show);
    m_emptyView->textLabel()->setStringValue(QVLocalizedString("暂无期权"));
    // The button is always the opposite of the cover. A caller that wants it disabled for another
    // reason, such as an expired contract, has to call setCaculateBtnState after this method.
    setCaculateBtnState(!show);
}

void QVOptionCaculatorView::setCaculateBtnState(bool enabled)
{
    if (auto* view = m_itemViewMap.value(kCaculate))
        view->setCaculateBtnEnable(enabled);
}

void QVOptionCaculatorView::reloadData()
{
    for (QVOptionCaculatorItemView* row : std::as_const(m_rows))
        row->reloadData();
}

void QVOptionCaculatorView::optionCaculatorOptionBtnClick(QVOptionCaculatorItemView*)
{
    if (auto* d = m_delegate.get())
        d->optionCacalatorOptionBtnClick(this);
}

void QVOptionCaculatorView::optionCaculatorItemViewSwithBtnClickWithId(QVOptionCaculatorItemView* row,
                                                                       const QString& ID)
{
    if (!row || row->model()->itemID != kCalType)
        return;
    // European exercise is priced by Black-Scholes alone: the model's label shows instead.
    if (auto* model = m_itemViewMap.value(kPricingModel))
        model->setSwitchBtnBgViewState(ID == u"2");
}

void QVOptionCaculatorView::optionCaculatorItemViewSearchStock(QVOptionCaculatorItemView*, const QVStockItem& stock)
{
    if (auto* d = m_delegate.get())
        d->optionCacalatorStockChanged(this, stock);
}

void QVOptionCaculatorView::optionCaculatorItemViewIconBtnClickEvent(QVOptionCaculatorItemView* row)
{
    if (!row || row->model()->itemID != kStockPrice)
        return;
    // The delegate runs first, so the volatility step below copies the implied value that the
    // sources hold once the refresh call has returned.
    if (auto* d = m_delegate.get())
        d->optionCacalatorShouldRefreshData(this);
    optionCaculatorItemViewDidStockPriceChangedEvent(row);
}

void QVOptionCaculatorView::optionCaculatorItemViewRightBtnClickEvent(QVOptionCaculatorItemView* row)
{
    if (!row || row->model()->itemID != kCaculate)
        return;
    if (auto* d = m_delegate.get())
        d->optionCacalatorShouldCaculateData(this);
}

void QVOptionCaculatorView::optionCaculatorItemViewDidStockPriceChangedEvent(QVOptionCaculatorItemView*)
{
    auto* view = m_itemViewMap.value(kVolatility);
    const auto vol = m_map.value(kVolatility);
    if (!view || !vol || vol->dropItems.isEmpty())
        return;
    // The index is used unchecked in at() below, so the row view must report a position inside the
    // source list.
    const int selected = view->selectedSourceIndex();
    if (vol->dropItems.at(selected).itemID() != kVolImplied)
        return;
    // The implied volatility belonged to the old price: it is kept as the user's own.
    const int custom = int(vol->dropItems.size()) - 1;
    // With implied 32.5 selected and custom at 50, custom becomes 32.5 and is then selected. The
    // figure on the form stays the same, but a later implied volatility from the server no longer
    // replaces it.
    vol->dropItems[custom].setTempValue(vol->dropItems.at(selected).tempValue());
    view->selectSource(custom);
    view->reloadData();
}
