/*
 * Runs the entry form for a grid condition order: a base price, a rise and a fall step as spread
 * or percentage, a price range, and the price types and quantities of the orders to place. Choices
 * live in m_form, while typed texts live in the fields until syncForm copies them over or gridForm
 * takes a full snapshot. The host sets the trade type and security, then feeds a quote through
 * requsetBaseInfo or loads a stored order through changeCondOrder. Submitting passes a snapshot to
 * GridCondSubmission, which calls back through its hooks to show the confirmation window and
 * receives the user's answer. m_writing is raised around the form's own writes so that field
 * callbacks do not treat them as typing.
 */
#include "trade/condorder/QVGridCondOrderVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/GridCondSubmission.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/rules/QVDealCommonUI.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {

QString gloc(const char* text)
{
    return QVLocalizedString(text);
}

constexpr int kGridTitX = 14;
// Rows are 22 high on a pitch of 25, so 3 pixels stay free between neighbours; paintEvent draws
// the range's dash in such a gap.
constexpr int kGridRowH = 22;
constexpr int kGridPitch = 25;

QIcon gridRadioImage(bool selected)
{
    return QVSkinThemeManager::shareSkinManager().commonImageForName(
        selected ? QStringLiteral("QVCommon_radiobuttonSelected") : QStringLiteral("QVCommon_radiobutton"));
}

// Sets three palette roles at once because labels paint with WindowText, buttons with ButtonText
// and edits with Text, which lets one helper serve different widgets.
void gridTextColor(QWidget* w, const char* name)
{
    QPalette p = w->palette();
    const QColor c = qv::themeColor(QString::fromLatin1(name));
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

} // namespace

QVGridCondOrderVC* QVGridCondOrderVC::createGridCondVCWithTradeType(int tradeType, QWidget* parent)
{
    return new QVGridCondOrderVC(tradeType, parent);
}

