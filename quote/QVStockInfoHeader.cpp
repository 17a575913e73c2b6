/*
 * Shows one security's name, price, change, status and time with its tag icons and action buttons,
 * and keeps them current as snapshots arrive. Control enters through refreshData, which stores the
 * model, then has updateHeaderInfoWith write the labels, place the controls and, when needed,
 * request the tag data and the alert sign. The answers come back later through
 * chartDataHandlerDidRecvStockDetail and pbSignGetCallback, which first check that they belong
 * here. Placement has a fixed order: layoutButtons works from the right edge to the watchlist
 * button, then _layoutCodeNameLabel fits name and tags into the space left. Both remember their
 * last inputs, so repeated pushes cost little.
 */
#include "quote/QVStockInfoHeader.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/quote/StockDetailServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/common/NameFit.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcStockHeader, "qv.quote.header")

namespace {

bool isText(const QString& s)
{
    return !s.isEmpty();
}

// Reads the skin at the moment of the call. A colour kept from here goes stale after a skin
// change, so code that must follow the skin has to call again.
QColor infoHeaderSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The width of a text in a font of the given size (unlimited width, the given height).
double measuredWidth(const QString& text, double height = 20, double fontSize = 12)
{
    // The width limit of 1e6 keeps the text on one line, so the result is its natural width and
    // not a wrapped one.
    return CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(1e6, height), fontSize, 1).width();
}

// Tip size for a one-line text: the measured width at size 12 plus 5 to spare, at a fixed height
// of 20.
QSizeF fittedTipSize(const QString& text)
{
    return QSizeF(measuredWidth(text) + 5, 20);
}

QString s(const std::string& text)
{
    return QString::fromStdString(text);
}

// The fixed look of one tag. The table below is read with the same index as m_tags, so its rows
// must stay in the order of the Tag values. An empty tipSize marks a tag whose tip is measured
// from its text during set-up.
struct TagSpec {
    const char* image;
    int width;
    QSizeF tipSize;
    bool hand;
};
// Row order: margin, short selling, overnight, Stock Connect, closing auction, PTP, delay.
const std::array<TagSpec, QVStockInfoHeader::TagCount> kTagSpecs{{
    {"QVStock_margin", 16, {155, 18}, true},
    {"QVStock_short", 16, {125, 18}, true},
    {"QVStock_24hFlag", 16, {}, true},
    {"QVStock_connect", 16, {110, 18}, false},
    {"QVStock_auction", 16, {140, 18}, false},
    {"QVStock_PTP", 26, {140, 18}, true},
    {"QVTrade_Yan", 16, {}, false},
}};

} // namespace

// ---- Creation and set-up ----

std::unique_ptr<QVStockInfoHeader> QVStockInfoHeader::stockInfoHeaderView(bool reveal, QWidget* parent)
{
    auto header = std::make_unique<QVStockInfoHeader>(parent);
    header->setRevealStockRemarkName(reveal);
    header->m_stockRemarkBtn->setHidden(!reveal);
    return header;
}

QVStockInfoHeader::QVStockInfoHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockInfoHeader"));
    // The size is set before setUp because layoutButtons, called there, computes positions from
    // width() and height().
    resize(404, kHeight);
    setUp();
}

QVStockInfoHeader::~QVStockInfoHeader()
{
    // The observers registered by this class capture this, so both centres must drop them before
    // the object goes. The request handler and the web jump hold the header as delegate and are
    // detached for the same reason, so that neither calls into a header being destroyed.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    if (m_reqHandle)
        m_reqHandle->setDelegate(nullptr);
    if (m_webJump)
        m_webJump->setWebDelegate(nullptr);
}

void QVStockInfoHeader::setUp()
{
    // Makes a label in the widget's own font at the given size. Text too long for the frame is cut
    // at the right with an ellipsis.
    auto label = [this](double points, bool bold) {
        auto* l = new QVLabel(this);
        QFont f = font();
        qv::setFontPixels(f, points);
        f.setBold(bold);
        l->setFont(f);
        l->setLineBreakMode(Qt::ElideRight);
        return l;
    };
    m_lblCodeName = label(14, true);
    m_lblCodeName->setObjectName(QStringLiteral("lblCodeName"));
    m_lblPrice = label(22, true);
    m_lblPrice->setObjectName(QStringLiteral("lblPrice"));
    m_lblZd = label(14, false);
    m_lblZd->setObjectName(QStringLiteral("lblZd"));
    m_lblStatus = label(12, false);
    m_lblTime = label(12, false);
    m_lblCodeName->setGeometry(10, 8, 200, 20);

    // 2. The watchlist button: no hover effect or border, hover cleared on mouse down.
    m_btnZx = new HoverButton(this);
    m_btnZx->setObjectName(QStringLiteral("btnZx"));
    m_btnZx->setNeedHover(false);
    m_btnZx->setHoverBorder(false);
    m_btnZx->setNoCleanWhenMouseDown(false);
    m_btnZx->setFlat(true);
    m_btnZx->setCursor(Qt::PointingHandCursor);
    connect(m_btnZx, &QPushButton::clicked, this, [this] { addStockAction(); });
    m_isAlreadyQuery = false;
    m_isAlreadyQueryWarngingSign = false;

    // 3. Tags, then the right-hand buttons.
    setupAllAllTipsBtn();

    // 4. and 5.
    m_btnZxRightMargin = 8;
    m_line = new QVBaseView(this);
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FundFlow_Line")));
    const QColor main = infoHeaderSkin("kTheme_t_main");
    for (QVLabel* l : {m_lblCodeName, m_lblPrice, m_lblZd})
        l->setTextColor(main);
    // These two colours last until the first refresh, when _updateTradeStatus gives both labels
    // one colour chosen by the trading state.
    m_lblTime->setTextColor(infoHeaderSkin("kTheme_t_explain"));
    m_lblStatus->setTextColor(infoHeaderSkin("kTheme_main_stop"));
    m_configBtn = new QVButton(QString(), qv::skinImage(QStringLiteral("QVStock_config")), true, this);
    m_configBtn->setObjectName(QStringLiteral("configBtn"));
    m_configBtn->addTarget(this, [this](QVButton*) { configAction(); });
    // Runs after the price labels, both fast trade buttons, the tip buttons, the line and the
    // settings button exist, since layoutButtons uses them without null checks.
    layoutButtons();

    // 6.
    observe();
}

