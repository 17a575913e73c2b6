/*
 * Shows an account's funds either as a narrow list of one row per figure (fast deal) or as a
 * header over a strip with the net assets and columns of four cells. The figures come from
 * m_viewModel: its updateViewBlock runs reloadData, which fills the cells and then calls
 * layoutParts, as the column widths depend on the texts. Cells report clicks and hovers through
 * blocks that fillCell sets, and the panel answers with menus, the cash pop-up or the risk window.
 * A change of currency goes to the model and comes back through postNotificationBlock. Parts that
 * belong to one layout stay null in the other, so shared methods test for them or return early.
 */
#include "trade/accounts/QVAccountInfoVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/accounts/QVAccountsServices.h"
#include "trade/accounts/QVUnifyPurPowerWC.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The colour is looked up on each call and not remembered, so a widget that stored one in its
// palette needs it set again after a skin switch.
QColor panelColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Sizes are pixels, not points. Measuring and drawing both go through this function, so a width
// from textWidth holds for a label that uses the same size.
QFont panelFont(double size)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, size);
    return f;
}

void paintLabel(QLabel* label, const QColor& color)
{
    // Works on a copy of the label's palette and replaces one role, so a background colour set on
    // the label survives.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// The font itself when its line fits height, else the first of its smaller steps that does.
QFont fontFittingHeight(const QFont& font, double height)
{
    if (QFontMetricsF(font).height() <= height)
        return font;
    // Starts as the given font, so an empty list of steps returns that font; when no step fits,
    // the last one tried is returned.
    QFont last = font;
    for (const QFont& step : qv::smallerFontSteps(font)) {
        last = step;
        if (QFontMetricsF(step).height() <= height)
            break;
    }
    return last;
}

// The width of the text on one line, as a fraction of pixels; callers round up or add a few pixels
// of slack before they use it as a widget width.
double textWidth(const QString& text, double size)
{
    return QFontMetricsF(panelFont(size)).horizontalAdvance(text);
}

// The font itself when the title fits width, else the first of its smaller steps that does (the
// smallest step when none does).
QFont fittedTitleFont(const QString& title, const QFont& font, double width)
{
    if (QFontMetricsF(font).horizontalAdvance(title) <= width)
        return font;
    QFont last = font;
    for (const QFont& step : qv::smallerFontSteps(font)) {
        last = step;
        if (QFontMetricsF(step).horizontalAdvance(title) <= width)
            break;
    }
    return last;
}

// An image button of the skin (arrows, close button).
class PanelImageButton : public QAbstractButton {
public:
    PanelImageButton(const QString& image, QWidget* parent) : QAbstractButton(parent), m_image(image)
    {
        setCursor(Qt::PointingHandCursor);
        // The 14 x 14 image is drawn in the middle of these 20 x 20 pixels, 3 from each edge. The
        // layout code counts on the 20.
        setFixedSize(20, 20);
    }
    void setImage(const QString& image)
    {
        m_image = image;
        update();
    }
    QString image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = QRect(0, 0, 14, 14).translated((width() - 14) / 2, (height() - 14) / 2);
        // The image is looked up by name at paint time, so after a skin switch a repaint is
        // enough.
        QVSkinThemeManager::shareSkinManager().imageForName(m_image).paint(&p, r);
    }

private:
    QString m_image;
};

// The header strip: its colour and the market tag on its image.
class PanelHeader : public DrawViewBgColor {
public:
    using DrawViewBgColor::DrawViewBgColor;
    QString tag;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The skins keep the title strips' colour under kmain_bg2 (kTheme_entrust_tit is a text colour).
        setBgColor(panelColor("kTheme_kmain_bg2"));
        // The base class fills the strip with the colour just set, so it has to run before the
        // marker is drawn. The painter below is opened after it returns, because a widget takes
        // one active painter at a time.
        DrawViewBgColor::paintEvent(event);
        QPainter p(this);
        // The tag: the skin's 4 x 14 marker, the market's name after it.
        const QRect mark(10, (height() - 14) / 2, 4, 14);
        QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVTrade_market_label")).paint(&p, mark);
    }
};

// A trade type other than 1, 2 and 3 reads as Hong Kong.
QString panelMarketTag(qint64 tradeType)
{
    switch (tradeType) {
    case 2: return QVLocalizedString("美股");
    case 3: return QVLocalizedString("期货");
    case 1: return QVLocalizedString("A股");
    default: return QVLocalizedString("港股");
    }
}

QSizeF maintenanceTipSize(const QString& notice)
{
    const double one = textWidth(notice, 12);
    if (one < 200)
        return {one, 20};
    const QRectF wrapped = QFontMetricsF(panelFont(12)).boundingRect(QRectF(0, 0, 200, 10000), Qt::TextWordWrap, notice);
    return {200, std::ceil(wrapped.height())};
}

} // namespace

// ------------------------------------------------------------------------------------ cell

QVAccountListCell::QVAccountListCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVAccountListCell"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    // The cell has to learn when the pointer enters or leaves the title alone, which a plain
    // QLabel does not signal; eventFilter picks the events up.
    m_title->installEventFilter(this);
    m_title->setAttribute(Qt::WA_Hover);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("infoLabel"));
    m_info->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* power = new PanelImageButton(QStringLiteral("QVTrade_promote"), this);
    power->setObjectName(QStringLiteral("powerBtn"));
    m_powerBtn = power;
    m_powerBtn->hide();
    connect(m_powerBtn, &QAbstractButton::clicked, this, [this] {
        // The same test as in setFundInfoType, which decides whether the arrow shows: code 0 for
        // futures, code 9 for the other markets. The two have to change together, or a visible
        // arrow would do nothing.
        const bool futures = m_tradeType == 3;
        if (((m_code == 0 && futures) || (m_code == 9 && !futures)) && mouseClickActionBlock)
            mouseClickActionBlock(m_code, m_powerBtn);
    });
    // Comes last because it sets fonts on both labels and lays out all three children.
    setFont(12);
}

void QVAccountListCell::setIsFastDeal(bool fast)
{
    m_isFastDeal = fast;
    layoutParts();
    update();
}

// Reads m_tradeType and m_textColor, so both have to be set first, as fillCell does. It also ends
// the empty state that clear() left, which lets the hover and press handlers work again.
void QVAccountListCell::setFundInfoType(quint64 code)
{
    m_code = code;
    m_empty = false;
    paintLabel(m_title, panelColor("kTheme_t_secondary"));
    paintLabel(m_info, m_textColor.isValid() ? m_textColor : panelColor("kTheme_t_main"));
    const bool futures = m_tradeType == 3;
    m_powerBtn->setVisible((code == 9 && !futures) || (code == 0 && futures));
    static_cast<PanelImageButton*>(m_powerBtn)->setImage(code != 0 ? QStringLiteral("QVTrade_promote")
                                                                   : QStringLiteral("QVStock_fold_down"));
    layoutParts();
}

bool QVAccountListCell::powerBtnShown() const
{
    // isVisible() would be false as long as the panel itself is not on screen, and a layout made
    // then would leave no room for the arrow. isHidden() tells only whether the button was hidden
    // itself.
    return !m_powerBtn->isHidden();
}

void QVAccountListCell::setTextColor(const QColor& color)
{
    // An invalid colour is kept as it is and means the skin's main text colour, so setFundInfoType
    // can look that colour up afresh.
    m_textColor = color;
    paintLabel(m_info, color.isValid() ? color : panelColor("kTheme_t_main"));
}