// The order of construction matters: the submission is built on the request object, and the
// initial choices at the end touch nearly all the widgets, so they come after the last one is
// made.
QVGridCondOrderVC::QVGridCondOrderVC(int tradeType, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QVGridCondOrderVC"));
    m_form.tradeType = tradeType;
    m_tradeDataReq = std::make_unique<QVTradeDataRequest>();
    m_submit = std::make_unique<GridCondSubmission>(m_tradeDataReq.get());
    GridCondSubmission::Hooks& h = m_submit->hooks;
    h.marketOrderReminder = [](int t, bool marketOrder) {
        return QVDealCommonUI::marketOrderReminder(marketOrder ? 6 : 0, t, marketOrder);
    };
    // A preference that was never stored counts as yes, so the confirmation is on until the user
    // turns it off.
    h.orderConfirmation = [] {
        const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("OrderConfirmation"));
        return !v.isValid() || v.toBool();
    };
    h.showConfirmation = [this](const QVariantMap& body) { showConfirmation(body); };
    // The level read before a change's confirmation is the base the form shows too.
    connect(m_submit.get(), &GridCondSubmission::levelRead, this, &QVGridCondOrderVC::followStoredOrder);
    h.dataCollect = [](const QString& key, const QVariantMap& attrs) {
        if (attrs.isEmpty())
            QVZHelper::defaultHelper().dataCollectForKey(key);
        else
            QVZHelper::defaultHelper().dataCollectForKeyAndValue(key, attrs);
    };

    makeLabel(QStringLiteral("trigCondTit"), gloc("触发条件"), "kTheme_t_secondary");
    makeLabel(QStringLiteral("basePriceTit"), gloc("基准价"), "kTheme_t_secondary");
    m_baseField = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("basePriceTxt"), gloc("触发基准价"));
    makeLabel(QStringLiteral("trigTypeTit"), gloc("触发类型"), "kTheme_t_secondary");
    m_spreadBtn = makeRadio(QStringLiteral("spreadBtn"), gloc("价差"));
    m_percentBtn = makeRadio(QStringLiteral("percentBtn"), gloc("百分比"));
    connect(m_spreadBtn, &QPushButton::clicked, this, [this] { trigTypeClickAction(false); });
    connect(m_percentBtn, &QPushButton::clicked, this, [this] { trigTypeClickAction(true); });
    makeLabel(QStringLiteral("riseTit"), gloc("上涨"), "kTheme_t_secondary");
    makeLabel(QStringLiteral("fallTit"), gloc("下跌"), "kTheme_t_secondary");
    // Builds a bordered box with a bare line edit inside and hands both back through the pointers.
    // These edits are not QVOrderTextFiledVC fields, so their focus is followed by the event
    // filter and their text by stepTextChanged.
    auto makeStep = [this](const QString& box, const QString& edit, QWidget** boxOut, QLineEdit** editOut, bool rise) {
        auto* b = new QWidget(this);
        b->setObjectName(box);
        b->setAttribute(Qt::WA_StyledBackground, true);
        auto* e = new QLineEdit(b);
        e->setObjectName(edit);
        e->setFrame(false);
        QFont f = e->font();
        qv::setFontPixels(f, 12);
        e->setFont(f);
        e->installEventFilter(this);
        // textEdited is emitted for the user's input and not for setText, so filling a step from
        // code does not come back through stepTextChanged.
        connect(e, &QLineEdit::textEdited, this, [this, rise](const QString& t) { stepTextChanged(rise, t); });
        *boxOut = b;
        *editOut = e;
    };
    makeStep(QStringLiteral("sellCondBgView"), QStringLiteral("sellCondTxt"), &m_riseBox, &m_riseEdit, true);
    makeStep(QStringLiteral("buyCondBgView"), QStringLiteral("buyCondTxt"), &m_fallBox, &m_fallEdit, false);
    m_risePercent = makeLabel(QStringLiteral("risePerent"), QStringLiteral("%"), "kTheme_t_secondary");
    m_fallPercent = makeLabel(QStringLiteral("fallPerent"), QStringLiteral("%"), "kTheme_t_secondary");
    makeLabel(QStringLiteral("sellTit"), gloc("卖出"), "kTheme_t_sell_text");
    makeLabel(QStringLiteral("buyTit"), gloc("买入"), "kTheme_t_buy_text");
    makeLabel(QStringLiteral("priRangeTit"), gloc("价格区间"), "kTheme_t_secondary");
    m_lowerField = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("priRangelowTxt"), gloc("价格下限"));
    m_upperField = makeField(QVOrderTextFiledVC::kPrice, QStringLiteral("priRangeUpTxt"), gloc("价格上限"));
    makeLabel(QStringLiteral("entrustTit"), gloc("委托单"), "kTheme_t_secondary");
    makeLabel(QStringLiteral("sellPriTit"), gloc("卖出价格"), "kTheme_t_sell_text");
    m_sellPriceField = makeField(QVOrderTextFiledVC::kChoice, QStringLiteral("sellPriceTxt"), QString());
    makeLabel(QStringLiteral("buyPriTit"), gloc("买入价格"), "kTheme_t_buy_text");
    m_buyPriceField = makeField(QVOrderTextFiledVC::kChoice, QStringLiteral("buyPriceTxt"), QString());
    makeLabel(QStringLiteral("unitPriceTit"), gloc("每笔数量"), "kTheme_t_secondary");
    m_qtyField = makeField(QVOrderTextFiledVC::kQuantity, QStringLiteral("unitPriceTxt"), QString());
    makeLabel(QStringLiteral("maxNumTit"), gloc("最大持仓"), "kTheme_t_secondary");
    m_maxField = makeField(QVOrderTextFiledVC::kQuantity, QStringLiteral("maxNumTxt"), gloc("选填"));
    makeLabel(QStringLiteral("minNumTit"), gloc("最小底仓"), "kTheme_t_secondary");
    m_minField = makeField(QVOrderTextFiledVC::kQuantity, QStringLiteral("minNumTxt"), gloc("选填"));
    makeLabel(QStringLiteral("mulEntrustTit"), gloc("倍数委托"), "kTheme_t_secondary");
    m_mulYes = makeRadio(QStringLiteral("supportMulBtn"), gloc("是"));
    m_mulNo = makeRadio(QStringLiteral("notSupportMulBtn"), gloc("否"));
    connect(m_mulYes, &QPushButton::clicked, this, [this] { mulEntrustClickChangeType(true); });
    connect(m_mulNo, &QPushButton::clicked, this, [this] { mulEntrustClickChangeType(false); });
    makeLabel(QStringLiteral("sellNumTit"), gloc("可卖"), "kTheme_t_secondary");
    // The sides in the skins' buy and sell text colours (the buttons' fills are too pale for text).
    m_sellNum = makeLabel(QStringLiteral("sellNumTxt"), QStringLiteral("--"), "kTheme_t_sell_text");

    m_tip = new QVGridCondPopVC(true, this);
    m_tip->setObjectName(QStringLiteral("gridCondPopVC"));
    // The tip stands over the row above its step field (the other step, for the fall step): a
    // click there reaches that field, so what is typed next goes where the user clicked.
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tip->hide();

    m_form.sellEntry = GridCondRules::initialSellEntry(tradeType);
    m_form.buyEntry = GridCondRules::initialBuyEntry(tradeType);
    // Ends in syncForm, which reads the price, step and quantity fields, so it cannot move above
    // the creation of any of them.
    trigTypeClickAction(false);
    mulEntrustClickChangeType(false);
    m_sellPriceField->setStringValue(gloc("买一价"));
    m_buyPriceField->setStringValue(gloc("卖一价"));
    qv::followTheme(this, [this] { applyColors(); });
    applyColors();
    setMinimumSize(480, 9 * kGridPitch);
}

// The confirmation window belongs to the host's window, not to this form, so it would stay open
// after the form is gone. It is closed in the destructor's body, while m_submit still exists,
// because closing may still run the handler that calls confirmationClosed.
QVGridCondOrderVC::~QVGridCondOrderVC()
{
    if (m_orderWindow)
        m_orderWindow->close();
}

// The object name is the key by which label() and the layout find the widget again. The colour's
// name is kept as a property, not resolved here, so that applyColors can look it up afresh for
// each skin.
QLabel* QVGridCondOrderVC::makeLabel(const QString& name, const QString& text, const char* color)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setProperty("qvColor", QString::fromLatin1(color));
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    return l;
}

// The field is created for the current trade type and reports to this form as its delegate. An
// empty placeholder is not passed on, which leaves the field's own in place.
QVOrderTextFiledVC* QVGridCondOrderVC::makeField(int kind, const QString& name, const QString& placeholder)
{
    QVOrderTextFiledVC* field = QVOrderTextFiledVC::createOrderTextFiledWithType(kind, m_form.tradeType, this);
    field->setObjectName(name);
    field->setDelegate(this);
    field->setNeedLock(false);
    if (!placeholder.isEmpty())
        field->setPlaceholderString(placeholder);
    return field;
}