void QVStockInfoHeader::setupAllAllTipsBtn()
{
    for (int i = 0; i < TagCount; ++i) {
        const TagSpec& spec = kTagSpecs[size_t(i)];
        // When the theme manager gives no path for the image, the plain image name is passed to
        // the button instead.
        const QString image = QVSkinThemeManager::shareSkinManager().commonImagePathForName(QString::fromLatin1(spec.image));
        auto* tag = new QVTipsButton(QRect(0, 0, spec.width, 16), image.isEmpty() ? QString::fromLatin1(spec.image) : image,
                                     QString(), spec.tipSize, this);
        tag->setObjectName(QString::fromLatin1(spec.image));
        tag->setNeedChangeToHand(spec.hand);
        // Tags start hidden. The delay and overnight tags are switched by _updateLocalStateIcon,
        // the other five by the answer to checkOutFinancingState.
        tag->hide();
        m_tags[size_t(i)] = tag;
    }
    const QString overnight = QVLocalizedString("支持夜盘交易");
    m_tags[UsOverNightTag]->setText(overnight);
    m_tags[UsOverNightTag]->setTipViewSize(fittedTipSize(overnight));
    const QString delay = QVLocalizedString("延时15分钟");
    m_tags[DelayTag]->setText(delay);
    m_tags[DelayTag]->setTipViewSize(fittedTipSize(delay));
    // Margin and short selling share one handler, which tells them apart by comparing the sender
    // with m_tags.
    m_tags[FinanceTag]->setClickBlock([this](QVTipsButton* b) { shortSellBtnClickEvent(b); });
    m_tags[ShortSellTag]->setClickBlock([this](QVTipsButton* b) { shortSellBtnClickEvent(b); });
    m_tags[PtpTag]->setClickBlock([this](QVTipsButton*) { clickPTPAction(); });
    m_tags[UsOverNightTag]->setClickBlock([this](QVTipsButton*) { clickUSOverNightFlagAction(); });
    m_tags[DelayTag]->setClickBlock([this](QVTipsButton*) { clickDelayAction(); });

    // The fast trade buttons: titles on the skin's strong buy and sell colours (its deal
    // backgrounds are pale tints), white where white reads on them at 3:1, else dark (the dark
    // skin's light sell blue); recoloured with the skin.
    auto fast = [this](const char* title, int tag) {
        auto* b = new QPushButton(QVLocalizedString(title), this);
        b->setProperty("tag", tag);
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(true);
        // The tag number carries the side: 0 is buy, so fastDealAction receives true for the first
        // button and false for the second.
        connect(b, &QPushButton::clicked, this, [this, tag] { fastDealAction(tag == 0); });
        return b;
    };
    m_fastBuyBtn = fast("买", 0);
    m_fastBuyBtn->setObjectName(QStringLiteral("fastBuyBtn"));
    m_fastSellBtn = fast("卖", 1);
    m_fastSellBtn->setObjectName(QStringLiteral("fastSellBtn"));
    // The colours are looked up inside the lambda, so a later run picks up the new skin. It runs
    // once here for the first look and is then handed to followTheme for the changes.
    const auto paintFast = [this] {
        for (auto [b, bg] : {std::pair{m_fastBuyBtn, "kTheme_t_buy"}, std::pair{m_fastSellBtn, "kTheme_t_sell"}}) {
            const QColor fill = infoHeaderSkin(bg);
            const QColor text = qv::readableTextColor(fill, QColor(Qt::white), QColor(0x1A, 0x1A, 0x1A));
            b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:3px;}")
                                 .arg(text.name(), fill.name()));
        }
    };
    paintFast();
    qv::followTheme(this, paintFast);

    const QString warnTip = QVLocalizedString("设置股票预警");
    m_stockWarningBtn = new QVTipsButton(QRect(0, 0, 16, 16), QStringLiteral("QVCommon_warn_nor"), warnTip,
                                         fittedTipSize(warnTip), this);
    m_stockWarningBtn->setObjectName(QStringLiteral("stockWarningBtn"));
    m_stockWarningBtn->setNeedHover(true);
    m_stockWarningBtn->setNeedChangeToHand(true);
    m_stockWarningBtn->setClickBlock([this](QVTipsButton*) { stockWarningBtnClick(); });

    const QString remarkTip = QVLocalizedString("个股备注");
    m_stockRemarkBtn = new QVTipsButton(QRect(0, 0, 16, 16), QStringLiteral("QVCommon_comment_nor"), remarkTip,
                                        fittedTipSize(remarkTip), this);
    m_stockRemarkBtn->setObjectName(QStringLiteral("stockRemarkBtn"));
    m_stockRemarkBtn->setNeedHover(true);
    m_stockRemarkBtn->setNeedChangeToHand(true);
    m_stockRemarkBtn->setHidden(!m_revealStockRemarkName);
    // The security is read at click time, so the button acts on the one now shown. Without a
    // security, or without a registered callback, the click does nothing.
    m_stockRemarkBtn->setClickBlock([this](QVTipsButton*) {
        if (m_stockEntity)
            if (const auto& open = qv::StockDetailServices::current().showStockRemarkWin)
                open(*m_stockEntity);
    });
}

void QVStockInfoHeader::observe()
{
    // The notifications registered here carry no check of their own that a security is loaded. The
    // permission handler tests for one itself, and the other methods called return early when
    // m_stockEntity is null.
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    center.addObserver(this, [this](const QVNotification&) { updateZXBtnState(); },
                       KQVNotificationQueryOptionalGroupSuccess);
    center.addObserver(
        this,
        [this](const QVNotification& n) {
            // The notification's object is a bit mask. The tags are asked for again only if the
            // mask concerns the market and stock type on show.
            const qint64 mask = QVSocketNotifyCenter::objectOf(n).toLongLong();
            if (m_stockEntity &&
                CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_marketType), int(m_stockType)))
                checkOutFinancingState();
        },
        KQVNotificationHqPermissionSwitch);
    center.addObserver(this, [this](const QVNotification&) { queryStockWarningState(); },
                       KStockWarningPushNotification);
    QVNotificationCenter::defaultCenter().addObserver(this, KQVWhiteListQueryInnerTestNotification,
                                                      [this](const QVNotification&) { checkOutFinancingState(); });
}

void QVStockInfoHeader::setRevealStockRemarkName(bool reveal)
{
    const bool changed = reveal != m_revealStockRemarkName;
    m_revealStockRemarkName = reveal;
    // m_remarkObserved makes sure the observer is added once, however often the setting is
    // switched. It stays registered after the names are turned off again; _updateStockCodeName
    // then simply ignores the remark name.
    if (changed && !m_remarkObserved) {
        m_remarkObserved = true;
        QVNotificationCenter::defaultCenter().addObserver(this, KStockRemarkChangedNotification,
                                                          [this](const QVNotification& n) {
            // An empty code in the notification stands for no particular security and refreshes
            // this header as well; a code naming another security is skipped.
            const QString code = QVSocketNotifyCenter::objectOf(n).toString();
            if (!m_stockEntity || (!code.isEmpty() && code != m_stockEntity->securityCode()))
                return;
            // The order matters: the first call copies the remark name from the cache into the
            // model, and the second builds the shown text from the model.
            _queryStockRemarkName();
            _updateStockCodeName();
        });
    }
    if (m_stockRemarkBtn)
        m_stockRemarkBtn->setHidden(!reveal);
}