void QVAccountListCell::setFont(double size)
{
    // A size of 0 or less falls back to 12. In the strip the title stays at 12 whatever the
    // figure's size; in the fast list it follows the figure, and layoutParts may then step it down
    // to fit the column.
    m_fontSize = size > 0 ? size : 12;
    m_info->setFont(panelFont(valueSize(m_compact)));
    m_title->setFont(panelFont(m_isFastDeal ? m_fontSize : 12));
    layoutParts();
}

void QVAccountListCell::setInfoMsg(const QString& text)
{
    // m_infoMsg keeps the full text while the label may show a shortened one, so measuring starts
    // from the member and not from the label.
    m_infoMsg = text;
    m_info->setText(text);
    layoutParts();
}

void QVAccountListCell::setTitle(const QString& title)
{
    // The fast layout may cut the label's text. The property keeps the whole title, so that each
    // later layout starts from it and a title can come back uncut.
    m_title->setProperty("qvWholeTitle", title);
    m_title->setText(title);
    m_title->setToolTip(QString());
    layoutParts();
}

void QVAccountListCell::clear()
{
    // Code 0 also belongs to a real row, so the code alone cannot mark a cell without a figure;
    // m_empty does.
    m_empty = true;
    m_code = 0;
    m_title->setProperty("qvWholeTitle", QString());
    m_title->setText(QString());
    m_title->setToolTip(QString());
    setInfoMsg(QString());
    m_powerBtn->hide();
}

void QVAccountListCell::titleHover(bool entering)
{
    // Of the codes, 4 alone reports hovering, and only while the cell holds a row. The panel
    // answers with the cash pop-up.
    if (m_code == 4 && !m_empty && enableBalanceBlock)
        enableBalanceBlock(this, entering);
}

bool QVAccountListCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_title) {
        if (event->type() == QEvent::Enter)
            titleHover(true);
        else if (event->type() == QEvent::Leave)
            titleHover(false);
    }
    // The events are only observed: they go on to the label, which still handles them itself.
    return QWidget::eventFilter(watched, event);
}

void QVAccountListCell::mousePressEvent(QMouseEvent* event)
{
    // A QLabel with plain text leaves a mouse press to its parent, so a press on the figure
    // arrives here. The position is then in the cell's coordinates, the same as m_info's geometry,
    // and needs no mapping.
    if (m_code == 12 && !m_empty && m_info->geometry().contains(event->position().toPoint()) && safeStatusBlock)
        safeStatusBlock();
    QWidget::mousePressEvent(event);
}

void QVAccountListCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVAccountListCell::showInfoIn(int width)
{
    // A figure wider than its room takes a smaller font step (or loses trailing decimal zeros):
    // the label is right-aligned and would cut its leading digits.
    const QFont base = panelFont(valueSize(m_compact));
    // Each call starts again from the full text and the base font, so a cell that has become wider
    // gets its larger font and its dropped decimals back. Text that is not a number is neither
    // shrunk nor shortened here.
    if (qv::isNumberText(m_infoMsg)) {
        const qv::NumberFit fit = qv::fitNumber(m_infoMsg, base, width);
        m_info->setFont(fit.font);
        m_info->setText(fit.whole ? fit.text : QFontMetricsF(base).elidedText(m_infoMsg, Qt::ElideRight, width));
    } else {
        m_info->setFont(base);
        m_info->setText(m_infoMsg);
    }
    // A figure shown other than whole keeps it as the label's tip.
    m_info->setToolTip(m_info->text() == m_infoMsg ? QString() : m_infoMsg);
}

// The form is a parameter, so the panel can ask what the other form would need without switching
// the cell. The figure is measured from m_infoMsg: a label already shortened would ask for too
// little and its column could not grow back. A padded title of 60.3 and a padded figure of 80.2,
// without arrow or compact form, give 61 + 12 + 81 = 154 plus the two margins.
int QVAccountListCell::neededWidth(bool compact) const
{
    const double titleW = QFontMetricsF(m_title->font()).horizontalAdvance(m_title->text()) + textPad(compact);
    const double textW = QFontMetricsF(panelFont(valueSize(compact))).horizontalAdvance(m_infoMsg) + textPad(compact);
    return 2 * margin(compact) + int(std::ceil(titleW)) + titleGap(compact) + int(std::ceil(textW));
}

void QVAccountListCell::setCompact(bool compact)
{
    // The panel passes the form to its strip cells on every layout pass, so an unchanged value
    // must not cost another layout of the cell.
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_info->setFont(panelFont(valueSize(compact)));
    layoutParts();
}

double QVAccountListCell::valueSize(bool compact) const
{
    // Compact caps the figure at 12: a 14 becomes 12, an 11 stays 11. The fast list ignores the
    // compact form.
    return compact && !m_isFastDeal ? std::min(m_fontSize, 12.0) : m_fontSize;
}

int QVAccountListCell::titleGap(bool compact) const
{
    // The arrow's room after a title that has one; a plain gap after the others.
    return powerBtnShown() ? m_powerBtn->width() + 2 : compact ? 8 : 12;
}

void QVAccountListCell::layoutParts()
{
    const int h = height();
    const double titleW = QFontMetricsF(m_title->font()).horizontalAdvance(m_title->text()) + 5;
    if (m_isFastDeal) {
        // The title column ends at the line: a title too long for it ("汇率(HKD/USD)", or a
        // net-assets title with its currency arrow after it) takes a smaller font step so that
        // it reads whole and the arrow keeps its own room.
        const int titleLeft = 6;
        const bool arrow = !m_powerBtn->isHidden();
        // Room for the title from 6 to the column's line. With an arrow 20 + 1 pixels are kept
        // free, which leaves kFastTitleWidth - 27; without one it is kFastTitleWidth - 8.
        const int room = QVAccountInfoVC::kFastTitleWidth - titleLeft - (arrow ? m_powerBtn->width() + 1 : 2);
        // A title that even the smallest step leaves too wide ("Short-sell buying power") is cut
        // at the column's end with the whole title as its tip.
        const QString whole = m_title->property("qvWholeTitle").toString();
        const QFont titleFont = fittedTitleFont(whole, panelFont(m_fontSize), room);
        m_title->setFont(titleFont);
        const bool fits = QFontMetricsF(titleFont).horizontalAdvance(whole) <= room;
        m_title->setText(fits ? whole : QFontMetricsF(titleFont).elidedText(whole, Qt::ElideRight, room));
        m_title->setToolTip(fits ? QString() : whole);
        // Measured after a possible cut, so the arrow follows the text as drawn. Capped at room,
        // the arrow starts at kFastTitleWidth - 21 at the latest and ends one pixel before the
        // line.
        const int drawn = int(std::ceil(QFontMetricsF(titleFont).horizontalAdvance(m_title->text())));
        m_title->setGeometry(titleLeft, 0, arrow ? std::min(drawn + 1, room) : room, h);
        const int infoLeft = QVAccountInfoVC::kFastTitleWidth + 4;
        const int infoW = std::max(0, width() - infoLeft - 4);
        m_info->setGeometry(infoLeft, 0, infoW, h);
        showInfoIn(infoW);
        m_powerBtn->move(titleLeft + std::min(drawn + 1, room), (h - m_powerBtn->height()) / 2);
        m_powerBtn->raise();
    } else {
        const int m = margin(m_compact);
        // Takes out the 5 pixels of slack that titleW includes and puts the padding of the current
        // form in their place.
        const double titleRoom = titleW - 5 + textPad(m_compact);
        m_title->setGeometry(m, 0, int(std::ceil(titleRoom)), h);
        const QFont base = panelFont(valueSize(m_compact));
        const double textW = QFontMetricsF(base).horizontalAdvance(m_infoMsg) + textPad(m_compact);
        // The figure starts where its text needs to, counted from the right, but not before the
        // end of the title and its gap. In a cell 200 wide with a margin of 10 and a title whose
        // gap ends at 102, a figure of 70 starts at 120 and has its 70. One of 110 would start at
        // 80, is held at 102, and showInfoIn has to fit it into 88.
        const int infoLeft = std::max(m_title->geometry().right() + titleGap(m_compact), int(width() - m - textW));
        const int infoW = std::max(0, width() - m - infoLeft);
        m_info->setGeometry(infoLeft, 0, infoW, h);
        showInfoIn(infoW);
        m_powerBtn->move(int(m + titleRoom), (h - 20) / 2);
    }
}