// These are plain push buttons, not checkable ones: the selected state is held in m_form and shown
// by swapping the icon, so the code that changes the choice must set the icons of both buttons in
// the pair.
QPushButton* QVGridCondOrderVC::makeRadio(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(gridRadioImage(false));
    b->setIconSize(QSize(12, 12));
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;}"));
    return b;
}

// Gives null for an unknown name. layoutRows uses the result without a test, so a label renamed in
// the constructor must be renamed in the layout too.
QLabel* QVGridCondOrderVC::label(const QString& objectName) const
{
    return findChild<QLabel*>(objectName);
}

void QVGridCondOrderVC::applyColors()
{
    // Looks at direct children alone, so labels inside the compound fields and the tip keep the
    // colours their own widgets give them. A label without the property is passed over.
    for (QLabel* l : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QString c = l->property("qvColor").toString();
        if (!c.isEmpty())
            gridTextColor(l, c.toLatin1().constData());
    }
    for (QPushButton* b : {m_spreadBtn, m_percentBtn, m_mulYes, m_mulNo})
        gridTextColor(b, "kTheme_t_main");
    // The selector names the box by its object name, so the border and background do not spread to
    // the line edit inside it.
    const QString boxStyle = QStringLiteral("QWidget#%1{background:%2;border:1px solid %3;border-radius:2px;}");
    const QString bg = qv::themeColor(QStringLiteral("kTheme_trade_txt_bg")).name(QColor::HexArgb);
    const QString border = qv::themeColor(QStringLiteral("kTheme_trade_borderColor")).name(QColor::HexArgb);
    m_riseBox->setStyleSheet(boxStyle.arg(m_riseBox->objectName(), bg, border));
    m_fallBox->setStyleSheet(boxStyle.arg(m_fallBox->objectName(), bg, border));
    const QString editStyle = QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;}");
    const QString txt = qv::themeColor(QStringLiteral("kTheme_t_main")).name(QColor::HexArgb);
    for (QLineEdit* e : {m_riseEdit, m_fallEdit}) {
        e->setStyleSheet(editStyle.arg(txt));
        // The sheet above gives just the text colour; the placeholder's colour is set through the
        // palette.
        QPalette p = e->palette();
        p.setColor(QPalette::PlaceholderText, qv::themeColor(QStringLiteral("kTheme_t_edit_def")));
        e->setPalette(p);
    }
    update();
}

void QVGridCondOrderVC::paintEvent(QPaintEvent*)
{
    // Clear: the host's background shows through; one line between the two halves.
    QPainter p(this);
    // The line's x is the same width() / 2 - 4 that layoutRows uses as the end of the left half,
    // so the two must change together.
    p.setPen(qv::themeColor(QStringLiteral("kTheme_l_grid")));
    p.drawLine(width() / 2 - 4, 6, width() / 2 - 4, height() - 6);
    // The dash between the range's bounds.
    p.fillRect(QRect(m_lowerField->x() - 10, m_lowerField->geometry().bottom() + 2, 6, 1),
               qv::themeColor(QStringLiteral("kTheme_t_secondary")));
}

void QVGridCondOrderVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

