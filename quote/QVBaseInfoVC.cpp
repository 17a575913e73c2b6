/*
 * Draws a box with a security's open, high, low, previous close, volume and amount, and optionally
 * a last-price row, a US session strip, a hover chart and a field pop-up. setStockItem switches
 * the security: it drops the old subscription, asks the push manager for a snapshot, then decides
 * on the strip and lays the box out. Snapshots and pushes come back through the two stockSubRecv
 * callbacks and end in reloadRefreshData, pushes being held to the configured interval. Observers
 * and the subscription live only while the box is on screen: showEvent starts them and hideEvent
 * ends them. The chart and the pop-up exclude each other, so opening one dismisses the other.
 */
#include "quote/QVBaseInfoVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVStockSubscribeSubPushManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/QVAroundMarketVC.h"
#include "quote/QVStockBaseInfo.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "models/quote/StockDetailServices.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVTipsButton.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVAppMiniWC.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcBaseInfo, "qv.quote.baseinfo")

namespace {

// Looks the colour up at the moment of the call, which suits paintEvent; the labels take a
// skinTextColor instead, because they keep their colour between paints.
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// A text colour of the skin that follows a switch of skins.
qv::ThemeColor skinTextColor(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

bool present(const QString& s)
{
    return !s.isEmpty();
}

} // namespace

// Creates the labels and the chart button whatever the flags say; isShowLastPrice only decides
// whether layout shows the price row and whether the delay tip exists. Code that touches
// m_delayTipsBtn therefore has to test it for null, while the price labels can be used in both
// modes.
QVBaseInfoVC::QVBaseInfoVC(bool isVertical, bool isShowLastPrice, QWidget* parent)
    : QWidget(parent), m_isVertical(isVertical), m_isShowPrice(isShowLastPrice)
{
    setObjectName(QStringLiteral("QVBaseInfoVC"));
    // Without tracking, Qt sends move events only while a button is held, and the hover chart
    // would not open on a plain hover.
    setMouseTracking(true);
    const char* titles[FieldCount] = {"今开", "最高", "最低", "昨收", "成交量", "成交额"};
    QFont f = font();
    qv::setFontPixels(f, 12);
    auto label = [&](const QString& text) {
        auto* l = new QVLabel(text, this);
        l->setFont(f);
        // The labels let the mouse through, so presses and moves reach this widget and clickAt and
        // pointerMovedTo can test them in its own coordinates. The chart button below is set the
        // same way.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    for (int i = 0; i < FieldCount; ++i) {
        m_tits[size_t(i)] = label(QVLocalizedString(titles[i]));
        m_tits[size_t(i)]->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
        m_txts[size_t(i)] = label(QStringLiteral("--"));
        m_txts[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // These three keep one colour for good; open, high and low are recoloured against the previous
    // close on every redraw.
    for (Field fld : {PreClose, Volume, Amount})
        m_txts[fld]->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_priceTxt = label(QStringLiteral("--"));
    QFont big = f;
    qv::setFontPixels(big, kPriceFontSize);
    big.setBold(true);
    m_priceTxt->setFont(big);
    m_zdTxt = label(QStringLiteral("0.00"));
    m_zdfTxt = label(QStringLiteral("0.00%"));
    for (QVLabel* l : {m_priceTxt, m_zdTxt, m_zdfTxt})
        l->setTextColor(skinTextColor("kTheme_main_stop"));
    m_kLineBtn = new QVButton(QString(), qv::skinImage(QStringLiteral("QVCommon_trend")), false, this);
    m_kLineBtn->setObjectName(QStringLiteral("kLineBtn"));
    m_kLineBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_kLineBtn->resize(16, 16);
    m_stockEntity = std::make_shared<QVStockModel>();
    // Has to run before the first layoutUI, which walks the two ordered arrays and not m_tits and
    // m_txts.
    saveData();
    if (m_isShowPrice) {
        // The delayed-quote tip.
        const QString tip = QVLocalizedString("延时15分钟");
        const double w = CommonTools::getSizeWithStringSizeFontLineSpacing(tip, QSizeF(1e6, 20), 11.5, 1).width();
        const QString image = QVSkinThemeManager::shareSkinManager().commonImagePathForName(QStringLiteral("QVTrade_Yan"));
        m_delayTipsBtn = new QVTipsButton(QRect(0, 0, 14, 14), image.isEmpty() ? QStringLiteral("QVTrade_Yan") : image,
                                          tip, QSizeF(w + 5, 20), this);
        m_delayTipsBtn->setObjectName(QStringLiteral("delayTipsBtn"));
        m_delayTipsBtn->hide();
        // The security is read when the tip is clicked, not when it is built, so the switch always
        // concerns the one now shown. Nothing happens without a security or when no switch service
        // is installed.
        m_delayTipsBtn->setClickBlock([this](QVTipsButton*) {
            if (!m_stockItem)
                return;
            const qint64 type = QVBMPSwitchHandle::delaySwitchTypeForMarket(m_stockItem->marketType(),
                                                                          m_stockItem->stockType());
            if (const auto& sw = qv::StockDetailServices::current().switchDelayMarke)
                sw(type);
        });
    }
    layoutUI();
}

// Takes the delegates off before tearing down. The push manager can then not call back into a box
// being destroyed, and deleting the pop-up cannot run qvPopWindowWillClosed, which would schedule
// a second deletion of the same window.
QVBaseInfoVC::~QVBaseInfoVC()
{
    observe(false);
    if (m_stockPushManager) {
        m_stockPushManager->setDelegate(nullptr);
        m_stockPushManager->unSubscribeStockInfo();
    }
    if (m_popWindow)
        m_popWindow->setPopDelegate(nullptr);
    delete m_popWindow;
}

// Makes the manager on first use and sets this box as its delegate. The destructor and
// reqUnorderStock test the pointer directly, so that unsubscribing does not create a manager for
// nothing.
QVStockSubscribeSubPushManager& QVBaseInfoVC::stockPushManager()
{
    if (!m_stockPushManager) {
        m_stockPushManager = std::make_unique<QVStockSubscribeSubPushManager>();
        m_stockPushManager->setDelegate(this);
    }
    return *m_stockPushManager;
}

// ---- Orientation and layout ----

void QVBaseInfoVC::saveData()
{
    // layoutUIWithIsVertical calls this again, and without the clearing the arrays would grow to
    // twelve entries.
    m_titArray.clear();
    m_txtArray.clear();
    // Rows are counted from the bottom, so this order reads upwards: Amount is the lowest row and
    // Open the top one.
    const std::array<Field, FieldCount> vertical{Amount, Volume, PreClose, Low, High, Open};
    // Three to a row, again from the bottom: Open, PreClose and Amount form the lower row, High,
    // Low and Volume the upper one.
    const std::array<Field, FieldCount> horizontal{Open, PreClose, Amount, High, Low, Volume};
    for (Field f : m_isVertical ? vertical : horizontal) {
        m_titArray << m_tits[f];
        m_txtArray << m_txts[f];
    }
}

// The arrays are put in the new order first, since layoutUI takes each label's place from its
// index. The texts stay as they are and nothing is requested.
void QVBaseInfoVC::layoutUIWithIsVertical(bool isVertical)
{
    m_isVertical = isVertical;
    saveData();
    layoutUI();
}

// Measures the text on one line, as the limit of a million is too wide for it to wrap, and adds 8
// of slack.
double QVBaseInfoVC::getLabelWidth(const QString& text)
{
    return CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(1e6, 18), 12, 0).width() + 8;
}

// Turns a rectangle measured from the bottom edge into Qt's top-down coordinates. In a box 120
// high, y = 2 and h = 18 give a top of 120 - 2 - 18 = 100.
QRect QVBaseInfoVC::bottomUp(double x, double y, double w, double h) const
{
    return QRect(int(x), int(std::lround(height() - y - h)), int(w), int(h));
}

// Keeps a std::exception thrown during layout from escaping into Qt's event handling; it is
// logged, and labels not yet reached keep their former places until the next layout.
void QVBaseInfoVC::layoutUI()
{
    try {
        layoutUIInternal();
    } catch (const std::exception& e) {
        qCWarning(lcBaseInfo).noquote() << QStringLiteral("Layout UI Exception: %1, Reason: %2")
                                               .arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what()));
    }
}