void QVAccountListCell::paintEvent(QPaintEvent*)
{
    // The colours again on every draw (a skin switch between two data ticks).
    paintLabel(m_title, panelColor("kTheme_t_secondary"));
    if (m_isFastDeal) {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), panelColor("kTheme_l_grid"));
    }
}

// ------------------------------------------------------------------------------------ details

QVDetailsInfoVC::QVDetailsInfoVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVDetailsInfoVC"));
}

void QVDetailsInfoVC::setInfoArray(const QList<std::pair<QString, QString>>& rows)
{
    m_rows.clear();
    // The thousands separators are put in once here, so paintEvent only draws finished strings.
    for (const auto& [title, text] : rows)
        m_rows.append({title, QVDealCommon::thousandsFromString(text, true)});
    update();
}

void QVDetailsInfoVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), panelColor("kTheme_pop_bg"));
    p.setFont(panelFont(12));
    p.setPen(panelColor("kTheme_t_secondary"));
    for (int i = 0; i < m_rows.size(); ++i) {
        // The 1 above the first row is half of the 2 pixels that cashInfoPopWindow adds to the
        // height. That method also counts 20 per row, which has to agree with kRowHeight or the
        // rows would not fill the window exactly.
        const QRect row(8, 1 + i * kRowHeight, width() - 16, kRowHeight);
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, m_rows.at(i).first);
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, m_rows.at(i).second);
    }
}

// ------------------------------------------------------------------------------------ panel

QVAccountInfoVC* QVAccountInfoVC::createAccountBalanceWith(qint64 marketType, bool isFastDeal, qint64 tradeType,
                                                           QWidget* parent, bool showDelBtn, bool needCopyMenu)
{
    // The panel belongs to the parent given; without a parent the caller has to delete it. The
    // constructor takes the parent last, unlike this method.
    return new QVAccountInfoVC(marketType, isFastDeal, tradeType, showDelBtn, needCopyMenu, parent);
}

QVAccountInfoVC::QVAccountInfoVC(qint64 marketType, bool isFastDeal, qint64 tradeType, bool showDelBtn,
                                 bool needCopyMenu, QWidget* parent)
    : QWidget(parent)
    , m_marketType(marketType)
    , m_tradeType(tradeType)
    , m_isFastDeal(isFastDeal)
    , m_showDelBtn(showDelBtn)
    , m_needCopyMenu(needCopyMenu)
    , m_viewModel(std::make_unique<QVAccountInfoViewModel>())
{
    setObjectName(QStringLiteral("QVAccountInfoVC"));
    // Kept as a function and asked on each refreshData, so a right that the user gains or loses
    // counts from the next refresh on.
    m_canReadLv2 = [] { return UserModel::currentUser().canReadLv2(); };
    QVAccountInfoViewModel& model = *m_viewModel;
    model.environment().color = [](const QString& name) {
        return QVSkinThemeManager::shareSkinManager().colorForName(name);
    };
    // The layout and the market have to be known to the model before initUI, which reads its rows,
    // its margin state and the balance title to build the widgets.
    model.setIsFastDeal(isFastDeal);
    model.setTradeType(int(tradeType));
    QPointer<QVAccountInfoVC> self(this);
    // Set after the two setters above, so an update they cause cannot run reloadData, whose
    // layoutParts uses m_scroll without a null test, before initUI has made the widgets. The
    // QPointer turns a call that arrives after the panel is gone into a no-op.
    model.updateViewBlock = [self] {
        if (self)
            self->reloadData();
    };
    model.postNotificationBlock = [self] {
        if (self)
            self->setCurrentCashTypeTitle();
    };
    initUI();
    // Observing starts once the widgets exist, since what the model hears may lead straight to
    // reloadData.
    model.addObserver();
    applySkin();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        applySkin();
        // Some colours, such as the one of today's P/L, come from the model and not from
        // applySkin, so the model has to deliver its figures again after a skin switch.
        m_viewModel->reloadData();
        update();
    });
    resize(isFastDeal ? 230 : 900, isFastDeal ? 400 : kHeaderHeight + kDocumentHeight);
}

QVAccountInfoVC::~QVAccountInfoVC()
{
    // Both blocks are emptied before the observers are removed, so the model cannot call into a
    // panel being destroyed. Their QPointer would not help here, as it is cleared only after this
    // body has run.
    m_viewModel->updateViewBlock = {};
    m_viewModel->postNotificationBlock = {};
    m_viewModel->viewDisappearRemoveObserver();
    m_viewModel->removeObserver();
    // The risk window is made for window() and the pop-up without a parent, so neither goes away
    // with the panel's children. Both pointers turn null if the window has been deleted elsewhere.
    if (m_riskWC)
        delete m_riskWC.data();
    if (m_popWindow)
        delete m_popWindow.data();
}

bool QVAccountInfoVC::allowed() const
{
    // Decides whether the net assets are shown or masked and whether the cash pop-up may open.
    // Without a gate of its own the panel asks the rule book.
    if (m_gate)
        return m_gate(int(m_tradeType));
    return QVDealCommon::currentDealStateAllowShowData(int(m_tradeType));
}

void QVAccountInfoVC::setGate(std::function<bool(int tradeType)> gate)
{
    // No gate: the rule book decides.
    if (!gate)
        gate = [](int type) { return QVDealCommon::currentDealStateAllowShowData(type); };
    // The panel and the model get the same function, so both answer alike on whether data may be
    // shown. The copy has to come before the move in the next line, which would otherwise leave
    // m_gate with an emptied function.
    m_gate = gate;
    m_viewModel->environment().allowShowData = std::move(gate);
    m_viewModel->lockIconUI();
}