// Places the rows by hand from the current width and label texts. At width 480 with titles of 58,
// the left half ends at 236, its fields start at 14 + 58 + 6 = 78 and are min(146, 236 - 6 - 78) =
// 146 wide; on the right they start at 244 + 58 + 6 = 308 and are 128 wide.
void QVGridCondOrderVC::layoutRows()
{
    auto put = [](QWidget* w, int x, int y, int width, int height = kGridRowH) {
        w->setGeometry(x, y, width, height);
        w->show();
    };
    // Each half's titles take the width of the widest of them (58 points at least, what the
    // Chinese titles are laid out for), so that a longer wording stays whole; the fields follow
    // them and keep to their half.
    auto titlesWidth = [this](std::initializer_list<const char*> names) {
        int widest = 58;
        for (const char* name : names) {
            const QLabel* l = label(QString::fromLatin1(name));
            // Two pixels are added to the measured text so that rounding does not clip its last
            // character.
            widest = std::max(widest, l->fontMetrics().horizontalAdvance(l->text()) + 2);
        }
        return widest;
    };
    auto radioWidth = [](const QPushButton* b, int least) { return std::max(least, b->sizeHint().width()); };
    const int half = width() / 2 - 4;
    const int titW = titlesWidth({"basePriceTit", "trigTypeTit", "riseTit", "fallTit", "priRangeTit"});
    const int leftField = kGridTitX + titW + 6;
    // The floor of 60 wins over the half's edge: in a very narrow form a field may reach past its
    // half rather than shrink to nothing.
    const int leftW = std::max(60, std::min(146, half - 6 - leftField));
    // Left half: the trigger.
    int y = 2;
    put(label(QStringLiteral("trigCondTit")), kGridTitX, y, std::max(120, titW));
    y += kGridPitch;
    put(label(QStringLiteral("basePriceTit")), kGridTitX, y, titW);
    put(m_baseField, leftField, y, leftW);
    y += kGridPitch;
    put(label(QStringLiteral("trigTypeTit")), kGridTitX, y, titW);
    const int spreadW = radioWidth(m_spreadBtn, 60);
    put(m_spreadBtn, leftField, y, spreadW);
    // The percentage button takes whatever the left half has left, so a longer wording has room;
    // its own size hint is the lower limit.
    put(m_percentBtn, leftField + spreadW + 4, y, std::max(radioWidth(m_percentBtn, 80), half - (leftField + spreadW + 4)));
    y += kGridPitch;
    // Captures y by reference and moves it down itself, so the order of the two calls below is the
    // order of the rows.
    auto stepRow = [&](const char* tit, QWidget* box, QLineEdit* edit, QLabel* percent, const char* side) {
        const QLabel* sideLabel = label(QString::fromLatin1(side));
        const int sideW = std::max(30, sideLabel->fontMetrics().horizontalAdvance(sideLabel->text()) + 2);
        // The 18 pixels cover the percent sign, 4 before it, 12 for it and 2 after. They are kept
        // for spreads as well, so the side's label does not jump when the trigger type changes. At
        // width 480 with titles of 58 and a side label of 30, 236 - 78 - 18 - 30 = 110, which is
        // cut to 100.
        const int boxW = std::max(60, std::min(100, half - leftField - 18 - sideW));
        put(label(QString::fromLatin1(tit)), kGridTitX, y, titW);
        put(box, leftField, y, boxW);
        edit->setGeometry(4, 1, boxW - 8, kGridRowH - 2);
        // Placed without put(), which would show the sign in either mode; it belongs to the
        // percentage type alone.
        percent->setGeometry(leftField + boxW + 4, y, 12, kGridRowH);
        percent->setVisible(m_form.tigType == 1);
        put(label(QString::fromLatin1(side)), leftField + boxW + 18, y, sideW);
        y += kGridPitch;
    };
    stepRow("riseTit", m_riseBox, m_riseEdit, m_risePercent, "sellTit");
    stepRow("fallTit", m_fallBox, m_fallEdit, m_fallPercent, "buyTit");
    // The two bounds one above the other, each wide enough for a whole price.
    put(label(QStringLiteral("priRangeTit")), kGridTitX, y, titW);
    put(m_lowerField, leftField, y, leftW);
    y += kGridPitch;
    put(m_upperField, leftField, y, leftW);
    y += kGridPitch;
    // Right half: the orders.
    const int rx = width() / 2 + 4;
    const int rTitW = titlesWidth({"sellPriTit", "buyPriTit", "unitPriceTit", "maxNumTit", "minNumTit", "mulEntrustTit", "sellNumTit"});
    const int rField = rx + rTitW + 6;
    const int fw = std::max(60, std::min(128, width() - rField - 8));
    y = 2;
    put(label(QStringLiteral("entrustTit")), rx, y, std::max(120, rTitW));
    y += kGridPitch;
    // The pairs are laid out in the order written here, one row each, so a new field is added by
    // its place in this list.
    for (auto [tit, field] : {std::pair{"sellPriTit", m_sellPriceField}, std::pair{"buyPriTit", m_buyPriceField},
                              std::pair{"unitPriceTit", m_qtyField}, std::pair{"maxNumTit", m_maxField},
                              std::pair{"minNumTit", m_minField}}) {
        put(label(QString::fromLatin1(tit)), rx, y, rTitW);
        put(field, rField, y, fw);
        y += kGridPitch;
    }
    put(label(QStringLiteral("mulEntrustTit")), rx, y, rTitW);
    const int yesW = radioWidth(m_mulYes, 50);
    put(m_mulYes, rField, y, yesW);
    put(m_mulNo, rField + yesW + 4, y, radioWidth(m_mulNo, 50));
    y += kGridPitch;
    put(label(QStringLiteral("sellNumTit")), rx, y, rTitW);
    put(m_sellNum, rField, y, fw);
    // The tip is placed from the upper bound's geometry, which has just changed, so an open tip is
    // built and placed again after the rows.
    if (m_tip->isVisible() && m_editCondTxt)
        refreshWinPriceTips(m_editCondTxt);
}

// ---------------------------------------------------------------- host

void QVGridCondOrderVC::setTradeType(int tradeType)
{
    // Setting the same type again changes nothing, so price types the user has already chosen
    // survive a repeated call.
    if (tradeType == m_form.tradeType)
        return;
    m_form.tradeType = tradeType;
    for (QVOrderTextFiledVC* f : {m_baseField, m_upperField, m_lowerField, m_sellPriceField, m_buyPriceField, m_qtyField,
                                  m_maxField, m_minField})
        f->setTradeType(tradeType);
    // An entry is an index into the title list of one trade type and may mean something else in
    // another, so both go back to the initial ones. This bypasses priceTypeChangeAction, so
    // priceLockTypeBlock is not called.
    m_form.sellEntry = GridCondRules::initialSellEntry(tradeType);
    m_form.buyEntry = GridCondRules::initialBuyEntry(tradeType);
    const QStringList titles = GridCondRules::priceTypeTitles(tradeType);
    m_sellPriceField->setStringValue(titles.value(m_form.sellEntry));
    m_buyPriceField->setStringValue(titles.value(m_form.buyEntry));
}

// Call this before requsetBaseInfo, which decides from the stored security how the quote's lot
// size is read.
void QVGridCondOrderVC::setStockItem(const QVStockItem& item)
{
    m_form.stockItem = item;
    configureFieldsForSecurity();
}

void QVGridCondOrderVC::configureFieldsForSecurity()
{
    // The price fields step and cut decimals for the current security.
    for (QVOrderTextFiledVC* f : {m_baseField, m_upperField, m_lowerField}) {
        f->setDataType(m_form.stockItem.dataType());
        f->setStockType(int(m_form.stockItem.stockType()));
    }
}