void QVBaseInfoVC::layoutUIInternal()
{
    // Tells whether the top 20 points are reserved for the session strip. The strip widget itself
    // may not exist yet or may be detached, which is why "placed" below also checks it and its
    // parent before moving it.
    const bool strip = m_isShowPrice && (disPlayBfAftView() || disPlayUSOverNightView());
    for (QWidget* w : {static_cast<QWidget*>(m_priceTxt), static_cast<QWidget*>(m_zdTxt),
                       static_cast<QWidget*>(m_zdfTxt), static_cast<QWidget*>(m_kLineBtn)})
        w->setVisible(m_isShowPrice);
    const double W = width();
    const bool placed = strip && m_aroundMarketVC && m_aroundMarketVC->parentWidget() == this;
    if (m_isVertical) {
        if (m_isShowPrice) {
            // In the vertical form the change goes under the price, so its top margin is 0; the
            // horizontal form sets a negative margin that lifts it back up beside the price.
            m_priceTopMargin = strip ? 20 : 4;
            m_zdLeftMargin = 4;
            m_zdTopMargin = 0;
            if (placed) {
                m_aroundMarketVC->setScreenDataUI();
                m_aroundMarketVC->setGeometry(aroundFrame());
            }
        }
        for (int i = 0; i < m_txtArray.size(); ++i) {
            const double w = getLabelWidth(m_txtArray[i]->text());
            // Row i starts 2 + 20 * i above the bottom, so the sixth row starts at 102 and ends at
            // 120.
            const QRect value = bottomUp(W - w - 8, 2 + 20 * i, w, 18);
            m_txtArray[i]->setGeometry(value);
            m_titArray[i]->setGeometry(8, value.y(), int(W - w - 8), 18);
        }
    } else {
        if (m_isShowPrice) {
            m_priceTopMargin = strip ? 20 : 10;
            m_zdLeftMargin = m_priceTxt->sizeHint().width();
            m_zdTopMargin = -m_priceTxt->sizeHint().height();
            if (placed)
                m_aroundMarketVC->setGeometry(aroundFrame());
        }
        const double c = W / 3;
        const int ci = int(c);
        for (int i = 0; i < m_txtArray.size(); ++i) {
            // For W = 300 a column is 100 wide. Index 4 (Low) gives r = 1 and k = 1: its value
            // ends 2 short of 200, its title starts at 102, and both stand 26 + 7 = 33 above the
            // bottom.
            const int r = i / 3, k = i % 3;
            const double w = getLabelWidth(m_txtArray[i]->text());
            const QRect value = bottomUp((k + 1) * c - w - 2, 26 * r + 7, w, 18);
            m_txtArray[i]->setGeometry(value);
            m_titArray[i]->setGeometry(k * ci + 2, value.y(), int(value.x() - 2 - k * c), 18);
        }
    }
    if (!m_isShowPrice)
        return;
    // The last-price row: price at its top margin, the change labels by the two constraints. The
    // price takes smaller type (down to 12 points) where its row would reach into the fields below,
    // as it does when the US session strip takes the top 20 points.
    int fieldsTop = height();
    for (const QVLabel* l : m_txtArray)
        fieldsTop = std::min(fieldsTop, l->y());
    // Space for the price between its top margin and the highest field. The vertical form also
    // takes off the change label's height, as that label stands below the price. The fields must
    // already be placed when this is worked out.
    const int room = fieldsTop - m_priceTopMargin - (m_isVertical ? m_zdTxt->sizeHint().height() : 0);
    QFont priceFont = m_priceTxt->font();
    // Starts again from the full size on each layout. The loop below can only shrink the type, so
    // without this the price would stay small after the room came back. At 12 points it stops,
    // even if the row still does not fit.
    qv::setFontPixels(priceFont, kPriceFontSize);
    m_priceTxt->setFont(priceFont);
    while (qv::fontPixels(priceFont) > 12 && m_priceTxt->sizeHint().height() > room) {
        qv::setFontPixels(priceFont, qv::fontPixels(priceFont) - 1);
        m_priceTxt->setFont(priceFont);
    }
    const QSize ps = m_priceTxt->sizeHint();
    m_priceTxt->setGeometry(8, m_priceTopMargin, ps.width(), ps.height());
    const QSize zs = m_zdTxt->sizeHint(), fs = m_zdfTxt->sizeHint();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a price at top 10
    // and 30 high, a margin of -30 and a change label 16 high, this gives 40 - 30 + 7 = 17, which
    // centres the change on the price; a margin of 0 puts it directly below.
    const int zy = m_priceTxt->geometry().bottom() + 1 + m_zdTopMargin + (m_zdTopMargin < 0 ? (ps.height() - zs.height()) / 2 : 0);
    m_zdTxt->setGeometry(8 + m_zdLeftMargin + (m_isVertical ? 0 : 8), zy, zs.width(), zs.height());
    // QRect::right() is the last column inside the rectangle, so adding 9 leaves a gap of 8.
    m_zdfTxt->setGeometry(m_zdTxt->geometry().right() + 9, zy, fs.width(), fs.height());
    m_kLineBtn->setGeometry(m_zdfTxt->geometry().right() + 9, zy + (zs.height() - 16) / 2, 16, 16);
    if (m_delayTipsBtn)
        m_delayTipsBtn->setGeometry(m_kLineBtn->geometry().right() + 6, m_kLineBtn->y() + 1, 14, 14);
}