// ---- Refresh ----

void QVStockInfoHeader::refreshData(const std::shared_ptr<QVStockModel>& model, bool isPush, bool isAutoRefresh)
{
    if (!model)
        return;
    // Compared before m_stockItem is replaced below, because the old item is the only record of
    // the previous code. With no earlier item this is false, so a first model does not count as a
    // change.
    const bool codeChanged = m_stockItem && isText(m_stockItem->securityCode()) &&
                             m_stockItem->securityCode() != model->securityCode();
    if (isText(model->securityCode()) &&
        (!m_stockEntity || m_stockEntity->securityCode() != model->securityCode())) {
        // m_stockItem is a copy of the identity used for requests. A new code also clears both
        // query flags, so the tags and the alert sign are asked for again for the new security.
        m_stockItem = std::make_unique<QVStockItem>(QVStockItem::itemWithItem(*model));
        m_isAlreadyQuery = false;
        m_isAlreadyQueryWarngingSign = false;
    }
    // Must be worked out before the assignment. A new snapshot object for the same code may not
    // carry the remark name yet, so a change of object alone is enough to fill it in from the
    // cache again.
    const bool otherObject = m_stockEntity.get() != model.get();
    m_stockEntity = model;
    m_marketType = model->marketType();
    m_stockType = model->stockType();
    if (m_revealStockRemarkName && (codeChanged || otherObject))
        _queryStockRemarkName();
    // These controls depend on the security and the user, not on the price, so pushes and
    // automatic refreshes leave them alone unless the code changed.
    if ((!isPush && !isAutoRefresh) || codeChanged) {
        _updateStockWarningBtnState();
        _updateFastTradeBtnState();
        updateZXBtnState();
        _updateLocalStateIcon();
    }
    // Runs last, because it reads m_stockEntity, the market and stock types and the remark name
    // set above.
    updateHeaderInfoWith(*model, codeChanged, isPush || isAutoRefresh);
}

QVStockInfoHeader::PriceTexts QVStockInfoHeader::priceTexts(const QVStockModel& model, qint64 marketType,
                                                            qint64 stockType)
{
    PriceTexts t;
    const double p = qv::textDoubleValue(model.lastPrice());
    const float c = float(qv::textDoubleValue(model.highAndLow()));
    t.percent = model.highAndLowLimited();
    // The snapshot keeps the percent as a number; the header writes it as a percent.
    if (!t.percent.isEmpty() && !t.percent.endsWith(u'%'))
        t.percent += u'%';
    // Passed to floatPriceToString by address and then used to format the change, so price and
    // change share their decimals. The price therefore has to be formatted first.
    qint64 digits = 0;
    // These two stock types are shown as whole numbers, rounded up: 12.3 becomes 13. A change of
    // -0.4 rounds to a negative zero, printed as "-0", which is turned into "0". The sign is taken
    // from the unrounded change, so such a value still counts as falling and gets the down arrow.
    if (stockType == 1000 || stockType == 1002) {
        t.price = QString::number(std::ceil(p), 'f', 0);
        t.change = QString::number(std::ceil(double(c)), 'f', 0);
        if (t.change == u"-0")
            t.change = QStringLiteral("0");
    } else {
        t.price = KLineCommon::floatPriceToString(p, marketType, stockType, model.securityCode(), &digits);
        t.change = KLineCommon::changeValuePattern(double(c), int(digits));
    }
    // A plus must be added by hand, while a negative number already brings its minus. For example
    // a change of 0.5 with a percent of 1.2 gives "+0.5" and "+1.2%", before any padding of
    // decimals, and an up arrow after the price.
    if (c > 0) {
        t.sign = 1;
        t.change = u'+' + t.change;
        t.percent = u'+' + t.percent;
        t.price += QStringLiteral("↑");
    } else if (c < 0) {
        t.sign = -1;
        t.price += QStringLiteral("↓");
    } else {
        t.change = KLineCommon::changeValuePattern(0, int(digits));
    }
    // A price of zero means there is nothing to show: all three texts become dashes, which also
    // removes the arrow added above. The sign is left as it was and still chooses the colour.
    if (p == 0) {
        t.price = t.change = t.percent = QStringLiteral("--");
    }
    return t;
}

QString QVStockInfoHeader::timeZoneWord(qint64 marketType, qint64 stockType)
{
    // Markets other than 3 and 2 fall through to the Beijing wording. Market 2 has two wordings,
    // chosen by stock type.
    if (marketType == 3)
        return QVLocalizedString("新加坡");
    if (marketType == 2)
        return CommonTools::isMidUSTime(int(stockType)) ? QVLocalizedString("美中") : QVLocalizedString("美东时间");
    return QVLocalizedString("北京");
}

QString QVStockInfoHeader::codeNameText(const QVStockModel& model, bool revealRemark, qint64 marketType,
                                        qint64 stockType)
{
    // The name is chosen in order: the user's remark name if it is enabled and set, then the
    // security's display name, then dashes.
    const QString code = isText(model.codeShowed()) ? model.codeShowed() : QStringLiteral("--");
    const bool option = CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType));
    QString name;
    if (revealRemark && isText(model.remarkName()))
        name = model.remarkName();
    else if (isText(model.name()))
        // In English the security master's English name, an option's included (its name is the
        // underlying's, with the expiry, kind and strike).
        name = qv::securityDisplayName(model.securityCode(), model.name());
    else
        name = QStringLiteral("--");
    // An option is shown by its name alone, with underscores turned into spaces, so "A_B" becomes
    // "A B". Other securities get the code in front. _layoutCodeNameLabel takes the first space of
    // the text as the end of that code.
    if (option)
        return QString(name).replace(u'_', u' ');
    return code + u' ' + name;
}