// Takes effect the next time a price type menu or a confirmation is built; an entry that is
// already chosen is not revised.
void QVGridCondOrderVC::setSupportAfBfOrGrayDeal(bool on)
{
    m_form.supportAfBfOrGrayDeal = on;
}

// A negative position means the account is short: "-200" turns the flag on, "0" and "200" turn it
// off.
void QVGridCondOrderVC::setMaxAvailableDataVo(const MaxAvailableAssetVo& vo)
{
    m_form.supportShort = qv::textLongLongValue(QString::fromStdString(vo.position())) < 0;
}

// Takes the quote's values into the form and, for a new order, fills the first suggestions. The
// steps remembered for both trigger types are dropped, since they were typed against the previous
// quote.
void QVGridCondOrderVC::requsetBaseInfo(const QVStockModel& model)
{
    m_form.spreadSellInfo.clear();
    m_form.spreadBuyInfo.clear();
    m_form.percentSellInfo.clear();
    m_form.percentBuyInfo.clear();
    const bool usOption = CondOrderCodes::isUSOption(m_form.stockItem);
    // A US option is counted in contracts, so its lot becomes 1 and the quoted lot size is kept as
    // the contract's value: a quote of 100 gives lotSize "1" and contractValue 100. Other
    // securities keep the quoted lot and a contract value of 0.
    m_form.lotSize = usOption ? QStringLiteral("1") : model.lotSize();
    m_form.contractValue = usOption ? qv::textLongLongValue(model.lotSize()) : 0;
    m_form.lastPrice = model.lastPrice();
    // Without a tick in the quote the step falls back to 0.01, so later price steps still have a
    // size to work with.
    m_form.tickSize = model.tickSize().isEmpty() ? QStringLiteral("0.01") : model.tickSize();
    m_spreadCode = model.spreadCode();
    // Outside mode 0 the fields hold a loaded order's own prices and quantities, which the quote
    // must not overwrite.
    if (m_form.palceOrderType != 0)
        return;
    m_writing = true;
    m_baseField->setStringValue(m_form.lastPrice);
    m_qtyField->setStringValue(m_form.lotSize);
    m_writing = false;
    // Goes through priceTypeChangeAction so that the field, the form and the host's price lock
    // change together.
    priceTypeChangeAction(false, GridCondRules::quoteSellEntry(m_form.tradeType));
    priceTypeChangeAction(true, GridCondRules::quoteBuyEntry(m_form.tradeType));
}

// Empties the quote values and the typed entries but leaves the security, the trigger type and the
// chosen price types as they are.
void QVGridCondOrderVC::reSetScreenData()
{
    m_form.lotSize.clear();
    m_form.lastPrice.clear();
    m_spreadCode.clear();
    m_form.contractValue = 0;
    m_writing = true;
    for (QVOrderTextFiledVC* f : {m_baseField, m_upperField, m_lowerField, m_qtyField, m_maxField, m_minField})
        f->setStringValue(QString());
    m_riseEdit->clear();
    m_fallEdit->clear();
    m_writing = false;
    // These are the texts a refused input falls back to; if they stayed, a refusal could bring
    // back a step from before the reset.
    m_oldRise.clear();
    m_oldFall.clear();
    mulEntrustClickChangeType(false);
    m_sellNum->setText(QStringLiteral("--"));
    m_tip->hide();
    syncForm();
}

// Does nothing unless a tip is open and one of the range bounds was the last entry taken up.
void QVGridCondOrderVC::pushRefreshPrice(const QString&)
{
    // The count follows the bound being typed; the pushed price itself is not used.
    if (m_tip->isVisible() && (m_currentEditTxt == m_upperField || m_currentEditTxt == m_lowerField) && m_editCondTxt)
        refreshWinPriceTips(m_editCondTxt);
}

// Loads a stored order into the form. The trade type and security come first because the fields'
// stepping and the price type titles depend on them; the record's values follow.
void QVGridCondOrderVC::changeCondOrder(const QVStockItem& stock, const QVariantMap& orderData, int tradeType)
{
    setTradeType(tradeType);
    setStockItem(stock);
    const CondOrder record = orderData.value(QStringLiteral("CondOrder")).value<CondOrder>();
    // A map without this key gives 0, the mode in which a later quote fills the fields.
    const qint64 mode = orderData.value(QStringLiteral("palceOrderType")).toLongLong();
    GridCondRules::fillFromRecord(m_form, record, mode);
    // The copy is needed because trigTypeClickAction ends in syncForm, which writes the still
    // unfilled fields over m_form. Read from m_form, the record's steps, bounds and quantities
    // would be lost before they reached the screen.
    const GridCondForm stored = m_form;
    m_writing = true;
    m_baseField->setStringValue(stored.basePrice);
    // Runs before the steps are written, as it puts the remembered steps of that trigger type into
    // the same two edits.
    trigTypeClickAction(stored.tigType == 1);
    // The stored steps go into the fields only, not into the remembered values.
    m_riseEdit->setText(QVDealCommon::thousandsFromStringValue(stored.upStep));
    m_fallEdit->setText(QVDealCommon::thousandsFromStringValue(stored.downStep));
    m_oldRise = m_riseEdit->text();
    m_oldFall = m_fallEdit->text();
    m_upperField->setStringValue(stored.upperLimit);
    m_lowerField->setStringValue(stored.lowerLimit);
    m_qtyField->setStringValue(stored.quantity);
    m_maxField->setStringValue(stored.amountMax);
    m_minField->setStringValue(stored.amountMin);
    m_writing = false;
    mulEntrustClickChangeType(stored.multiEntrust);
    priceTypeChangeAction(true, stored.buyEntry);
    priceTypeChangeAction(false, stored.sellEntry);
    // The writes above were made under m_writing, so the field callbacks did not bring m_form up
    // to date; this does it once at the end.
    syncForm();
}