void QVAccountInfoVC::initUI()
{
    const QColor secondary = panelColor("kTheme_t_secondary"), main = panelColor("kTheme_t_main");
    // The header and its labels exist in the strip only. In the fast list these pointers stay
    // null, and the methods that run in both layouts rely on that.
    if (!m_isFastDeal) {
        auto* header = new PanelHeader(panelColor("kTheme_kmain_bg2"), this);
        header->setObjectName(QStringLiteral("accountTopView"));
        m_top = header;
        if (m_needCopyMenu) {
            m_top->setNeedRightMouseMenu(true);
            m_top->setPanelCreateNeedDataBlock([this] { return panelCardData(); });
        }
        m_tagTit = new QLabel(panelMarketTag(m_tradeType), m_top);
        m_tagTit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_tagTit->setFont(panelFont(11));
        paintLabel(m_tagTit, main);
        const QString account = UserModel::currentUser().stockAccount();
        // "账户60000001"; a title in Latin letters keeps a space before the number.
        QString accountTitle = QVLocalizedString("账户");
        // 0x2E80 is where the CJK blocks of Unicode begin. A title ending in "户" (0x6237) gets no
        // space, one ending in "t" (0x74) does.
        if (!accountTitle.isEmpty() && accountTitle.back().unicode() < 0x2E80)
            accountTitle += u' ';
        m_accountTit = new QLabel(accountTitle + (account.isEmpty() ? QStringLiteral("--") : account), m_top);
        m_accountTit->setObjectName(QStringLiteral("accountTit"));
        m_accountTit->setFont(panelFont(12));
        paintLabel(m_accountTit, main);
        m_maintenance = new QLabel(m_top);
        m_maintenance->setObjectName(QStringLiteral("sysMaintenanceTimeTit"));
        m_maintenance->setFont(panelFont(12));
        m_maintenance->setAutoFillBackground(true);
        QPalette pal = m_maintenance->palette();
        pal.setColor(QPalette::Window, QColor(0xFF, 0x82, 0x00, 0x1A));
        pal.setColor(QPalette::WindowText, panelColor("kTheme_t_sysMaintain"));
        m_maintenance->setPalette(pal);
        // A child of the notice label, so hiding the label for an empty notice hides the tip as
        // well.
        m_maintenanceTip = new QVTipsButton(QRect(0, 0, 10, 18), QString(), QString(), QSizeF(20, 20), m_maintenance);
        // Needs both the label and the tip, since it tests only the label for null.
        refreshMaintenance();
        auto* del = new PanelImageButton(QStringLiteral("QVPanel_closed"), m_top);
        del->setObjectName(QStringLiteral("accountDelBtn"));
        m_delBtn = del;
        // Created even when it stays hidden, because layoutParts moves it without a test.
        m_delBtn->setVisible(m_showDelBtn);
        connect(m_delBtn, &QAbstractButton::clicked, this, [this] {
            // The sender names the module; the identifier goes with it.
            QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("tradeRemoveSubViewNotification"), this,
                                                                   {{QStringLiteral("object"), m_identifier}});
        });
        // The gear: the funds menu.
        const QString more = QVLocalizedString("更多");
        m_configBtn = new QVTipsButton(QRect(0, 0, 30, 30),
                                       QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_config")),
                                       more, QSizeF(textWidth(more, 12) + 5, 20), m_top);
        m_configBtn->setObjectName(QStringLiteral("dealConfigBtn"));
        // The menu is put together at each click, so its optional entry follows the current
        // configuration.
        m_configBtn->setClickBlock([this](QVTipsButton* b) { popMenu(moreMenu(), b, true); });
    }

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // layoutParts sizes the document itself and may make it wider than the view; with a resizable
    // widget the scroll area would fit it to the viewport instead.
    m_scroll->setWidgetResizable(false);
    m_document = new QWidget;
    m_document->setObjectName(QStringLiteral("documentView"));
    m_scroll->setWidget(m_document);
    // The skin's flat bars, always drawn where they are needed (the strip makes room for them).
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        // The scroll area takes ownership of each bar and deletes the one it had. Connections to a
        // bar therefore have to be made after this loop, as the one to showFiguresInSight is.
        auto* bar = new QVScroller(o);
        bar->setScrollerStyle(QVScroller::Legacy);
        if (o == Qt::Horizontal)
            m_scroll->setHorizontalScrollBar(bar);
        else
            m_scroll->setVerticalScrollBar(bar);
    }
    if (m_isFastDeal) {
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_fastLine = new QWidget(this);
        m_fastLine->setObjectName(QStringLiteral("fastLine"));
    } else {
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Sideways scrolling changes which figures stand whole in the view, so their visibility is
        // worked out at each step of the bar.
        connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { showFiguresInSight(); });
        m_balanceTit = new QLabel(m_viewModel->getCurrentBalanceTit(), m_document);
        m_balanceTit->setObjectName(QStringLiteral("balanceTit"));
        m_balanceTit->setFont(panelFont(14));
        paintLabel(m_balanceTit, secondary);
        m_balanceTxt = new QLabel(m_document);
        m_balanceTxt->setObjectName(QStringLiteral("balanceTxt"));
        paintLabel(m_balanceTxt, main);
        auto* cash = new PanelImageButton(QStringLiteral("QVStock_fold_down"), m_document);
        cash->setObjectName(QStringLiteral("cashTypeSwitchBtn"));
        m_cashSwitch = cash;
        m_cashSwitch->setVisible(m_tradeType == 3);
        connect(m_cashSwitch, &QAbstractButton::clicked, this, [this] { popMenu(cashMenu(), m_cashSwitch, false); });
        m_dayTit = new QLabel(QVLocalizedString("今日盈亏"), m_document);
        m_dayTit->setFont(panelFont(12));
        paintLabel(m_dayTit, secondary);
        m_dayTxt = new QLabel(m_document);
        m_dayTxt->setObjectName(QStringLiteral("dayProLossTxt"));
        m_dayTxt->setFont(panelFont(14));
        m_dayRateTxt = new QLabel(m_document);
        m_dayRateTxt->setObjectName(QStringLiteral("dayProLossRateTxt"));
        m_dayRateTxt->setFont(panelFont(12));
        const bool dayShown = m_tradeType != 3;
        for (QLabel* l : {m_dayTit, m_dayTxt, m_dayRateTxt})
            l->setVisible(dayShown);
        // Futures show no P/L of the day and get no help button, so m_dayHelp may be null even in
        // the strip.
        if (dayShown) {
            m_dayHelp = new QVTipsButton(QRect(0, 0, 20, 20),
                                         QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")),
                                         QString(), QSizeF(20, 20), m_document);
            m_dayHelp->setClickBlock([](QVTipsButton*) {
                if (const auto& open = QVAccountsServices::current().openUrl)
                    open(QVClientConfig::shareClientConfig().urls().helpOfTodaysP_L());
            });
        }
    }
    m_grid = new QWidget(m_document);
    m_grid->setObjectName(QStringLiteral("subScrollView"));
    if (m_isFastDeal || m_tradeType == 3) {
        // Futures positions left out of the totals for want of a rate: under the figures of the
        // fast list, under the net assets of the account layout.
        m_note = new QLabel(m_isFastDeal ? m_grid : m_document);
        m_note->setObjectName(QStringLiteral("unconvertedNote"));
        m_note->setFont(panelFont(12));
        m_note->hide();
    }
    // Comes last because it ends in layoutParts, which needs the scroll area, the grid and the
    // labels made above.
    buildCells();
}

void QVAccountInfoVC::buildCells()
{
    // The old cells are deleted at once, and the new ones stay blank until fillCell runs for them,
    // so pointers to cells must not be kept across this call.
    qDeleteAll(m_cells);
    m_cells.clear();
    int count = 0;
    if (m_isFastDeal) {
        count = int(m_viewModel->dataArray().size());
    } else {
        const bool margin = m_viewModel->isMargin() || m_tradeType == 3;
        // Margin accounts and futures have 4 columns, cash accounts 2; for A-shares it is 3 and 1.
        // With four cells to a column that makes 16, 8, 12 or 4 cells. reloadData repeats this
        // formula to notice a change, so the two have to stay alike.
        m_columns = margin ? (m_tradeType == 1 ? 3 : 4) : (m_tradeType == 1 ? 1 : 2);
        count = 4 * m_columns;
    }
    for (int i = 0; i < count; ++i) {
        auto* cell = new QVAccountListCell(m_grid);
        cell->setIsFastDeal(m_isFastDeal);
        // A child added to a parent already on screen stays hidden until it is shown explicitly.
        cell->show();
        m_cells.append(cell);
    }
    layoutParts();
}