// ---- Security ----

void QVBaseInfoVC::showBlank()
{
    // Only the texts are reset here; setStockItem sets the neutral colours itself.
    for (QVLabel* l : m_txts) {
        l->setStringValue(QStringLiteral("--"));
    }
    if (m_isShowPrice) {
        m_priceTxt->setStringValue(QStringLiteral("--"));
        m_zdTxt->setStringValue(QStringLiteral("0.00"));
        m_zdfTxt->setStringValue(QStringLiteral("0.00%"));
    }
}

// Handles three cases: a null item or one without a data type blanks the box, the code already
// held does nothing, and a new code switches the subscription, the strip and the delay tip.
void QVBaseInfoVC::setStockItem(const QVStockItem* stock)
{
    if (!stock || stock->dataType().isEmpty()) {
        if (stock)
            m_stockItem = QVStockItem::itemWithItem(*stock);
        else
            m_stockItem.reset();
        showBlank();
        for (QVLabel* l : m_txts)
            l->setTextColor(skinTextColor("kTheme_main_stop"));
        for (QVLabel* l : {m_priceTxt, m_zdTxt, m_zdfTxt})
            l->setTextColor(skinTextColor("kTheme_main_stop"));
        return;
    }
    // Setting the same security again must not resubscribe or flicker; refreshPanelBaseInfo is the
    // way to ask for its data once more.
    if (m_stockItem && m_stockItem->securityCode() == stock->securityCode())
        return;
    reqUnorderStock();
    m_stockItem = QVStockItem::itemWithItem(*stock);
    // These fields and the two support flags have to be set before initAroundView, because
    // disPlayBfAftView reads the market type, the stock type and the overnight flag from them.
    m_marketType = m_stockItem->marketType();
    m_stockType = m_stockItem->stockType();
    m_supportUSOverNight = KLineCommon::isUSOverNightStock(*m_stockItem);
    m_supportBfAft = KLineCommon::supportBeforeAfter(m_marketType, m_stockType);
    reqBaseStockInfo();
    initAroundView();
    layoutUI();
    updateDelayTip();
}