// Puts a newly read base price into the form when followLevel returns one; with no value, the
// field and an open tip stay untouched.
void QVGridCondOrderVC::followStoredOrder(const CondOrder& fresh)
{
    const std::optional<QString> level = GridCondRules::followLevel(m_form, m_baseField->stringValue(), fresh);
    if (!level)
        return;
    m_writing = true;
    m_baseField->setStringValue(*level);
    m_writing = false;
    // The field's callback returns early under m_writing, so the form has to be synced by hand
    // before the tip is reckoned from it.
    syncForm();
    // The tip's first trigger price reads from the base.
    if (m_tip->isVisible() && m_editCondTxt)
        refreshWinPriceTips(m_editCondTxt);
}

// ---------------------------------------------------------------- actions

void QVGridCondOrderVC::trigTypeClickAction(bool percent)
{
    // Switches both step edits between two remembered sets. After 0.5 is typed as a rise spread,
    // choosing the percentage shows the last rise percentage, and going back shows 0.5 again.
    m_form.tigType = percent ? 1 : 0;
    m_spreadBtn->setIcon(gridRadioImage(!percent));
    m_percentBtn->setIcon(gridRadioImage(percent));
    m_risePercent->setVisible(percent);
    m_fallPercent->setVisible(percent);
    const QString placeholder = percent ? gloc("触发百分比") : gloc("触发价差");
    m_riseEdit->setPlaceholderText(placeholder);
    m_fallEdit->setPlaceholderText(placeholder);
    m_fallEdit->setText(percent ? m_form.percentBuyInfo : m_form.spreadBuyInfo);
    m_riseEdit->setText(percent ? m_form.percentSellInfo : m_form.spreadSellInfo);
    // The fallback texts follow the switch, so a refused percentage is not replaced by an old
    // spread or the other way round.
    m_oldRise = m_riseEdit->text();
    m_oldFall = m_fallEdit->text();
    syncForm();
}

// Sets both icons from the one flag, so the pair cannot show two choices or none.
void QVGridCondOrderVC::mulEntrustClickChangeType(bool multiple)
{
    m_form.multiEntrust = multiple;
    m_mulYes->setIcon(gridRadioImage(multiple));
    m_mulNo->setIcon(gridRadioImage(!multiple));
}

// Sets one side's price type by its index in the current trade type's titles. An index outside the
// list is ignored, so the field and the form keep agreeing.
void QVGridCondOrderVC::priceTypeChangeAction(bool buySide, int entry)
{
    const QStringList titles = GridCondRules::priceTypeTitles(m_form.tradeType);
    if (entry < 0 || entry >= titles.size())
        return;
    (buySide ? m_buyPriceField : m_sellPriceField)->setStringValue(titles.at(entry));
    (buySide ? m_form.buyEntry : m_form.sellEntry) = entry;
    // The host gets the pair worked out from both sides even though one changed, so m_form must be
    // updated before this call.
    if (priceLockTypeBlock)
        priceLockTypeBlock(GridCondRules::lockPair(m_form));
}

// Entries not allowed for the trade type stay in the list, disabled, so that a position in the
// menu remains the index priceTypeChangeAction expects.
QList<QVGridCondOrderVC::MenuEntry> QVGridCondOrderVC::menuEntries(bool buySide) const
{
    QList<MenuEntry> out;
    const QStringList titles = GridCondRules::priceTypeTitles(m_form.tradeType);
    const int chosen = buySide ? m_form.buyEntry : m_form.sellEntry;
    for (int i = 0; i < titles.size(); ++i)
        out << MenuEntry{titles.at(i), GridCondRules::entryEnabled(m_form.tradeType, m_form.supportAfBfOrGrayDeal, i),
                         i == chosen};
    return out;
}

// Filters what the user types into a step. An accepted text becomes the new fallback together with
// its number of decimals; a refused one is replaced by the last accepted text of the same side.
void QVGridCondOrderVC::stepTextChanged(bool rise, const QString& text)
{
    if (m_writing)
        return;
    QLineEdit* edit = rise ? m_riseEdit : m_fallEdit;
    QString& old = rise ? m_oldRise : m_oldFall;
    int& oldDecimals = rise ? m_oldRiseDecimals : m_oldFallDecimals;
    // gridForm() reads the fields live, so the filter judges the step against the prices now on
    // screen, not those of the last sync.
    const std::optional<QString> filtered = GridCondRules::filterStep(text, gridForm(), oldDecimals);
    m_writing = true;
    if (!filtered) {
        // Above 1,000,000: the previous text comes back and the field keeps the focus.
        edit->setText(old);
        edit->setFocus();
    } else {
        edit->setText(*filtered);
        old = *filtered;
        oldDecimals = GridCondRules::decimalsOf(*filtered);
    }
    m_writing = false;
    // Runs after a refusal too, so the remembered step and the tip match the text that was put
    // back.
    refreshWinPriceTips(edit);
}