void QVAccountInfoVC::fillCell(QVAccountListCell* cell, int index)
{
    const QList<QVAccountBalanceModel>& rows = m_viewModel->dataArray();
    cell->setIsFastDeal(m_isFastDeal);
    // The strip has a fixed number of cells and the model may have fewer rows: with 14 rows for 16
    // cells, cells 14 and 15 are emptied, so they cannot keep figures of an earlier account or
    // market.
    if (index < 0 || index >= rows.size()) {
        cell->clear();
        return;
    }
    const QVAccountBalanceModel& row = rows.at(index);
    // The trade type and the text colour go in first, because setFundInfoType reads both to choose
    // the arrow and the colour of the figure.
    cell->setTradeType(m_tradeType);
    // A risk level's own colour (a fixed blue, yellow or red) in the nearest shade that reads
    // on the panel's background in either skin.
    cell->setTextColor(row.fundInfoType() == 12 && row.textColor().isValid()
                           ? qv::readableShade(row.textColor(), panelColor("kTheme_kmain_bg"))
                           : row.textColor());
    cell->setFundInfoType(row.fundInfoType());
    QPointer<QVAccountInfoVC> self(this);
    cell->mouseClickActionBlock = [self](quint64 code, QWidget* sender) {
        if (!self)
            return;
        // The currency arrow in a cell belongs to the fast list of futures; the strip has
        // m_cashSwitch beside the title for it.
        if (code == 0 && self->m_tradeType == 3 && self->m_isFastDeal)
            self->popMenu(self->cashMenu(), sender, false);
        else if (code == 9 && self->m_tradeType != 3)
            if (const auto& open = QVAccountsServices::current().unifyPurPower)
                open();
    };
    cell->safeStatusBlock = [self] {
        if (self)
            self->createAccountRiskLevelWC();
    };
    // Opens the pop-up for futures only. Leaving the title closes it, and so does entering one
    // after the panel has moved to another market.
    cell->enableBalanceBlock = [self, index](QVAccountListCell* c, bool entering) {
        if (!self)
            return;
        if (entering && self->m_tradeType == 3)
            self->cashInfoPopWindow(c, index);
        else if (self->m_popWindow)
            self->m_popWindow->popDownWindow();
    };
    cell->setFont(row.fontSize());
    cell->setInfoMsg(row.detailInfo());
    cell->setTitle(row.title());
}

void QVAccountInfoVC::reloadBalance()
{
    // The fast list has none of these labels; its figures are all in the cells.
    if (m_isFastDeal)
        return;
    const QString balance = m_viewModel->balanceText();
    if (allowed()) {
        // The decimals are drawn smaller. A figure wider than its box takes smaller sizes, both
        // parts alike, rather than losing digits at the box's edge.
        const qsizetype point = balance.indexOf(u'.');
        const QString whole = point < 0 ? balance : balance.left(point);
        const QString decimals = point < 0 ? QString() : balance.mid(point);
        // The first guess goes by length: up to 16 characters take 20 with decimals at 14, longer
        // ones 15 with 12. The measuring below corrects it.
        double big = balance.size() < 17 ? 20 : 15, small = balance.size() < 17 ? 14 : 12;
        const double needed = textWidth(whole, big) + (decimals.isEmpty() ? 0 : textWidth(decimals, small)) + 2;
        if (needed > kBalanceWidth) {
            // Both sizes shrink by the same factor, rounded down to half pixels. A figure needing
            // 1.25 times the box gives 0.8, so 20 becomes 16 and 14 becomes 11 (11.2 rounded
            // down). The factor stops at 0.6 and the decimals at 8, to stay legible.
            const double scale = std::max(0.6, kBalanceWidth / needed);
            big = std::floor(big * scale * 2) / 2;
            small = std::max(8.0, std::floor(small * scale * 2) / 2);
        }
        // The box is also only so tall: a font whose line is taller loses the tails of its commas
        // ("868,400.00" would read "868.400.00"), so the figure steps down until its line fits.
        const QFont fitted = fontFittingHeight(panelFont(big), kBalanceHeight);
        if (qv::fontPixels(fitted) < big) {
            // The decimals follow the height step in proportion: from 20 to 18 a size of 14 gives
            // 12.6, rounded down to 12.5. This has to be worked out before big is overwritten, as
            // it divides by the old value.
            small = std::max(8.0, std::floor(small * qv::fontPixels(fitted) / big * 2) / 2);
            big = qv::fontPixels(fitted);
        }
        m_balanceTxt->setFont(panelFont(big));
        if (point < 0)
            m_balanceTxt->setText(balance.toHtmlEscaped());
        else
            m_balanceTxt->setText(QStringLiteral("%1<span style=\"font-size:%3px\">%2</span>")
                                      .arg(whole.toHtmlEscaped(), decimals.toHtmlEscaped())
                                      .arg(small));
    } else {
        m_balanceTxt->setFont(fontFittingHeight(panelFont(20), kBalanceHeight));
        m_balanceTxt->setText(QVAccountInfoViewModel::kMasked);
    }
    const QColor day = m_viewModel->dayProLossColor();
    paintLabel(m_dayTxt, day);
    paintLabel(m_dayRateTxt, day);
    const QString dayText = m_viewModel->dayProLossValue();
    const QString rateText = m_viewModel->dayProLossRateValue();
    // Today's P/L and its rate share the room left of the figures' grid: a long amount first
    // narrows the gap, then both step down together, so the rate keeps its "%" whole.
    double dayPt = 14, ratePt = 12;
    m_dayGap = 15;
    // Captures by reference, so each call measures with the current gap and sizes.
    const auto needed = [&] { return textWidth(dayText, dayPt) + m_dayGap + textWidth(rateText, ratePt) + 2; };
    if (needed() > kDayRoom)
        m_dayGap = 8;
    // Each turn takes half a pixel off both, which keeps them 2 apart. After at most ten turns
    // they stand at 9 and 7, and the loop ends there even if the texts are still too wide.
    while (needed() > kDayRoom && ratePt > 7) {
        dayPt -= 0.5;
        ratePt -= 0.5;
    }
    m_dayTxt->setFont(panelFont(dayPt));
    m_dayRateTxt->setFont(panelFont(ratePt));
    m_dayTxt->setText(dayText);
    m_dayRateTxt->setText(rateText);
    // layoutParts places the rate from the right edge of the amount, so both labels need their new
    // size before it runs.
    m_dayTxt->adjustSize();
    m_dayRateTxt->adjustSize();
}

void QVAccountInfoVC::reloadData()
{
    reloadBalance();
    // Cells are reused as long as their number is right; only a change in the number of rows
    // builds them anew.
    if (m_isFastDeal && m_cells.size() != m_viewModel->dataArray().size())
        buildCells();
    if (!m_isFastDeal) {
        const bool margin = m_viewModel->isMargin() || m_tradeType == 3;
        const int columns = margin ? (m_tradeType == 1 ? 3 : 4) : (m_tradeType == 1 ? 1 : 2);
        // The cells are rebuilt only when the account turns from cash to margin or back, or the
        // market changes the number of columns.
        if (columns != m_columns)
            buildCells();
    }
    // Cell i takes row i of the model, and layoutParts puts it in column i / 4 at place i % 4:
    // index 5 is the second figure of the second column.
    for (int i = 0; i < m_cells.size(); ++i) {
        // The figures run down each column, four to a column.
        fillCell(m_cells.at(i), i);
    }
    // Has to follow the filling, because the columns are measured from the texts now in the cells.
    layoutParts();
    update();
}

void QVAccountInfoVC::refreshMaintenance()
{
    // The fast list has no notice label, yet reqAccountInfoData calls this for both layouts.
    if (!m_maintenance)
        return;
    const QString notice = QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(int(m_tradeType));
    m_maintenance->setText(notice);
    m_maintenance->setHidden(notice.isEmpty());
    if (!notice.isEmpty()) {
        m_maintenanceTip->setText(notice);
        m_maintenanceTip->setTipViewSize(maintenanceTipSize(notice));
    }
}

void QVAccountInfoVC::setTradeType(qint64 tradeType)
{
    if (tradeType == m_tradeType)
        return; // the figures shown are already this market's
    m_tradeType = tradeType;
    // The panel does not rebuild here. When the model reports through updateViewBlock, reloadData
    // compares the number of rows or columns and builds new cells if it has changed.
    m_viewModel->setTradeType(int(tradeType));
}