QRect QVBaseInfoVC::aroundFrame() const
{
    // Along the top edge: 5 to the left of the box, 8 short of its width, 20 high.
    return bottomUp(-5, height() - 20, width() - 8, 20);
}

// Uses isHidden() and not isVisible(): the strip then counts as shown when it has not been hidden
// itself, even while the window around it is off screen.
bool QVBaseInfoVC::showsAroundMarket() const
{
    return m_aroundMarketVC && m_aroundMarketVC->parentWidget() == this && !m_aroundMarketVC->isHidden();
}

// Attaches or detaches the strip according to the current US session and security. It runs on a
// new security, on a session change and when the box is shown, so it has to work from either
// state.
void QVBaseInfoVC::initAroundView()
{
    if (!m_isShowPrice)
        return;
    const bool bfAft = disPlayBfAftView();
    const bool overnight = disPlayUSOverNightView();
    if (!bfAft && !overnight) {
        if (m_aroundMarketVC) {
            // Clears the strip before detaching it. The object is kept without a parent, to be
            // attached again when a session needs it, and the layout that follows gives its 20
            // points back to the price.
            m_aroundMarketVC->refreshAroundMarketData(std::nullopt);
            m_aroundMarketVC->hide();
            m_aroundMarketVC->setParent(nullptr);
        }
        layoutUI();
        return;
    }
    if (!m_aroundMarketVC)
        m_aroundMarketVC = QVAroundMarketVC::creatAroundMarketWithStockItem(m_stockItem.value_or(QVStockItem()));
    if (m_aroundMarketVC->parentWidget() != this)
        m_aroundMarketVC->setParent(this);
    m_aroundMarketVC->setGeometry(aroundFrame());
    // Qt hides a widget when its parent changes, so a strip that was just attached needs an
    // explicit show().
    m_aroundMarketVC->show();
    m_aroundMarketVC->raise();
    m_aroundMarketVC->refreshAroundMarketData(m_stockItem);
    // Only now is the strip a child of this box, which layoutUIInternal requires before it places
    // it and, in the vertical form, sets its smaller font.
    layoutUI();
}

void QVBaseInfoVC::updateDelayTip()
{
    if (!m_delayTipsBtn)
        return;
    m_delayTipsBtn->setVisible(m_stockItem &&
                               CommonTools::isDelayMarketStockType(int(m_stockItem->marketType()),
                                                                   int(m_stockItem->stockType())));
}