// Remembers the step being edited and rebuilds the tip for it. Any other edit, or null, just makes
// the form forget the step and leaves the tip's visibility alone.
void QVGridCondOrderVC::refreshWinPriceTips(QLineEdit* edit)
{
    if (edit != m_riseEdit && edit != m_fallEdit) {
        m_editCondTxt = nullptr;
        return;
    }
    m_editCondTxt = edit;
    // The tip's lines are reckoned from m_form, so the typed step and the current bounds must be
    // copied in first.
    syncForm();
    const bool rise = edit == m_riseEdit;
    const QString text = edit->text();
    // The typed step is remembered for its trigger type.
    if (m_form.tigType == 0)
        (rise ? m_form.spreadSellInfo : m_form.spreadBuyInfo) = text;
    else
        (rise ? m_form.percentSellInfo : m_form.percentBuyInfo) = text;
    m_tipLines = GridCondRules::tipLines(m_form, rise);
    if (m_tipLines.isEmpty()) {
        m_tip->hide();
        return;
    }
    // Each line is measured on its own; the widest gives the tip's width and the tallest its line
    // height.
    qreal w = 0, h = 0;
    for (const QString& line : m_tipLines) {
        const QSizeF s = m_tip->getCurrentShowInfoWithSize(line);
        w = std::max(w, s.width());
        h = std::max(h, s.height());
    }
    m_tip->setGridCondInfo(m_tipLines);
    const int tipH = int(h * 1.5 * (m_tipLines.size() > 1 ? 1.0 : 0.67)) + 4;
    // Under the price range, in the left half's free rows: over the rows above the step (the base
    // price and the trigger type) it would hide what the step is reckoned from.
    const int tipW = std::min(int(w) + 8, std::max(0, width() / 2 - 8 - kGridTitX));
    m_tip->setGeometry(kGridTitX, m_upperField->geometry().bottom() + 4, tipW, tipH);
    m_tip->show();
    m_tip->raise();
}

bool QVGridCondOrderVC::tipShown() const
{
    return m_tip->isVisible();
}