void QVAccountInfoVC::refreshData()
{
    // Counts the calls, including those that the test below turns away.
    ++m_refreshCalls;
    // For Hong Kong this regular refresh is skipped while m_canReadLv2 says no. manualRefreshData
    // does not ask, so showing the panel or changing the currency still requests figures.
    if (m_tradeType == 0 && m_canReadLv2 && !m_canReadLv2())
        return;
    reqAccountInfoData();
}

void QVAccountInfoVC::reqAccountInfoData()
{
    m_viewModel->refreshData();
    refreshMaintenance();
}

void QVAccountInfoVC::manualRefreshData()
{
    m_viewModel->requestDataAction(true);
}

void QVAccountInfoVC::setCurrentCashTypeTitle()
{
    // The fast list has no title label, but the model is asked all the same; the text is dropped
    // there, so the call matters only for what it does inside the model.
    if (m_balanceTit)
        m_balanceTit->setText(m_viewModel->getCurrentBalanceTit());
    else
        m_viewModel->getCurrentBalanceTit();
    layoutParts();
    manualRefreshData();
}

void QVAccountInfoVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The currency may have been changed in another panel while this one was hidden, so the stored
    // choice is compared with the model's. A preference never stored reads as 0.
    if (m_tradeType == 3
        && QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVFuturesCashTypeKey")).toInt() != m_viewModel->cashType())
        setCurrentCashTypeTitle();
    // The counterpart of the removal in hideEvent; the two have to stay paired, or a hidden panel
    // would go on observing.
    m_viewModel->viewAppearAddObserver();
    m_viewModel->reloadData();
    manualRefreshData();
}

void QVAccountInfoVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_viewModel->viewDisappearRemoveObserver();
    // The pop-up is a window of its own and would stay on the screen after the panel has gone.
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QVAccountInfoVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVAccountInfoVC::layoutParts()
{
    if (m_isFastDeal) {
        m_scroll->setGeometry(rect());
        const QString note = m_viewModel->unconvertedNote();
        m_note->setText(note);
        m_note->setVisible(!note.isEmpty());
        paintLabel(m_note, panelColor("kTheme_t_secondary"));
        // The note about positions left out counts as one more row of 24: ten figures and a note
        // need 264 pixels, and a lower panel scrolls.
        const int rowsHeight = int(m_cells.size() + (note.isEmpty() ? 0 : 1)) * 24;
        const bool scrolls = rowsHeight > height();
        // The vertical bar's width is taken off first, so it does not lie over the figures, which
        // are aligned to the right.
        const int w = std::max(0, width() - (scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0));
        m_document->resize(w, std::max(rowsHeight, height()));
        m_grid->setGeometry(0, 0, w, std::max(rowsHeight, height()));
        for (int i = 0; i < m_cells.size(); ++i)
            m_cells.at(i)->setGeometry(0, i * 24, w, 24);
        m_note->setGeometry(6, int(m_cells.size()) * 24, std::max(0, w - 12), 24);
        m_fastLine->setGeometry(kFastTitleWidth, 0, 1, height());
        // The line is a sibling of the scroll area, not part of it, so it has to be on top to be
        // seen and stays in place while the rows scroll.
        m_fastLine->raise();
        return;
    }
    m_top->setGeometry(0, 0, width(), kHeaderHeight);
    // The market tag as wide as its word needs ("港股", "HK Stocks"), the account after it.
    const int tagWidth = std::max(32, m_tagTit->fontMetrics().horizontalAdvance(m_tagTit->text()) + 4);
    // The header paints its marker from x = 10 to 14, so 18 leaves a gap of 4 before the word.
    m_tagTit->setGeometry(18, (kHeaderHeight - 18) / 2, tagWidth, 18);
    m_accountTit->adjustSize();
    m_accountTit->move(18 + tagWidth + 4, (kHeaderHeight - m_accountTit->height()) / 2);
    m_configBtn->move(m_accountTit->geometry().right() + 1, m_accountTit->geometry().center().y() - 15);
    const int accountRight = m_accountTit->geometry().right() + 1;
    // The notice starts 30 after the account, past the gear. Taking off 38 ends it 8 pixels before
    // the right edge; taking off 58 ends it at width() - 28, exactly where the delete button
    // begins.
    const int noticeWidth = width() - accountRight - (m_showDelBtn ? 58 : 38);
    m_maintenance->setGeometry(accountRight + 30, (kHeaderHeight - 18) / 2, std::max(0, noticeWidth), 18);
    m_maintenanceTip->setGeometry(m_maintenance->rect());
    m_delBtn->move(width() - 28, (kHeaderHeight - 20) / 2);

    // The columns take kColumnWidth each (or what their widest figure needs, if more) where the
    // panel holds them; a narrower panel gives each the width its widest figure needs and shares
    // what is left, and scrolls the grid sideways when even that is too wide, growing by the
    // scroll bar so that the bar covers no figure.
    // A strip short of room for its columns' figures takes the cells' compact form first (their
    // figures in 12 points, narrower margins), so that more of them stand in sight.
    const auto naturalWidth = [this](bool compact) {
        int sum = 0;
        for (int c = 0; c < m_columns; ++c) {
            int need = 0;
            for (int r = 0; r < 4 && c * 4 + r < m_cells.size(); ++r)
                need = std::max(need, m_cells.at(c * 4 + r)->neededWidth(compact));
            sum += need;
        }
        return sum;
    };
    // Always judged by the wide form, whatever form the cells have now. Judging by the current
    // form could switch back and forth between passes, since compact cells need less. The 190 is
    // the block of the net assets left of the grid.
    const bool compact = 190 + naturalWidth(false) > width();
    for (QVAccountListCell* cell : std::as_const(m_cells))
        cell->setCompact(compact);
    QList<int> target, needs;
    int natural = 0, full = 0;
    for (int c = 0; c < m_columns; ++c) {
        int need = 0;
        // Measured after setCompact, so the needs belong to the form that is going to be drawn.
        for (int r = 0; r < 4 && c * 4 + r < m_cells.size(); ++r)
            need = std::max(need, m_cells.at(c * 4 + r)->neededWidth());
        needs.append(need);
        target.append(std::max(need, kColumnWidth));
        natural += need;
        full += target.last();
    }
    const auto fit = [&](int room) {
        // Starts from the bare needs each time, because fit may run twice in one pass and must not
        // build on the widths of the first run.
        m_columnWidths = needs;
        if (room >= full) {
            m_columnWidths = target;
        } else if (room > natural) {
            // The spare room goes to the columns alike, none beyond its full width.
            int spare = room - natural;
            for (int pass = 0; pass < m_columns && spare > 0; ++pass) {
                int open = 0;
                for (int c = 0; c < m_columns; ++c)
                    open += m_columnWidths.at(c) < target.at(c) ? 1 : 0;
                if (open == 0)
                    break;
                // At least 1, since the division gives 0 when fewer pixels are left than columns
                // are open: 2 pixels for 3 columns go one each to the first two.
                const int share = std::max(1, spare / open);
                for (int c = 0; c < m_columns && spare > 0; ++c) {
                    const int add = std::min({share, target.at(c) - m_columnWidths.at(c), spare});
                    m_columnWidths[c] += add;
                    spare -= add;
                }
            }
        }
        int w = 0;
        for (int columnWidth : std::as_const(m_columnWidths))
            w += columnWidth;
        return w;
    };
    int gridW = fit(width() - 190);
    bool scrolls = 190 + gridW > width();
    // A host that gives the strip less height than its figures need (a card module of a fixed
    // height): the strip also scrolls up and down, so that no figure is out of reach.
    const int hbar = m_scroll->horizontalScrollBar()->sizeHint().height();
    const int avail = height() - kHeaderHeight;
    const bool upDown = avail > 0 && avail < kDocumentHeight + (scrolls ? hbar : 0);
    // showFiguresInSight reads this width, so it has to be set before the call near the end.
    m_stripViewWidth = width();
    if (upDown) {
        m_stripViewWidth = std::max(0, width() - m_scroll->verticalScrollBar()->sizeHint().width());
        // The vertical bar takes part of the width, so the columns are fitted again to what is
        // left, which may be what makes the strip scroll sideways.
        gridW = fit(m_stripViewWidth - 190);
        scrolls = 190 + gridW > m_stripViewWidth;
    }
    m_scroll->setVerticalScrollBarPolicy(upDown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int needed = kHeaderHeight + kDocumentHeight + (scrolls ? hbar : 0);
    m_scroll->setGeometry(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight));
    const int docW = gridW + 190;
    m_document->resize(docW, kDocumentHeight);
    // Turns a distance from the document's lower edge into a y from the top: a box 20 high whose
    // lower edge is 85 above the bottom gets kDocumentHeight - 105.
    const auto top = [](int bottomY, int h) { return kDocumentHeight - bottomY - h; };
    const bool futures = m_tradeType == 3;
    const int titleW = int(std::ceil(textWidth(m_balanceTit->text(), 14) + 5));
    // Futures have no lines for today's P/L under the net assets, so title and figure sit lower
    // there.
    m_balanceTit->setGeometry(14, top(futures ? 58 : 85, 20), titleW, 20);
    m_cashSwitch->move(14 + titleW, top(58, 20));
    m_balanceTxt->setGeometry(14, top(futures ? 25 : 58, int(kBalanceHeight)), int(kBalanceWidth), int(kBalanceHeight));
    if (m_note) {
        m_note->setText(m_viewModel->unconvertedNote());
        paintLabel(m_note, panelColor("kTheme_t_secondary"));
        // QRect's bottom() is the last row inside the rectangle, so + 1 gives the edge below it
        // and the 2 is the real gap. The + 1 after right() in this method works the same way.
        m_note->setGeometry(14, m_balanceTxt->geometry().bottom() + 1 + 2, int(kBalanceWidth), 18);
    }
    const int dayW = int(std::ceil(textWidth(m_dayTit->text(), 12) + 5));
    m_dayTit->setGeometry(14, top(36, 17), dayW, 17);
    if (m_dayHelp)
        m_dayHelp->move(m_dayTit->geometry().right() + 1, m_dayTit->geometry().center().y() - 10);
    m_dayTxt->move(14, m_dayTit->geometry().bottom() + 1 + 5);
    // Uses the gap that reloadBalance chose together with the font sizes; a fixed gap here would
    // undo its fitting.
    m_dayRateTxt->move(m_dayTxt->geometry().right() + 1 + m_dayGap,
                       m_dayTxt->geometry().center().y() - m_dayRateTxt->height() / 2);
    m_grid->setGeometry(190, 0, gridW, kDocumentHeight);
    int x = 0;
    for (int c = 0; c < m_columnWidths.size(); ++c) {
        for (int r = 0; r < 4 && c * 4 + r < m_cells.size(); ++r)
            m_cells.at(c * 4 + r)->setGeometry(x, 6 + r * 26, m_columnWidths.at(c), 26);
        x += m_columnWidths.at(c);
    }
    showFiguresInSight();
    if (needed != m_neededHeight) {
        // Stored before the signal goes out. A host may resize the panel in answer, which brings
        // control back here through resizeEvent, and the inner pass must find the new value or it
        // would emit again.
        m_neededHeight = needed;
        emit neededHeightChanged(needed);
    }
}