void QVStockInfoHeader::updateHeaderInfoWith(const QVStockModel& model, bool codeChanged, bool isAutoRefresh)
{
    // Without a data type the five server-driven tags are hidden at once. The delay and overnight
    // tags do not come from the server answer and are left as they are.
    if (!isText(model.dataType()))
        hiddenAllTipsBtn();
    const PriceTexts t = priceTexts(model, m_marketType, m_stockType);
    judgePriceLabelAndZdLabelColor(model, t.sign);
    m_lblPrice->setStringValue(t.price + u' ');
    m_lblZd->setStringValue(QStringLiteral("%1  %2").arg(t.change, t.percent));
    const QString zone = timeZoneWord(m_marketType, m_stockType);
    m_lblTime->setStringValue(isText(model.time()) ? model.time() + u' ' + zone : QStringLiteral("-- --"));
    _updateTradeStatus();
    // Kept to see whether _updateStockCodeName took a new name. If it did, it has already
    // scheduled a fit for a later turn. If not, the row is checked right away, after
    // layoutButtons, because the watchlist button that ends the row may have moved.
    const QString shownName = m_codeName;
    _updateStockCodeName();
    layoutButtons();
    if (m_codeName == shownName)
        _layoutCodeNameLabel();
    // The tag request goes out on an explicit refresh, on a change of code, or while no answer has
    // arrived for this security. Once answered, ordinary pushes send nothing.
    if ((codeChanged && isText(model.dataType())) || !isAutoRefresh || !m_isAlreadyQuery)
        checkOutFinancingState();
    // Asked again at each refresh until pbSignGetCallback has accepted an answer, so a failed
    // request is retried by the next one.
    if (!m_isAlreadyQueryWarngingSign && isText(model.securityCode()))
        queryStockWarningState();
}

void QVStockInfoHeader::judgePriceLabelAndZdLabelColor(const QVStockModel& model, int sign)
{
    // Light grey stays for a security that cannot be traded; otherwise the sign picks rise, fall
    // or unchanged.
    QColor color(Qt::lightGray);
    if (model.canTrade())
        color = sign > 0 ? infoHeaderSkin("kTheme_main_rise") : sign < 0 ? infoHeaderSkin("kTheme_main_fall") : infoHeaderSkin("kTheme_main_stop");
    m_lblPrice->setTextColor(color);
    m_lblZd->setTextColor(color);
}

void QVStockInfoHeader::_updateTradeStatus()
{
    // Needs m_stockEntity to be set; refreshData stores the model before it gets here. A tradable
    // security shows its trading status text, another one its general status text.
    const QVStockModel& m = *m_stockEntity;
    const bool trading = m.canTrade() && m.isStockTradingState();
    const QColor color = trading ? infoHeaderSkin("kTheme_t_focus") : infoHeaderSkin("kTheme_main_stop");
    m_lblStatus->setTextColor(color);
    m_lblTime->setTextColor(color);
    const QString text = m.canTrade() ? m.tradeStatusDescr() : m.statusDescr();
    m_lblStatus->setStringValue(isText(text) ? text : QString());
}

void QVStockInfoHeader::_updateStockCodeName()
{
    const QString codeName = codeNameText(*m_stockEntity, m_revealStockRemarkName, m_marketType, m_stockType);
    // The same name (every push): the label keeps its fit of it (the row is fitted again, if at
    // all, after the controls are placed).
    if (codeName == m_codeName && m_codeNameFit && m_codeNameFit->full == codeName)
        return;
    // m_codeName keeps the full name, while the label may later hold a shortened one. The fit
    // starts from this member so that a wider row can bring the whole name back.
    m_codeName = codeName;
    m_lblCodeName->setStringValue(m_codeName);
    // Laid out in a later turn, once the label has its new text.
    QTimer::singleShot(0, this, [this] { _layoutCodeNameLabel(); });
}

void QVStockInfoHeader::_queryStockRemarkName()
{
    if (!m_stockEntity)
        return;
    QString note, name;
    // If the user has no remark cache, or one of another type, note and name stay empty. The
    // model's remark name is then cleared and the button shows its plain image.
    if (auto* cache = dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache())) {
        note = cache->stockRemarkNote(m_stockEntity->securityCode());
        name = cache->stockRemarkName(m_stockEntity->securityCode());
    }
    m_stockEntity->setRemarkName(name);
    // A note without a name, or a name without a note, is enough for the marked image.
    const bool has = isText(note) || isText(name);
    m_stockRemarkBtn->setImageName(has ? QVSkinThemeManager::shareSkinManager().commonImagePathForName(
                                             QStringLiteral("QVCommon_comment"))
                                       : QStringLiteral("QVCommon_comment_nor"));
}

void QVStockInfoHeader::_updateStockWarningBtnState()
{
    // Types 7 and 8 have no alert button. Type 9 has one only when the user's white list allows
    // it.
    bool hidden = m_stockType == 7 || m_stockType == 8;
    if (m_stockType == 9 && !UserModel::currentUser().whiteList().supportStockWarningAskBid)
        hidden = true;
    m_stockWarningBtn->setHidden(hidden);
}

void QVStockInfoHeader::_updateFastTradeBtnState()
{
    const bool show = CommonTools::isSupportTrade(int(m_stockType));
    m_fastBuyBtn->setVisible(show);
    m_fastSellBtn->setVisible(show);
    // The remark button is placed to the left of the fast trade buttons when these are shown. With
    // both 22 wide the margin is 22 + 4 + 22 + 4 = 52; without them it is 4.
    m_stockRemarkRightMargin = show ? fastButtonsWidth() + 4 : 4;
    // The negative margin moves the alert button to the right, over the place kept for the hidden
    // remark button. It depends on the remark button's present state, so that must be set before
    // this runs.
    m_stockWarningRightMargin = m_stockRemarkBtn->isHidden() ? -24 : 4;
    layoutButtons();
}

void QVStockInfoHeader::updateZXBtnState()
{
    if (!m_stockEntity)
        return;
    // Without a watchlist manager the security counts as not being in the list.
    const QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const bool exists = manager && manager->judgeCurrentStockIsExistInOptionalListWithCode(m_stockEntity->securityCode());
    QPointer<QVStockInfoHeader> self(this);
    // The state is read now and applied in a later turn of the event loop. Until then m_zxExisting
    // and the image still show the previous state.
    QTimer::singleShot(0, this, [self, exists] {
        if (!self)
            return;
        self->m_zxExisting = exists;
        const QPixmap image = qv::skinImage(exists ? QStringLiteral("QVStock_zxAdd") : QStringLiteral("QVStock_zxNoExist"));
        self->m_btnZx->setImage(image);
        self->m_btnZx->setAlternateImage(image);
        self->m_btnZx->setText(QString());
        self->layoutButtons();
    });
}

int QVStockInfoHeader::fastButtonWidth(const QPushButton* button)
{
    // A square of 22 for one Chinese character; a word ("Sell") its whole width and a margin.
    return std::max(22, button->fontMetrics().horizontalAdvance(button->text()) + 8);
}

int QVStockInfoHeader::fastButtonsWidth() const
{
    return fastButtonWidth(m_fastBuyBtn) + 4 + fastButtonWidth(m_fastSellBtn);
}