// Refreshes without switching: m_stockItem is not changed here, and reqBaseStockInfo asks for that
// item, so a new security has to go through setStockItem. A null item only blanks the texts.
void QVBaseInfoVC::refreshPanelBaseInfo(const QVStockItem* s, bool forceRefresh)
{
    if (!s) {
        for (QVLabel* l : m_txts)
            l->setStringValue(QStringLiteral("--"));
        if (m_isShowPrice) {
            m_priceTxt->setStringValue(QStringLiteral("--"));
            m_zdTxt->setStringValue(QStringLiteral("0.00"));
            m_zdfTxt->setStringValue(QStringLiteral("0.00%"));
        }
        return;
    }
    if (!m_stockItem || s->securityCode() != m_stockItem->securityCode())
        reqUnorderStock();
    // forceRefresh asks for data even when the security is not one that refreshes by itself.
    if (KLineCommon::supportAutoRefresh(*s) || forceRefresh)
        reqBaseStockInfo();
    if (showsAroundMarket())
        m_aroundMarketVC->refreshAroundMarketData(*s);
}

void QVBaseInfoVC::reqBaseStockInfo()
{
    if (m_stockItem)
        stockPushManager().requestBasicDataWithItem(*m_stockItem);
}

void QVBaseInfoVC::reqUnorderStock()
{
    if (m_stockPushManager)
        m_stockPushManager->unSubscribeStockInfo();
}

// ---- Snapshots and pushes ----

void QVBaseInfoVC::stockSubRecvBaseStockInfo(QVStockSubscribePushManager* manager, QVStockModel*)
{
    // Takes the manager's entity and ignores the model passed in. A snapshot is drawn at once,
    // outside the push interval, and a layout follows because the label widths depend on the new
    // texts.
    m_stockEntity = manager->stockEntity();
    if (!m_stockEntity)
        return;
    reloadRefreshData(*m_stockEntity);
    layoutUI();
}

void QVBaseInfoVC::stockSubRecvPushCallBack(QVStockSubscribePushManager* manager, QVStockModel* model)
{
    // A push for another code, such as a late one for the previous security, must not be drawn
    // under the present one.
    if (!model || !m_stockItem || model->securityCode() != m_stockItem->securityCode())
        return;
    if (!manager->stockEntity())
        return;
    m_stockEntity = manager->stockEntity();
    const double T = QVClientConfig::shareClientConfig().pushFrequencyNum();
    // Seconds since the date kept in m_delayModel. With T = 3, a push 1 second after that date
    // waits 3 - 1 = 2 more seconds, while one after 3 seconds or later is drawn at once.
    const double e = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    if (e >= T) {
        // A redraw still waiting holds an older entity, so it is cancelled before the newer one is
        // drawn; setting the date then starts the next interval.
        m_delayModel.cancelDelayAction();
        m_delayModel.setDate(m_delayModel.now());
        reloadRefreshData(*m_stockEntity);
        return;
    }
    m_delayModel.setEntityModel(m_stockEntity);
    // The block can run after the box is gone, so it holds a QPointer and tests it. The cast back
    // from void is valid because the entity handed over above is a QVStockModel.
    QPointer<QVBaseInfoVC> self(this);
    m_delayModel.setBackBlock([self](const std::shared_ptr<void>& model) {
        if (self && model)
            self->reloadRefreshData(*std::static_pointer_cast<QVStockModel>(model));
    });
    m_delayModel.beginDelayAction(T - e);
}

// Picks the decimals by stock type: none for 1002, one for 1202, four for 1201 and two for the
// rest. A change of 12.5 with type 1202 becomes "+12.5"; zero gets no sign, as in "0.00".
QString QVBaseInfoVC::futuresChangeText(double change, qint64 stockType)
{
    const char* format = stockType == 1002 ? "%.0f" : stockType == 1202 ? "%.1f" : stockType == 1201 ? "%.4f" : "%.2f";
    QString text = QString::asprintf(format, change);
    if (change > 0)
        text.prepend(u'+');
    return text;
}