void QVAccountInfoVC::showFiguresInSight()
{
    if (m_isFastDeal || !m_scroll)
        return;
    // The part of the document in view, from the bar's position (the viewport's own size may
    // trail a resize until the scroll area lays itself out).
    const QScrollBar* bar = m_scroll->horizontalScrollBar();
    const int docW = m_document->width();
    // m_stripViewWidth leaves out the vertical bar; until a layout has set it, the scroll area's
    // own width stands in.
    const int viewW = std::min(docW, m_stripViewWidth > 0 ? m_stripViewWidth : m_scroll->width());
    const int left = bar->isVisibleTo(m_scroll) || docW > viewW ? std::clamp(bar->value(), 0, std::max(0, docW - viewW)) : 0;
    // True only if the whole span is in view. With a view of 600 scrolled to 120, the range is 120
    // to 720: a cell from 410 to 590 shows, one from 590 to 770 is hidden and not cut, so no
    // figure is read with digits missing.
    const auto whole = [&](int x, int w) { return x >= left && x + w <= left + viewW; };
    for (QVAccountListCell* cell : std::as_const(m_cells)) {
        // A cell's geometry counts from the grid, while the bar counts from the document's left
        // edge, so the grid's position is added.
        const QRect r = cell->geometry().translated(m_grid->pos());
        cell->setVisible(whole(r.x(), r.width()));
    }
    // The net assets and today's P/L: one block, shown while it is whole.
    const bool dayShown = m_tradeType != 3;
    // United, the labels appear and disappear together; tested one by one, a title could remain
    // without its figure.
    QRect block = m_balanceTit->geometry().united(m_balanceTxt->geometry());
    if (dayShown)
        block = block.united(m_dayTit->geometry()).united(m_dayTxt->geometry()).united(m_dayRateTxt->geometry());
    const bool blockInSight = whole(block.x(), block.width());
    m_balanceTit->setVisible(blockInSight);
    m_balanceTxt->setVisible(blockInSight);
    m_cashSwitch->setVisible(blockInSight && m_tradeType == 3);
    if (m_note)
        m_note->setVisible(blockInSight && !m_note->text().isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(m_dayTit), static_cast<QWidget*>(m_dayTxt), static_cast<QWidget*>(m_dayRateTxt),
                       static_cast<QWidget*>(m_dayHelp)})
        if (w)
            w->setVisible(blockInSight && dayShown);
}

void QVAccountInfoVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), panelColor("kTheme_kmain_bg"));
}

void QVAccountInfoVC::applySkin()
{
    // The scroll area, its viewport, the document and the grid each fill their own background, so
    // all of them need the colour; one left out would show the old skin's.
    for (QWidget* w : {static_cast<QWidget*>(m_scroll), m_document, m_scroll->viewport(), m_grid}) {
        w->setAutoFillBackground(true);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, panelColor("kTheme_kmain_bg"));
        pal.setColor(QPalette::Base, panelColor("kTheme_kmain_bg"));
        w->setPalette(pal);
    }
    // The bars' track is the strip's ground; the knob the skin's, held where it shows on it.
    const QColor ground = panelColor("kTheme_kmain_bg");
    for (QScrollBar* b : {m_scroll->horizontalScrollBar(), m_scroll->verticalScrollBar()})
        if (auto* bar = qobject_cast<QVScroller*>(b)) {
            bar->setSlotColor(ground);
            bar->setBarColor(qv::readableShade(panelColor("kTheme_src_nor"), ground, 3.0));
        }
    if (m_fastLine) {
        m_fastLine->setAutoFillBackground(true);
        QPalette pal = m_fastLine->palette();
        pal.setColor(QPalette::Window, panelColor("kTheme_l_grid"));
        m_fastLine->setPalette(pal);
    }
    if (m_tagTit)
        paintLabel(m_tagTit, panelColor("kTheme_t_main"));
    if (m_accountTit)
        paintLabel(m_accountTit, panelColor("kTheme_t_main"));
    // The net assets label stands for the strip layout: the two titles below are made together
    // with it, so one test covers all three.
    if (m_balanceTxt) {
        paintLabel(m_balanceTxt, panelColor("kTheme_t_main"));
        paintLabel(m_balanceTit, panelColor("kTheme_t_secondary"));
        paintLabel(m_dayTit, panelColor("kTheme_t_secondary"));
    }
}