void QVStockInfoHeader::layoutButtons()
{
    // Every refresh asks again: the controls move only when the header's size, a margin or the
    // width of the price or the status changed.
    const int priceWidth = m_lblPrice->sizeHint().width();
    // With no status text the width is 0, so the time starts at the left margin; otherwise 8 is
    // added as a gap between the two.
    const int statusWidth = m_lblStatus->text().isEmpty() ? 0 : m_lblStatus->sizeHint().width() + 8;
    ButtonLayoutKey key{size(), m_btnZxRightMargin, m_stockWarningRightMargin, m_stockRemarkRightMargin,
                        priceWidth, statusWidth};
    if (m_buttonLayout && *m_buttonLayout == key)
        return;
    // The key is stored before the controls move. It holds the inputs of the layout and not its
    // results, so moving the controls cannot make it out of date.
    m_buttonLayout = key;
    ++m_buttonLayoutCount;
    const int w = width();
    const int rowY = 8;
    m_configBtn->setGeometry(w - 10 - 18, rowY, 18, 18);
    // From here each control is placed from its right-hand neighbour. At a width of 404 with fast
    // buttons of 22 and margins 52, 4 and 8: settings at 376, right edge 370, sell at 348, buy at
    // 322, remark at 300, alert at 280 and watchlist at 252.
    const int rightEdge = m_configBtn->x() - 6;
    const int sellWidth = fastButtonWidth(m_fastSellBtn);
    m_fastSellBtn->setGeometry(rightEdge - sellWidth, rowY, sellWidth, 18);
    const int buyWidth = fastButtonWidth(m_fastBuyBtn);
    m_fastBuyBtn->setGeometry(m_fastSellBtn->x() - 4 - buyWidth, rowY, buyWidth, 18);
    const int remarkRight = rightEdge - m_stockRemarkRightMargin;
    m_stockRemarkBtn->setGeometry(remarkRight - 18, rowY + 1, 16, 16);
    const int warnRight = m_stockRemarkBtn->x() - m_stockWarningRightMargin;
    m_stockWarningBtn->setGeometry(warnRight - 16, rowY + 1, 16, 16);
    m_btnZx->setGeometry(m_stockWarningBtn->x() - m_btnZxRightMargin - 20, rowY - 1, 20, 20);
    // The quote labels take new texts at every push: held at their size, a new text asks the
    // header for no layout (the header places them itself, here).
    const auto place = [](QWidget* label, const QRect& frame) {
        label->setFixedSize(frame.size());
        label->move(frame.topLeft());
    };
    place(m_lblPrice, QRect(10, 30, qMin(priceWidth, w - 20), 30));
    // The change fills the rest of the line and ends 10 before the right edge. With a width of 404
    // and a price 100 wide, the price's last column is 109, so this starts at 117 and is 404 - 109
    // - 18 = 277 wide, ending at 394. The lower bound of 0 covers a very narrow header.
    place(m_lblZd, QRect(m_lblPrice->geometry().right() + 8, 38, qMax(0, w - m_lblPrice->geometry().right() - 18), 20));
    place(m_lblStatus, QRect(10, 62, 140, 18));
    // The time follows the measured status text and not the fixed 140 of the status label, so the
    // two frames may overlap while the texts stay apart.
    place(m_lblTime, QRect(10 + statusWidth, 62, qMax(0, w - 20 - statusWidth), 18));
    m_line->setGeometry(0, height() - 1, w, 1);
}

// ---- Tags ----

QList<QVStockInfoHeader::Tag> QVStockInfoHeader::visibleTags() const
{
    // Tests isHidden and not isVisible: a widget whose window is not on screen yet is not visible,
    // though it was never hidden itself.
    QList<Tag> out;
    for (int i = 0; i < TagCount; ++i)
        if (!m_tags[size_t(i)]->isHidden())
            out << Tag(i);
    return out;
}

void QVStockInfoHeader::hiddenAllTipsBtn()
{
    // Delay and overnight are absent on purpose. They are worked out locally and must survive a
    // new tag request.
    for (Tag t : {FinanceTag, ShortSellTag, TongTag, JingTag, PtpTag})
        m_tags[t]->hide();
}

void QVStockInfoHeader::checkOutFinancingState()
{
    if (!m_stockEntity || !m_stockItem)
        return;
    // The tags go away before the request is sent, so those of the previous answer are not shown
    // while the new one is awaited.
    hiddenAllTipsBtn();
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>();
        m_reqHandle->setDelegate(this);
    }
    ++m_tagQueryCount;
    // Asks with the identity stored in m_stockItem. The answer arrives in
    // chartDataHandlerDidRecvStockDetail.
    m_reqHandle->reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

bool QVStockInfoHeader::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data)
{
    if (!m_stockEntity || s(data.securitycode()) != m_stockEntity->securityCode())
        return true; // another security's answer: dropped
    // The answer is written into the model first, because configTips decides what is visible
    // mostly from the model and takes the figures in the tips from the answer.
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), m_stockEntity.get());
    configTipsBtnWithVo(data);
    return true;
}