// Puts one entity into the labels. The six fields are always written; the price row and its
// colours only when the box shows a price.
void QVBaseInfoVC::reloadRefreshData(const QVStockModel& s)
{
    ++m_renderCount;
    const qint64 mt = s.marketType(), st = s.stockType();
    const QString code = s.securityCode();
    qint64 d = 0;
    // This call also fills d, the number of decimals, which the change on the next line is
    // formatted with, so the two lines cannot be swapped.
    const QString P = KLineCommon::floatPriceToString(qv::textDoubleValue(s.lastPrice()), mt, st, code, &d);
    const QString C = KLineCommon::changeValuePattern(qv::textDoubleValue(s.highAndLow()), int(d));
    const auto priceText = [&](const QString& text) {
        // A price that is missing or zero means no quote here and shows "--". Volume and amount
        // differ: they show "--" only when the text is empty, and a zero is formatted.
        if (!present(text) || float(qv::textDoubleValue(text)) == 0)
            return QStringLiteral("--");
        return KLineCommon::floatPriceToString(double(float(qv::textDoubleValue(text))), mt, st, code);
    };
    m_txts[Open]->setStringValue(priceText(s.openPrice()));
    m_txts[High]->setStringValue(priceText(s.highPrice()));
    m_txts[Low]->setStringValue(priceText(s.lowPrice()));
    m_txts[PreClose]->setStringValue(priceText(s.preClosePrice()));
    const auto amount = [](const QString& text) {
        return present(text) ? KLineCommon::fourSignificantFigures(qv::textDoubleValue(text)) : QStringLiteral("--");
    };
    m_txts[Volume]->setStringValue(present(s.volume()) ? KLineCommon::volumeFourSignificantFigures(
                                                             qv::textDoubleValue(s.volume()))
                                                       : QStringLiteral("--"));
    m_txts[Amount]->setStringValue(amount(s.turnOver()));
    // Open, high and low are compared with the previous close as they are displayed. With a
    // previous close of 10.00, a low of 9.80 takes the falling colour, a high of 10.40 the rising
    // one and an open of 10.00 the neutral one.
    const float p = float(qv::textDoubleValue(s.preClosePrice()));
    for (Field f : {Open, High, Low}) {
        const float v = float(qv::textDoubleValue(m_txts[f]->text()));
        const char* color = v == 0 ? "kTheme_main_stop" : p > v ? "kTheme_main_fall" : v > p ? "kTheme_main_rise"
                                                                                             : "kTheme_main_stop";
        m_txts[f]->setTextColor(skinTextColor(color));
    }
    if (!m_isShowPrice)
        return;
    m_priceTxt->setStringValue(present(P) ? KLineCommon::floatPriceToString(double(float(qv::textDoubleValue(P))), mt,
                                                                            st, code)
                                          : QStringLiteral("--"));
    const float c = float(qv::textDoubleValue(C));
    QString change = C, percent = s.highAndLowLimited();
    // The percent takes its plus from the sign of the change, not from its own value: "1.20" and
    // "0.85" become "+1.20" and, after the next step, "+0.85%".
    if (c > 0) {
        change.prepend(u'+');
        percent.prepend(u'+');
    }
    if (!percent.endsWith(u'%'))
        percent += u'%';
    // Builds the text again from the number c and not from the string, so the plus added above is
    // not doubled.
    if (CommonTools::isFuturesType(int(st)))
        change = futuresChangeText(double(c), st);
    m_zdTxt->setStringValue(change);
    m_zdfTxt->setStringValue(percent);
    // The colour follows the unformatted change, so the number of decimals shown has no say in it.
    const float hl = float(qv::textDoubleValue(s.highAndLow()));
    const char* color = hl > 0 ? "kTheme_main_rise" : hl < 0 ? "kTheme_main_fall" : "kTheme_main_stop";
    for (QVLabel* l : {m_priceTxt, m_zdTxt, m_zdfTxt})
        l->setTextColor(skinTextColor(color));
}

// ---- Strip tests and notifications ----

bool QVBaseInfoVC::disPlayBfAftView()
{
    const qint64 t = QVClientConfig::shareClientConfig().befAfterMarketType();
    // Session type 1 gives no strip. Type -3 is the one the overnight test below looks for, so
    // pre/post applies there only to a security without overnight support. m_supportUSOverNight is
    // read as last stored, and callers must have it up to date.
    const bool session = t != 1 && (t != -3 || !m_supportUSOverNight);
    m_supportBfAft = KLineCommon::supportBeforeAfter(m_marketType, m_stockType);
    return session && m_supportBfAft;
}

bool QVBaseInfoVC::disPlayUSOverNightView()
{
    // Also stores the flag that disPlayBfAftView reads; without a security it becomes false.
    m_supportUSOverNight = m_stockItem && KLineCommon::isUSOverNightStock(*m_stockItem);
    return QVClientConfig::shareClientConfig().befAfterMarketType() == -3 && m_supportUSOverNight;
}