// ------------------------------------------------------------------------------------ menus

void QVAccountInfoVC::popMenu(QMenu* menu, QWidget* sender, bool shift)
{
    if (!menu || !sender)
        return;
    // The menu opens under the sender's lower edge; with shift, used for the gear, it moves 20 to
    // the right in the strip.
    const QPoint at = sender->mapToGlobal(QPoint(shift && !m_isFastDeal ? 20 : 0, sender->height()));
    if (const auto& pop = QVAccountsServices::current().popUpMenu)
        pop(menu, at);
}

QMenu* QVAccountInfoVC::moreMenu()
{
    if (!m_moreMenu) {
        m_moreMenu = new QMenu(this);
        m_moreMenu->setObjectName(QStringLiteral("accountMoreMenu"));
    }
    // clear() deletes the actions the menu owns, and their connections with them, so a second
    // opening does not trigger an action twice.
    m_moreMenu->clear();
    QStringList titles{QVLocalizedString("存入资金"), QVLocalizedString("提取资金"), QVLocalizedString("证期互转")};
    // The fourth entry appears only if its address is configured. An action's tag is its position
    // in this list, and fundsAction receives that number, so the order of the titles must not
    // change.
    if (!QVClientConfig::shareClientConfig().urls().UnifiedPurchasingPowerSettings().isEmpty())
        titles << QVLocalizedString("统一购买力");
    for (int tag = 0; tag < titles.size(); ++tag) {
        QAction* a = m_moreMenu->addAction(titles.at(tag));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { moreMenuAction(tag); });
    }
    return m_moreMenu;
}

void QVAccountInfoVC::moreMenuAction(int tag)
{
    if (tag < 0 || tag > 3)
        return;
    if (const auto& funds = QVAccountsServices::current().fundsAction)
        funds(tag);
}

QMenu* QVAccountInfoVC::cashMenu()
{
    if (!m_cashMenu) {
        m_cashMenu = new QMenu(this);
        m_cashMenu->setObjectName(QStringLiteral("accountCashMenu"));
    }
    m_cashMenu->clear();
    // The position is the cash type: 0 Hong Kong dollar, 1 US dollar, 2 renminbi. cashType() and
    // riskLevelAddress use the same numbers.
    const QStringList titles{QVLocalizedString("港币"), QVLocalizedString("美元"), QVLocalizedString("人民币")};
    for (int tag = 0; tag < titles.size(); ++tag) {
        QAction* a = m_cashMenu->addAction(titles.at(tag));
        a->setData(tag);
        a->setCheckable(true);
        // The menu is filled again at each opening, so the tick follows a currency that was chosen
        // in another panel.
        a->setChecked(tag == m_viewModel->cashType());
        connect(a, &QAction::triggered, this, [this, tag] { clickCashTypeAction(tag); });
    }
    return m_cashMenu;
}

void QVAccountInfoVC::clickCashTypeAction(int tag)
{
    // Stores "QVFuturesCashTypeKey" and posts the notification every futures panel follows.
    m_viewModel->setCashType(tag);
}

QString QVAccountInfoVC::riskLevelAddress() const
{
    const H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
    QString base, from;
    if (m_tradeType == 3) {
        base = urls.RISK_LEVEL_FUTURES();
        const int cash = m_viewModel->cashType();
        // Futures take the letter from the currency chosen, the other markets from the market
        // itself: US dollar and the US market both give P, renminbi and A-shares A, the rest K.
        from = cash == 1 ? QStringLiteral("P") : cash == 2 ? QStringLiteral("A") : QStringLiteral("K");
    } else {
        base = urls.AccountRiskLevel();
        from = m_tradeType == 2 ? QStringLiteral("P") : m_tradeType == 1 ? QStringLiteral("A") : QStringLiteral("K");
    }
    // The parameter is joined with "?", so the configured address has to come without a query of
    // its own.
    return base + QStringLiteral("?fromType=") + from;
}

void QVAccountInfoVC::createAccountRiskLevelWC()
{
    if (m_riskWC) {
        if (m_riskWC->isVisible()) {
            // The old window's block is emptied before it is closed, so replacing the window does
            // not cause the refresh meant for the user's closing it.
            m_riskWC->setWinClosedBlock({});
            m_riskWC->close();
        }
        // Deleted later and not at once, so events still under way for the old window can finish;
        // m_riskWC gets the new window in the next statement.
        m_riskWC->deleteLater();
    }
    m_riskWC = QVUnifyPurPowerWC::createSignedType(0, window());
    QPointer<QVAccountInfoVC> self(this);
    m_riskWC->setWinClosedBlock([self] {
        if (self)
            self->manualRefreshData();
    });
    m_riskWC->setWindowTitle(QVLocalizedString("风险水平详情"));
    // Qt hides a window when its flags change, so this has to come before show().
    m_riskWC->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_riskWC->move(screen->availableGeometry().center() - QPoint(m_riskWC->width() / 2, m_riskWC->height() / 2));
    m_riskWC->show();
    m_riskWC->raise();
    m_riskWC->activateWindow();
    m_riskWC->setUrlString(riskLevelAddress());
}

void QVAccountInfoVC::cashInfoPopWindow(QVAccountListCell* cell, double)
{
    // If the data may no longer be shown, a pop-up still open from before is closed too.
    if (!allowed()) {
        if (m_popWindow)
            m_popWindow->popDownWindow();
        return;
    }
    const QList<std::pair<QString, QString>> rows = m_viewModel->getCashBalancePopViewInfo();
    if (rows.isEmpty() || !cell)
        return;
    // 20 for each row plus a pixel above and below, so three rows give 62.
    const int h = 20 * int(rows.size()) + 2;
    QPoint at = cell->mapToGlobal(QPoint(0, cell->height()));
    // A pop-up that would run past the right edge of the primary screen moves left by its own
    // width and then ends at the cell's left edge.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && at.x() + kColumnWidth > screen->geometry().width())
        at.rx() -= kColumnWidth;
    // Window and content are made together on the first use and then reused, so m_details may be
    // used wherever m_popWindow is not null. Size, rows and position are set every time, as the
    // number of rows can differ.
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(0, 0, kColumnWidth, h));
        m_popWindow->setObjectName(QStringLiteral("accountCashPop"));
        m_popWindow->setNeedCornerRadius(true);
        m_details = new QVDetailsInfoVC;
        m_popWindow->setContentView(m_details);
    }
    m_popWindow->resize(kColumnWidth, h);
    m_details->setInfoArray(rows);
    m_details->setGeometry(0, 0, kColumnWidth, h);
    m_popWindow->setFrameTopLeftPoint(at);
    m_popWindow->popUpWindow();
}

QVariantMap QVAccountInfoVC::panelCardData() const
{
    const QVariantMap sample{{QStringLiteral("code"), QStringLiteral("00700.HK")},
                             {QStringLiteral("name"), QVLocalizedString("腾讯控股")},
                             {QStringLiteral("dataType"), QStringLiteral("10000")}};
    // m_tradeType is read when the card is asked for and not when the header is built, so the card
    // follows a later setTradeType.
    return {{QStringLiteral("control"),
             QVariantList{QStringLiteral("QVAccountInfoVC"), sample, m_marketType, 0, m_tradeType}}};
}