bool QVStockInfoHeader::configTips(const QVStockModel& snapshot, const HqBasicDataVo& answer, qint64 marketType,
                                   TagConfig* out)
{
    // Fills a plain structure and touches no widget. A false result means that the flags say
    // nothing about this security; out may be partly filled by then and must not be applied.
    TagConfig& c = *out;
    c.visible[FinanceTag] = isText(snapshot.marginFinance());
    c.visible[ShortSellTag] = isText(snapshot.interestRate());
    // Market 1 has a fixed sentence; the others put the margin rate from the answer into the text.
    const QString marginTip = marketType == 1 ? QVLocalizedString("交易所允许融资融券的股票")
                                              : QVLocalizedString("支持融资买入，融资保证金率%1").arg(s(answer.marginfinance()));
    c.tips[FinanceTag] = marginTip;
    c.tipSizes[FinanceTag] = QSizeF(measuredWidth(marginTip, 15), 18);
    c.tipSet[FinanceTag] = true;
    if (marketType == 2) {
        const QString shortTip = QVLocalizedString("支持融券卖出，融券参考利率%1").arg(s(answer.interestrate()));
        c.tips[ShortSellTag] = shortTip;
        c.tipSizes[ShortSellTag] = fittedTipSize(shortTip);
        c.tipSet[ShortSellTag] = true;
        c.visible[PtpTag] = snapshot.ptpFlag() == u"1";
        const QString ptpTip = QVLocalizedString("非美籍投资者卖出或转移PTP相关证券将产生预扣税");
        c.tips[PtpTag] = ptpTip;
        c.tipSizes[PtpTag] = fittedTipSize(ptpTip);
        c.tipSet[PtpTag] = true;
    } else if (marketType == 1) {
        const QString flag = snapshot.hsgtFlag();
        // For market 1 the link flag and the margin tag decide together: if both are absent there
        // is nothing to show.
        if (!isText(flag) && !c.visible[FinanceTag])
            return false;
        c.visible[TongTag] = isText(flag) && flag != u"0";
        QString tip;
        if (flag == u"1")
            tip = QVLocalizedString("沪股通标的股票");
        else if (flag == u"3")
            tip = QVLocalizedString("深股通标的股票");
        else if (flag == u"4")
            tip = QVLocalizedString("沪深股通标的股票");
        c.tips[TongTag] = tip;
        c.tipSizes[TongTag] = fittedTipSize(tip);
        c.tipSet[TongTag] = true;
    } else if (marketType == 0) {
        const QString empty = snapshot.emptyFlag(), hu = snapshot.huFlag(), shen = snapshot.shenFlag(),
                      cas = snapshot.casFlag();
        // One filled flag out of the four is enough to go on, even if its value is "N".
        if (!isText(empty) && !isText(hu) && !isText(shen) && !isText(cas))
            return false;
        c.visible[ShortSellTag] = empty == u"Y";
        const QString qty = s(answer.lastavailableqty());
        // The pool quantity is shortened to four significant figures; a missing quantity or rate
        // becomes dashes, so the sentence stays complete.
        const QString pool =
            isText(qty) ? KLineCommon::fourSignificantFigures(qv::textDoubleValue(qty)) : QStringLiteral("--");
        const QString rate = isText(s(answer.interestrate())) ? s(answer.interestrate()) : QStringLiteral("--");
        // The longer tip with rate and pool wraps at a width of 128 and grows in height. The short
        // one with the pool alone stays on one line.
        if (answer.hstemptyflag() == "1") {
            const QString tip = QVLocalizedString("融券参考利率%1，沽空池剩余%2").arg(rate, pool);
            c.tips[ShortSellTag] = tip;
            c.tipSizes[ShortSellTag] = CommonTools::getSizeWithStringSizeFontLineSpacing(tip, QSizeF(128, 1e6), 12, 1);
        } else {
            const QString tip = QVLocalizedString("沽空池剩余%1").arg(pool);
            c.tips[ShortSellTag] = tip;
            c.tipSizes[ShortSellTag] = CommonTools::getSizeWithStringSizeFontLineSpacing(tip, QSizeF(1e6, 20), 12, 1);
        }
        c.tipSet[ShortSellTag] = true;
        // Hidden when both flags are "N" or both are empty. For example "Y" with "N" shows the
        // tag, and the tip then names the one link that applies.
        c.visible[TongTag] = !((hu == u"N" && shen == u"N") || (!isText(hu) && !isText(shen)));
        QString tip;
        if (hu == u"Y" && shen == u"Y")
            tip = QVLocalizedString("沪深港通标的股票");
        else if (hu == u"Y" && shen == u"N")
            tip = QVLocalizedString("沪港通标的股票");
        else if (hu == u"N" && shen == u"Y")
            tip = QVLocalizedString("深港通标的股票");
        c.tips[TongTag] = tip;
        c.tipSizes[TongTag] = QSizeF(measuredWidth(tip), 20);
        c.tipSet[TongTag] = true;
        c.visible[JingTag] = cas == u"Y";
        const QString auction = QVLocalizedString("参与收市竞价交易的股票");
        c.tips[JingTag] = auction;
        c.tipSizes[JingTag] = QSizeF(measuredWidth(auction), 20);
        c.tipSet[JingTag] = true;
    }
    return true;
}

void QVStockInfoHeader::configTipsBtnWithVo(const HqBasicDataVo& answer)
{
    // Set before the flags are judged, so an answer with nothing to show still counts as an answer
    // and later pushes do not ask again.
    m_isAlreadyQuery = true;
    TagConfig c;
    if (!configTips(*m_stockEntity, answer, m_marketType, &c))
        return;
    // A tip is replaced only where configTips set one; visibility is applied to all five, so a tag
    // that no longer applies disappears.
    for (Tag t : {FinanceTag, ShortSellTag, TongTag, JingTag, PtpTag}) {
        if (c.tipSet[t]) {
            m_tags[t]->setText(c.tips[t]);
            m_tags[t]->setTipViewSize(c.tipSizes[t]);
        }
        m_tags[t]->setVisible(c.visible[t]);
    }
    // Comes after the visibility changes, because the row reads isHidden of each tag to reserve
    // its space.
    _layoutCodeNameLabel();
}

void QVStockInfoHeader::_updateLocalStateIcon()
{
    // Both tags are decided from local data without waiting for the server. The name row is fitted
    // again since they take space in it.
    m_tags[DelayTag]->setVisible(CommonTools::isDelayMarketStockType(int(m_marketType), int(m_stockType)));
    m_tags[UsOverNightTag]->setVisible(m_stockItem && KLineCommon::isUSOverNightStock(*m_stockItem));
    _layoutCodeNameLabel();
}

QVStockInfoHeader::RowLayout QVStockInfoHeader::layoutRow(int headerWidth, const QRect& labelFrame, double textWidth,
                                                          const std::array<bool, TagCount>& visible)
{
    RowLayout out;
    int count = 0;
    for (bool v : visible)
        count += v ? 1 : 0;
    // Each visible tag takes 16 and a gap of 4; the PTP tag is 26 wide, hence 10 more. Margin and
    // PTP together reserve 20 * 2 + 10 = 50.
    const int reserved = 20 * count + (visible[PtpTag] ? 10 : 0);
    const int tw = int(std::ceil(textWidth) + 4);
    out.label = labelFrame;
    // Continuing with a text 120.3 wide, tw is 121 + 4 = 125. In a row of 300, 296 exceeds 10 +
    // 125 + 50, so the label is 125 wide and the tags start at 143 and 163. In a row of 180 it
    // does not fit: the label gets 180 - 18 - 50 = 112, and the tags start at 130 and 150 and end
    // at 176, inside the row.
    if (headerWidth - 4 > 10 + tw + reserved)
        out.label.setRect(10, labelFrame.y(), tw, labelFrame.height());
    else
        out.label.setRect(10, labelFrame.y(), headerWidth - 18 - reserved, labelFrame.height());
    int x = 18 + out.label.width();
    // Centres the 16-high tags on the label: a label at 8 with height 20 puts them at 10.
    const int y = labelFrame.y() + labelFrame.height() / 2 - 8;
    for (int i = 0; i < TagCount; ++i) {
        if (!visible[size_t(i)])
            continue;
        const int w = i == PtpTag ? 26 : 16;
        out.tags[size_t(i)] = QRect(x, y, w, 16);
        x += w + 4;
    }
    return out;
}