void QVBaseInfoVC::fetchPushTradeStockInfo(const QVNotification& n)
{
    // The notification carries the market open type as its object, and data is asked for again
    // only if that type concerns the market and type of the security held.
    const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
    if (m_stockItem && CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(
                           int(m_stockItem->marketType()), int(m_stockItem->stockType()), openType))
        reqBaseStockInfo();
}

// A change of session can make the strip appear, vanish or change kind, so it is decided afresh
// along with the delay tip.
void QVBaseInfoVC::befAfterMarketAction()
{
    initAroundView();
    updateDelayTip();
}

// Does nothing when already in the wanted state, so repeated show events do not register the
// observers twice. The lambdas hold a bare this, which is why both hideEvent and the destructor
// have to remove them.
void QVBaseInfoVC::observe(bool on)
{
    if (on == m_observing)
        return;
    m_observing = on;
    if (!on) {
        QVSocketNotifyCenter::defaultCenter().removeObserver(this);
        return;
    }
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { fetchPushTradeStockInfo(n); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification&) { befAfterMarketAction(); },
        QVClientConfig::KStockBefAfterMarketNotification);
}

void QVBaseInfoVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    observe(true);
    // hideEvent dropped the subscription, so a security that refreshes by itself is requested
    // again here.
    if (m_stockItem && KLineCommon::supportAutoRefresh(*m_stockItem))
        reqBaseStockInfo();
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored; the strip is then left as it was.
    if (!event->spontaneous())
        initAroundView();
    layoutUI();
}

void QVBaseInfoVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    observe(false);
    reqUnorderStock();
}

void QVBaseInfoVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QVBaseInfoVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), skin("kTheme_kmain_bg"));
}

// ---- Hover chart and field pop-up ----

bool QVBaseInfoVC::isHoverShown() const
{
    return m_mouseHoverWC && m_mouseHoverWC->isVisible();
}

QWidget* QVBaseInfoVC::hoverWindow() const
{
    return m_mouseHoverWC && m_mouseHoverWC->hasWindow() ? m_mouseHoverWC->window() : nullptr;
}

void QVBaseInfoVC::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    pointerMovedTo(event->position().toPoint());
}

// Opens the chart card while the pointer is over the chart button and asks for its closing on a
// move anywhere else. The button lets the mouse through, so its geometry is tested here.
void QVBaseInfoVC::pointerMovedTo(const QPoint& point)
{
    if (m_isShowPrice && m_kLineBtn->geometry().contains(point)) {
        const QRect r(m_kLineBtn->mapToGlobal(QPoint(0, 0)), m_kLineBtn->size());
        if (!m_mouseHoverWC) {
            // The quote card in a small pop-up window of this box's window.
            m_mouseHoverWC = std::make_unique<QVAppMiniWC>(QRect(0, 0, 276, 177), nullptr);
            m_mouseHoverVC = new QVAppMiniMouseHoverVC();
            QPointer<QVBaseInfoVC> self(this);
            // Entering the card cancels the pending close and leaving it starts one, which lets
            // the pointer cross the gap between button and card without losing the card.
            m_mouseHoverVC->hoverInOutBlock = [self](bool inside) {
                if (!self)
                    return;
                if (inside)
                    self->m_delayCloseWin.cancelDelayAction();
                else
                    self->dismissHoverFSKlineChart();
            };
            m_mouseHoverWC->setContentView(m_mouseHoverVC);
            m_mouseHoverWC->window()->setMovableByWindowBackground(false);
            m_mouseHoverWC->window()->setWindowTitle(QVLocalizedString("行情卡片"));
        }
        // Every move over the button lands here: the card is given the stock when it opens or
        // the code changed, not on each move (each hand-over reloads its chart).
        if (m_stockItem && (!m_mouseHoverWC->isVisible() || m_mouseHoverVC->item().securityCode() != m_stockItem->securityCode()))
            m_mouseHoverVC->setItem(*m_stockItem);
        _showHoverFSKlineChartWin(QPoint(r.x() + 5, r.bottom() + 10));
        if (m_popWindow)
            m_popWindow->popDownWindow();
        return;
    }
    dismissHoverFSKlineChart();
}

void QVBaseInfoVC::_showHoverFSKlineChartWin(const QPoint& anchor)
{
    // A close may still be pending from a moment ago, and without this it would shut the card
    // while the pointer is back on the button.
    m_delayCloseWin.cancelDelayAction();
    m_mouseHoverWC->setFrameTopLeftPoint(anchor);
    if (!m_mouseHoverWC->isVisible())
        m_mouseHoverWC->showAsChildOf(window());
}