// Gives the two bare step edits what the other fields get from their delegate call: the form
// learns which entry is active, and the step's tip comes back on focus. The event is passed on, so
// the edit still handles its own focus.
bool QVGridCondOrderVC::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_riseEdit || watched == m_fallEdit) && event->type() == QEvent::FocusIn) {
        m_currentEditTxt = static_cast<QWidget*>(watched);
        refreshWinPriceTips(static_cast<QLineEdit*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the typed texts into m_form and leaves its choices alone, such as the trigger type and
// price types. A new text field has to be added here and in gridForm.
void QVGridCondOrderVC::syncForm()
{
    m_form.basePrice = m_baseField->stringValue();
    m_form.upStep = m_riseEdit->text();
    m_form.downStep = m_fallEdit->text();
    m_form.upperLimit = m_upperField->stringValue();
    m_form.lowerLimit = m_lowerField->stringValue();
    m_form.quantity = m_qtyField->stringValue();
    m_form.amountMax = m_maxField->stringValue();
    m_form.amountMin = m_minField->stringValue();
}

// Returns a complete copy without changing m_form, so const callers get the current texts even
// when no sync has run since the last write.
GridCondForm QVGridCondOrderVC::gridForm() const
{
    GridCondForm f = m_form;
    f.basePrice = m_baseField->stringValue();
    f.upStep = m_riseEdit->text();
    f.downStep = m_fallEdit->text();
    f.upperLimit = m_upperField->stringValue();
    f.lowerLimit = m_lowerField->stringValue();
    f.quantity = m_qtyField->stringValue();
    f.amountMax = m_maxField->stringValue();
    f.amountMin = m_minField->stringValue();
    // The validity belongs to the host. Without its callbacks the order gets "1" as the number of
    // days and an empty date.
    f.validDays = validDaysBlock ? validDaysBlock() : QStringLiteral("1");
    f.validDate = validDateBlock ? validDateBlock() : QString();
    return f;
}

// Builds the request body from the fields as they stand, without starting a submission.
QVariantMap QVGridCondOrderVC::getCurrentScreenPlaceOrderData() const
{
    return GridCondRules::requestBody(gridForm());
}

void QVGridCondOrderVC::placeAnOrderClickAction()
{
    // The submission gets its own copy, so edits made in the form while it is under way do not
    // reach the order being placed.
    m_submit->form = gridForm();
    m_submit->placeAnOrderClickAction();
}

// Called by the submission through its hook. Opens the window without waiting for it; the answer
// comes back later through the two connections below.
void QVGridCondOrderVC::showConfirmation(const QVariantMap& body)
{
    // One confirmation at a time: an earlier window is closed before its replacement is made.
    if (m_orderWindow)
        m_orderWindow->close();
    QWidget* parent = confirmationParent ? confirmationParent() : window();
    auto* w = new QVDealDeteWindow(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QVDealConfirmInputs in;
    in.setStockItem(m_form.stockItem);
    in.tradeType = m_form.tradeType;
    in.name = m_form.stockItem.name();
    in.shortType = 2;
    const QVClientConfig& c = QVClientConfig::shareClientConfig();
    in.supportGrayDeal = GridCondRules::isGreyMarket(m_form.tradeType, m_form.stockItem.securityCode(), c.preIpoList(),
                                                     c.preIpoDealStatus(),
                                                     UserModel::currentUser().whiteList().supportDarkConditionSheet);
    in.supportAfBfDeal = m_form.supportAfBfOrGrayDeal && !CondOrderCodes::isUSOption(m_form.stockItem);
    // The floor matters because the target is unsigned: a value of -1 would turn into
    // 18446744073709551615.
    in.lotSize = quint64(std::max<qint64>(0, m_form.contractValue));
    in.lastPrice = m_form.lastPrice;
    w->setInputs(in);
    w->setIsChangeOrder(m_form.palceOrderType == 1);
    w->setGridPrices(m_buyPriceField->stringValue(), m_sellPriceField->stringValue());
    w->setGridCondDict(body);
    // Both signals can arrive for one window, the answer and then the closing. The shared flag
    // lets the closing count as a cancel just when no answer came before it; it is held by both
    // lambdas because they outlive this call.
    auto answered = std::make_shared<bool>(false);
    connect(w, &QVDealDeteWindow::finished, this, [this, answered](bool confirmed) {
        *answered = true;
        if (confirmed)
            m_submit->conditionOrderTrade();
        else
            m_submit->confirmationClosed();
    });
    connect(w, &QVDealDeteWindow::windowClosed, this, [this, answered] {
        if (!*answered)
            m_submit->confirmationClosed();
    });
    m_orderWindow = w;
    w->show();
    w->raise();
}

// ---------------------------------------------------------------- fields

void QVGridCondOrderVC::controlTextFiledDidChange(QVOrderTextFiledVC* field)
{
    // The form's own writes also arrive here. Whoever makes them under m_writing has to call
    // syncForm afterwards if m_form must follow.
    if (m_writing)
        return;
    // A futures base price keeps the decimals of its tick.
    if (field == m_baseField && CommonTools::isFuturesType(int(m_form.stockItem.stockType()))) {
        // The separators go first, so that the number parses and positions are counted in plain
        // digits.
        const QString plain = QVDealCommon::stringFromThousands(field->stringValue());
        const QString tick = QVDealCommon::filterSpreadWithTickSize(m_form.tickSize, plain.toDouble(), true);
        const int allowed = GridCondRules::decimalsOf(tick);
        const qsizetype dot = plain.indexOf(u'.');
        if (dot >= 0 && plain.size() - dot - 1 > allowed) {
            m_writing = true;
            // Cuts without rounding. With one decimal allowed, "123.456" has its dot at 3 and
            // becomes left(5), "123.4"; with none allowed the dot goes too and "123" remains.
            field->setStringValue(plain.left(allowed == 0 ? dot : dot + 1 + allowed));
            m_writing = false;
        }
    }
    syncForm();
    if ((field == m_upperField || field == m_lowerField) && m_tip->isVisible() && m_editCondTxt)
        refreshWinPriceTips(m_editCondTxt);
}

// Opens the price type menu under the field that asked for it; requests from other fields are
// ignored.
void QVGridCondOrderVC::stockDealTypeChange(QVOrderTextFiledVC* field)
{
    if (field != m_sellPriceField && field != m_buyPriceField)
        return;
    const bool buy = field == m_buyPriceField;
    // The menu is built anew each time because the titles, the enabled entries and the tick depend
    // on the current state. popup() returns at once, so the menu must be a member and cannot live
    // on the stack.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("gridPriceTypeMenu"));
    m_menu->setMinimumWidth(field->width());
    const QList<MenuEntry> entries = menuEntries(buy);
    for (int i = 0; i < entries.size(); ++i) {
        QAction* a = m_menu->addAction(entries.at(i).title);
        a->setCheckable(true);
        a->setChecked(entries.at(i).checked);
        a->setEnabled(entries.at(i).enabled);
        // The side and the index are captured by value, as both are gone by the time the user
        // picks an entry.
        connect(a, &QAction::triggered, this, [this, buy, i] { priceTypeChangeAction(buy, i); });
    }
    m_menu->popup(field->mapToGlobal(QPoint(0, field->height() + 5)));
}

// Codes 0 and 1 step a price, 2 and 3 a quantity; the odd code of each pair is handed on as the
// direction flag. Another code leaves the field's value as it is.
void QVGridCondOrderVC::dealTextFiledMinAddAction(QVOrderTextFiledVC* field, int code)
{
    if (code == 0 || code == 1) {
        const QString plain = QVDealCommon::stringFromThousands(field->stringValue());
        // Trade types 0 and 2 map to themselves and any other type to 1.
        const int market = m_form.tradeType == 0 ? 0 : m_form.tradeType == 2 ? 2 : 1;
        // A US option steps by the quoted tick, other securities by the quote's spread code. Both
        // values come from the last requsetBaseInfo.
        const QString next = CondOrderCodes::isUSOption(m_form.stockItem)
                                 ? QVDealCommon::optionOrderPriceAddMin(code == 1, plain, m_form.tickSize)
                                 : QVDealCommon::orderPriceAddMin(code == 1, plain, market,
                                                                  int(m_form.stockItem.stockType()), m_spreadCode);
        field->setStringValue(QVDealCommon::thousandsFromStringValue(next));
    } else if (code == 2 || code == 3) {
        field->setStringValue(GridCondRules::stepQuantity(field->stringValue(), m_form, code == 3));
    }
    // Brings the new value into m_form whether or not the field reports a value set from code.
    syncForm();
}

// Records the active entry, which pushRefreshPrice checks before it refreshes a tip. m_editCondTxt
// is kept when the tip is hidden, so code that refreshes it must test the tip's visibility as
// well.
void QVGridCondOrderVC::txtFieldDidBecomeFirstResponder(QVOrderTextFiledVC* field)
{
    m_currentEditTxt = field;
    // The tip goes when another entry is taken up; the range bounds keep it, so that the grid
    // count follows the bound being typed.
    if (field != m_upperField && field != m_lowerField)
        m_tip->hide();
}