void QVStockInfoHeader::_layoutCodeNameLabel()
{
    std::array<bool, TagCount> visible{};
    for (int i = 0; i < TagCount; ++i)
        visible[size_t(i)] = !m_tags[size_t(i)]->isHidden();
    // The row ends before the right-hand buttons.
    const int rowWidth = qMax(0, m_btnZx->x() - 4);
    // A name too long for the row takes smaller steps of the font, down to 12 points, or is cut
    // after a whole word and shows whole as the label's tip.
    QFont base = m_lblCodeName->font();
    // The label may still have the smaller font of an earlier fit. Starting from 14 each time lets
    // the name grow back when there is room.
    qv::setFontPixels(base, 14);
    const QString full = m_codeName.isEmpty() ? m_lblCodeName->text() : m_codeName;
    // Asked again at every refresh: measured and fitted only when the name, its font, the row or
    // the tags changed (or the label was given another text).
    CodeNameFitKey key{full, m_lblCodeName->text(), base, rowWidth, m_lblCodeName->geometry(), visible};
    if (m_codeNameFit && *m_codeNameFit == key)
        return;
    ++m_codeNameFitCount;
    const double textWidth = QFontMetricsF(base).horizontalAdvance(full);
    const RowLayout row = layoutRow(rowWidth, m_lblCodeName->geometry(), textWidth, visible);
    // The 4 taken off here is the 4 that layoutRow added to the text width, so a name given its
    // full width fits without being cut.
    qv::NameFit fit = qv::fitName(full, base, row.label.width() - 4, 12);
    // The code alone names nothing: where the name's first word does not fit beside it, the name
    // is cut inside that word instead.
    const qsizetype space = full.indexOf(u' ');
    // Recognises the case by its text: the fit kept just the code and an ellipsis. The cut is then
    // made by character in the font the fit chose.
    if (!fit.whole && space > 0 && fit.text == full.left(space) + QStringLiteral("…"))
        fit.text = QFontMetricsF(fit.font).elidedText(full, Qt::ElideRight, row.label.width() - 4);
    // A cut right after a figure ("HSI CL 2610…") reads as a longer number cut short: the cut
    // steps back before the figures, as long as a word of the name stays beside the code.
    else if (!fit.whole && fit.text.endsWith(u'…')) {
        // "HSI CL 2610…" loses its ellipsis, ends in a digit and is cut at the last space, giving
        // "HSI CL…". The loop goes on while the new end is a digit too. It stops at the space
        // after the code: "700 2610…" has no word to step back to and keeps its text.
        QString head = fit.text.chopped(1);
        while (!head.isEmpty() && head.back().isDigit()) {
            const qsizetype cut = head.lastIndexOf(u' ');
            if (cut <= space)
                break;
            head.truncate(cut);
        }
        if (!head.isEmpty() && !head.back().isDigit())
            fit.text = head + QStringLiteral("…");
    }
    m_lblCodeName->setFont(fit.font);
    if (m_lblCodeName->text() != fit.text)
        m_lblCodeName->setStringValue(fit.text);
    // The full name is offered as the tip only when the label shows a shortened one; otherwise an
    // old tip is cleared.
    m_lblCodeName->setToolTip(fit.whole ? QString() : full);
    m_lblCodeName->setGeometry(row.label);
    for (int i = 0; i < TagCount; ++i)
        if (visible[size_t(i)])
            m_tags[size_t(i)]->setGeometry(row.tags[size_t(i)]);
    // The key was built from the label before this fit changed it. Storing the text, frame and
    // font it has now lets the next call find everything equal and return early. The font is set
    // back to 14 because the comparison is made with the font at that size.
    key.shown = m_lblCodeName->text();
    key.frame = m_lblCodeName->geometry();
    QFont laidOut = m_lblCodeName->font();
    qv::setFontPixels(laidOut, 14);
    key.font = laidOut;
    m_codeNameFit = std::move(key);
}

void QVStockInfoHeader::openPage(const QString& address) const
{
    if (address.isEmpty())
        return;
    // A registered callback takes precedence; without one the common helper opens the address. An
    // empty address is dropped before either.
    if (const auto& open = qv::StockDetailServices::current().openInBrowser)
        open(address);
    else
        CommonToolsUI::openUrlOnSafari(address);
}

void QVStockInfoHeader::shortSellBtnClickEvent(QVTipsButton* sender)
{
    if (!m_stockEntity)
        return;
    // In market 2 the margin tag only shows its tip, while the short selling tag still opens the
    // page.
    if (sender == m_tags[FinanceTag] && m_stockEntity->marketType() == 2)
        return;
    const QString site = qv::StockDetailServices::current().brokerPublicSite;
    const QString target = site.isEmpty() ? QString() : site + kMarginPagePath;
    if (UserModel::currentUser().hasLogin()) {
        // Held as a member because the reply arrives after this method has returned. A second
        // click replaces the previous jump object.
        m_webJump = std::make_unique<WebJumpTools>();
        m_webJump->setWebDelegate(this);
        m_webJump->webJumpActionWithParams(
            {{QStringLiteral("target"), WebJumpTools::kTargetMarginFinancing},
             {QStringLiteral("agentId"), QString()},
             {QStringLiteral("queryString"), QStringLiteral("dataType=%1&stockCode=%2")
                                                 .arg(m_stockEntity->dataType(), m_stockEntity->securityCode())}},
            target);
        // For a logged-in user the page is opened later, from webJumpSucess or webJumpFailureURL.
        // Without a login the public page opens directly, and openPage ignores it if no site is
        // set.
        return;
    }
    openPage(target);
}

void QVStockInfoHeader::webJumpSucess(const QJsonObject& reply)
{
    // The address carries the login: only the broker's own https pages open, and it is never logged.
    const QString url = reply.value(u"url").toString();
    if (!QVBMPSwitchHandle::isBrokerPageAddress(url)) {
        qCWarning(lcStockHeader) << "margin page address refused: not https on a configured broker host";
        return;
    }
    openPage(url);
}

void QVStockInfoHeader::webJumpFailureURL(const QString& url)
{
    openPage(url);
}

void QVStockInfoHeader::clickPTPAction()
{
    // The address is looked up at click time; with no entry or an empty address the click does
    // nothing.
    const auto item = QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("178"));
    if (item && isText(item->currentRedirectUrl()))
        openPage(item->currentRedirectUrl());
}

void QVStockInfoHeader::clickUSOverNightFlagAction()
{
    const auto item = QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("208"));
    if (item && isText(item->currentRedirectUrl()))
        openPage(item->currentRedirectUrl());
}

void QVStockInfoHeader::clickDelayAction()
{
    const qint64 type = QVBMPSwitchHandle::delaySwitchTypeForMarket(m_marketType, m_stockType);
    if (const auto& sw = qv::StockDetailServices::current().switchDelayMarke)
        sw(type);
}

// ---- Alert sign ----

void QVStockInfoHeader::queryStockWarningState()
{
    if (!m_stockEntity || !isText(m_stockEntity->securityCode()))
        return;
    StockRemindSignGetRequest request;
    request.add_stockcode(m_stockEntity->securityCode().toStdString());
    // The observer is added before the request is sent, so the answer finds its receiver in place.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbSignGetCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kAlertSignRequest));
    ++m_warningQueryCount;
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    // The request id is made from this header. pbSignGetCallback compares it, since the
    // notification name belongs to the request type and not to one requester.
    manager.getPbDataWithHost(manager.socket(), 1, 1, kAlertSignRequest, &request, CommonTools::generalRequestID(this));
}