// Closes the card kHoverCloseDelay seconds after the first request. The date is set only when no
// close is pending, so further moves do not put the closing off: they find the timer running and
// leave it, or close at once if the time is already up.
void QVBaseInfoVC::dismissHoverFSKlineChart()
{
    if (!isHoverShown())
        return;
    if (!m_delayCloseWin.isDelaying())
        m_delayCloseWin.setDate(m_delayCloseWin.now());
    const double e = double(m_delayCloseWin.date().msecsTo(m_delayCloseWin.now())) / 1000.0;
    if (e >= kHoverCloseDelay) {
        _closeHoverFSKlineChartWin();
        m_delayCloseWin.setDate(m_delayCloseWin.now());
        return;
    }
    QPointer<QVBaseInfoVC> self(this);
    m_delayCloseWin.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->_closeHoverFSKlineChartWin();
    });
    if (!m_delayCloseWin.isDelaying())
        m_delayCloseWin.beginDelayAction(kHoverCloseDelay - e);
}

void QVBaseInfoVC::_closeHoverFSKlineChartWin()
{
    m_delayCloseWin.cancelDelayAction();
    if (m_mouseHoverWC)
        m_mouseHoverWC->close();
}

void QVBaseInfoVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    clickAt(event->position().toPoint());
}

// Toggles the field table for a click from the top of the High label down to the bottom of the
// box. Boxes without a price row ignore clicks.
void QVBaseInfoVC::clickAt(const QPoint& point)
{
    if (!m_isShowPrice)
        return;
    const QRect area(0, m_tits[High]->y(), width(), height() - m_tits[High]->y());
    if (!area.contains(point))
        return;
    if (!m_stockBaseInfoVC) {
        m_stockBaseInfoVC = new QVStockBaseInfo;
        m_stockBaseInfoVC->setObjectName(QStringLiteral("popFieldTable"));
        m_stockBaseInfoVC->setConfigType(1);
        m_stockBaseInfoVC->setRowHeight(20);
        m_stockBaseInfoVC->setBookAnchor(this);
    }
    if (m_stockItem)
        m_stockBaseInfoVC->refreshWithStock(*m_stockItem, false);
    // Makes m_popWindow if there is none, so the pointer can be used below without a test.
    PopWindow(m_isVertical ? m_tits[High] : m_tits[Open]);
    dismissHoverFSKlineChart();
    // Closing can lead to qvPopWindowWillClosed, which sets m_popWindow to null, so nothing after
    // this may use the pointer.
    if (m_popWindow->isOpen())
        m_popWindow->popDownWindow();
    else
        m_popWindow->popUpWindow();
}

void QVBaseInfoVC::PopWindow(QWidget* anchor)
{
    // The table's own height for the fields of the security in the pop-up's configuration.
    const auto fields = m_stockItem ? qv::StockBaseInfoCatalogue::propertiesWithDataType(*m_stockItem, 1) : std::nullopt;
    const QRect content(0, 0, 356, m_stockBaseInfoVC->preferredHeight(fields ? fields->size() : 0));
    // Places the window above the anchor, 8 to its left. In the horizontal form, an anchor at
    // (100, 500) and a table 200 high give (92, 500 - 8 - 200) = (92, 292).
    const QPoint at = anchor->mapToGlobal(QPoint(-8, -(m_isVertical ? 6 : 8) - content.height()));
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(content, window());
        m_popWindow->setPopDelegate(this);
        m_popWindow->setNeedCornerRadius(true);
        m_popWindow->setContentView(m_stockBaseInfoVC);
    }
    // Size and place are set on each click, also for an existing window, since the number of
    // fields depends on the security and the box may have moved.
    m_stockBaseInfoVC->setGeometry(content);
    m_popWindow->setFrameTopLeftPoint(at);
}

void QVBaseInfoVC::qvPopWindowWillClosed(QVPopWindow* window)
{
    Q_UNUSED(window);
    // The table and the window are made anew by the next click.
    if (m_popWindow) {
        m_popWindow->setPopDelegate(nullptr);
        // The window is in the middle of its own closing when it calls this, so its deletion is
        // left to the event loop.
        m_popWindow->deleteLater();
    }
    // Both pointers are cleared together because they are tested apart: clickAt makes a table if
    // there is none, and PopWindow hands the table over only to a window it has just made.
    m_popWindow = nullptr;
    m_stockBaseInfoVC = nullptr;
}