void QVStockInfoHeader::pbSignGetCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !CommonTools::judgeRequestIDHandleByObject(s(response->requestid()), this) ||
        response->responsecode() != 0)
        return;
    StockRemindSignMapResponse answer;
    if (!response->payload().UnpackTo(&answer)) {
        qCWarning(lcStockHeader) << "alert-sign answer does not unpack; ignored";
        return;
    }
    // Set only after an accepted answer that unpacked. An answer of another requester, an error
    // code or an unreadable payload leaves the flag alone, so the next refresh asks again.
    m_isAlreadyQueryWarngingSign = true;
    m_warningSigns.clear();
    for (const StockRemindSign& sign : answer.stockremindsign())
        m_warningSigns.append({s(sign.stockcode()), s(sign.sign())});
    applyWarningSign();
}

void QVStockInfoHeader::applyWarningSign()
{
    // The request names a single code, so the first entry decides. No entry, or the sign "0",
    // means that no alert is set.
    m_warnSet = !m_warningSigns.isEmpty() && m_warningSigns.first().second != u"0";
    m_stockWarningBtn->setImageName(m_warnSet ? QStringLiteral("QVCommon_warn_set") : QStringLiteral("QVCommon_warn_nor"));
    m_stockWarningBtn->setText(m_warnSet ? QVLocalizedString("取消股票预警") : QVLocalizedString("设置股票预警"));
}

QString QVStockInfoHeader::stockWarningImageName() const
{
    return m_stockWarningBtn->imageName();
}

// ---- Buttons ----

QVStockItem QVStockInfoHeader::snapshotIdentity() const
{
    // Uses m_stockEntity without a check; the callers return early when it is null.
    return QVStockItem::itemWithCode(m_stockEntity->securityCode(), m_stockEntity->name(), m_stockEntity->dataType());
}

void QVStockInfoHeader::stockWarningBtnClick()
{
    if (!m_stockEntity)
        return;
    if (const auto& show = qv::StockDetailServices::current().showStockWarning)
        show(snapshotIdentity());
}

void QVStockInfoHeader::fastDealAction(bool isBuy)
{
    if (!m_stockEntity)
        return;
    // Taken once, so the trade window and the block receive the same identity. Either may be
    // unset, and they do not depend on each other.
    const QVStockItem item = snapshotIdentity();
    if (const auto& show = qv::StockDetailServices::current().showFastTradeWin)
        show(item, isBuy ? 0 : 1);
    if (m_clickBuySellBlock)
        m_clickBuySellBlock(item, isBuy);
}

void QVStockInfoHeader::configAction()
{
    if (m_configBlock)
        m_configBlock();
}

QStringList QVStockInfoHeader::optionalMenu(bool isOptional, const QList<GroupEntry>& customGroups)
{
    // A security already in the list gets just the delete entry. Otherwise the whole watchlist
    // comes first, followed by the groups that do not hold the code yet. addStockAction relies on
    // this order to turn an entry's index into a group.
    if (isOptional)
        return {QVLocalizedString("删除自选")};
    QStringList menu{QVLocalizedString("添加自选")};
    for (const GroupEntry& g : customGroups)
        if (!g.holdsCode)
            menu << g.name;
    return menu;
}

void QVStockInfoHeader::addStockAction()
{
    if (!m_stockEntity)
        return;
    const QVStockItem item = snapshotIdentity();
    if (!QVStockItem::isEffective(&item))
        return;
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const bool isOptional = manager && manager->judgeCurrentStockIsExistInOptionalListWithCode(item.securityCode());
    QList<GroupEntry> groups;
    // Holds the groups that do not contain the code, in the order in which optionalMenu lists
    // them. If A holds the code and B and C do not, the menu is add, B, C and this list is B, C,
    // so entry 2 maps to index 1, which is C.
    QList<QVOptionalStocksManager::GroupPtr> custom;
    if (manager)
        for (const auto& g : manager->getCustomOptionalGroupModels()) {
            groups.append({g->name, g->containStockWithCode(item.securityCode())});
            if (!g->containStockWithCode(item.securityCode()))
                custom << g;
        }
    const QStringList menu = optionalMenu(isOptional, groups);
    QPointer<QVStockInfoHeader> self(this);
    // Handed to the popup, which may call it after the header is gone; the guarded pointer makes
    // that call do nothing.
    auto updated = [self] {
        if (self)
            self->updateZXBtnState();
    };
    if (const auto& popup = qv::StockDetailServices::current().showOptionalGroupPopup) {
        // The registered popup replaces the plain menu. It gets the button as anchor, 1 or 0 for
        // being in the list, and the callback that refreshes the button.
        popup(m_btnZx, item, isOptional ? 1 : 0, menu, updated);
        return;
    }
    // The plain menu: the first entry is the whole watchlist, the others the custom groups.
    if (!manager)
        return;
    delete m_groupMenu;
    // popup returns at once, so the menu has to outlive this method and is kept in a member until
    // the next click replaces it.
    m_groupMenu = new QMenu(this);
    for (int i = 0; i < menu.size(); ++i) {
        // Item and groups are captured by value: the entry acts on the security that was shown
        // when the menu opened, even if the header has moved on to another. The manager is fetched
        // again because it may have changed by then.
        m_groupMenu->addAction(menu[i], this, [self, i, isOptional, item, custom] {
            QVOptionalStocksManager* m = QVOptionalStocksManager::current();
            if (!self || !m)
                return;
            if (isOptional)
                m->deleteStocksFromGroup({m->allGroup()}, {item}, true);
            else if (i == 0)
                m->addStocks({item}, {m->allGroup()}, true);
            else
                m->addStocks({item}, {custom.value(i - 1)}, false);
        });
    }
    m_groupMenu->popup(m_btnZx->mapToGlobal(QPoint(0, m_btnZx->height())));
}

// ---- Events ----

void QVStockInfoHeader::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    // The price and the change form one click area, tested by the frames that layoutButtons gave
    // them.
    if ((m_lblPrice->geometry().contains(p) || m_lblZd->geometry().contains(p)) && m_clickPriceBlock)
        m_clickPriceBlock();
}

void QVStockInfoHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentSize) {
        m_currentSize = size();
        // The buttons go first: the name row ends at the watchlist button, whose position follows
        // the new width.
        layoutButtons();
        _layoutCodeNameLabel();
    }
}

void QVStockInfoHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The colour is looked up at each paint, so a repaint after a skin change uses the new
    // background.
    p.fillRect(rect(), infoHeaderSkin("kTheme_kmain_bg"));
}
