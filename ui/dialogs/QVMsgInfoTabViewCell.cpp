/*
 * Draws one message row: title, date, wrapped text, a separator line and the buy and sell buttons
 * that appear under the pointer. layoutFor turns the tab and the message into a Layout,
 * setCurrentIndex applies its visibility, and place computes the geometry by hand from it and the
 * current size. A button click hands the row number and side to the block set by the owner, which
 * looks up the message itself.
 */
#include "ui/dialogs/QVMsgInfoTabViewCell.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kInfoLeft = 16;
constexpr int kTitleTop = 12;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 24;

QString cellText(const std::string& s)
{
    return QString::fromStdString(s);
}

QString buttonStyle(const QColor& bg)
{
    return QStringLiteral("QPushButton{background:%1;color:#FFFFFF;border:none;border-radius:3px;font-size:12px;}")
        .arg(bg.name());
}

} // namespace

// Depends on nothing but its arguments. The cases exclude each other, and a message that fits none
// keeps the defaults of Layout.
QVMsgInfoTabViewCell::Layout QVMsgInfoTabViewCell::layoutFor(int tab, const InternalMsg& message)
{
    Layout l;
    int market = 4;
    int stockType = -1;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stockType, cellText(message.attribute().datatype()),
                                                         cellText(message.attribute().stockcode()));
    l.marketType = market;
    l.stockType = stockType;
    l.isIndex = CommonTools::isIndexType(stockType);
    // The starting values 4 and -1 count as "no security found". A stock reminder needs both to
    // have been replaced, and a type that supports trading, before hovering offers the buttons.
    if (tab == 2 && market != 4 && stockType != -1) {
        if (CommonTools::isSupportTrade(stockType)) {
            l.supportHover = true;
            l.textWidth = 550;
        }
    } else if (tab == 0 && message.title().empty()) {
        // An untitled system message drops the title line: its text moves up to 16 and the date
        // goes below it.
        l.titleVisible = false;
        l.textTop = 16;
        l.dateVisible = false;
        l.bottomDateVisible = true;
    }
    return l;
}

QVMsgInfoTabViewCell::QVMsgInfoTabViewCell(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QString text = skin.colorForName(QStringLiteral("kTheme_t_main")).name();
    const QString sub = skin.colorForName(QStringLiteral("kTheme_t_left")).name();
    m_titName = new QLabel(this);
    m_titName->setObjectName(QStringLiteral("titName"));
    // The message's title as the server wrote it (a notice written in Chinese reads so on any screen).
    m_titName->setProperty("qvServerText", true);
    m_titName->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:bold;").arg(text));
    m_dateTxt = new QLabel(this);
    m_dateTxt->setObjectName(QStringLiteral("dateTxt"));
    m_dateTxt->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(sub));
    m_bottomDateTxt = new QLabel(this);
    m_bottomDateTxt->setObjectName(QStringLiteral("bottomDateTxt"));
    m_bottomDateTxt->setStyleSheet(m_dateTxt->styleSheet());
    m_infoMsgTxt = new QLabel(this);
    m_infoMsgTxt->setObjectName(QStringLiteral("InfoMsgTxt"));
    m_infoMsgTxt->setWordWrap(true);
    m_infoMsgTxt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Server text is shown literally, so characters that look like markup are not interpreted. The
    // window's rowHeight measures it as plain text too.
    m_infoMsgTxt->setTextFormat(Qt::PlainText);
    m_titName->setTextFormat(Qt::PlainText);
    m_infoMsgTxt->setStyleSheet(QStringLiteral("color:%1;font-size:14px;").arg(text));
    m_buyBtn = new QPushButton(QVLocalizedString("买"), this);
    m_buyBtn->setObjectName(QStringLiteral("buyBtn"));
    m_buyBtn->setStyleSheet(buttonStyle(skin.colorForName(QStringLiteral("kTheme_Deal_buyBg"))));
    m_sellBtn = new QPushButton(QVLocalizedString("卖"), this);
    m_sellBtn->setObjectName(QStringLiteral("sellBtn"));
    m_sellBtn->setStyleSheet(buttonStyle(skin.colorForName(QStringLiteral("kTheme_Deal_sellBg"))));
    for (QPushButton* b : {m_buyBtn, m_sellBtn}) {
        b->setFixedSize(kButtonWidth, kButtonHeight);
        b->setCursor(Qt::PointingHandCursor);
        b->hide();
    }
    connect(m_buyBtn, &QPushButton::clicked, this, &QVMsgInfoTabViewCell::buyAction);
    connect(m_sellBtn, &QPushButton::clicked, this, &QVMsgInfoTabViewCell::sellAction);
    m_lineColor = skin.colorForName(QStringLiteral("kTheme_l_main"));
    // Has to come last, since it shows, hides and places the labels and buttons made above.
    setCurrentIndex(0);
}

// Reads the stored message, so that must be set before. The buttons are hidden on every call
// because a reused cell may have been left with them showing; they return when the pointer next
// enters.
void QVMsgInfoTabViewCell::setCurrentIndex(int tab)
{
    m_layout = layoutFor(tab, m_infoModel);
    m_titName->setVisible(m_layout.titleVisible);
    m_dateTxt->setVisible(m_layout.dateVisible);
    m_bottomDateTxt->setVisible(m_layout.bottomDateVisible);
    setButtonsVisible(false);
    place();
}

void QVMsgInfoTabViewCell::setTexts(const QString& title, const QString& content, const QString& publishTime)
{
    // Both date labels get the time, and the layout decides which of them is visible.
    m_titName->setText(title);
    m_infoMsgTxt->setText(content);
    m_dateTxt->setText(publishTime);
    m_bottomDateTxt->setText(publishTime);
    place();
}

void QVMsgInfoTabViewCell::hideTradeButtons()
{
    setButtonsVisible(false);
}

bool QVMsgInfoTabViewCell::tradeButtonsVisible() const
{
    // isVisibleTo asks about the buttons' own state relative to the cell, so the answer holds even
    // while the window is hidden.
    return m_buyBtn->isVisibleTo(this) && m_sellBtn->isVisibleTo(this);
}

void QVMsgInfoTabViewCell::setButtonsVisible(bool visible)
{
    m_buyBtn->setVisible(visible);
    m_sellBtn->setVisible(visible);
}

void QVMsgInfoTabViewCell::buyAction()
{
    if (m_msgInfoBlock)
        m_msgInfoBlock(m_row, kSideBuy);
}

void QVMsgInfoTabViewCell::sellAction()
{
    if (m_msgInfoBlock)
        m_msgInfoBlock(m_row, kSideSell);
}

// The colour is only stored here and drawn by paintEvent, hence the update() at the end.
void QVMsgInfoTabViewCell::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_lineColor = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_link"));
    if (m_layout.supportHover)
        setButtonsVisible(true);
    update();
}

void QVMsgInfoTabViewCell::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_lineColor = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_l_main"));
    if (m_layout.supportHover)
        setButtonsVisible(false);
    update();
}

void QVMsgInfoTabViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// Called whenever the layout, the texts or the size change. The clamps to 0 keep sizes from going
// negative while a cell is still very small.
void QVMsgInfoTabViewCell::place()
{
    const int titleHeight = 20;
    const int dateWidth = 140;
    // In a cell 660 wide the title gets 660 - 32 - 140 = 488 and ends at 504, exactly where the
    // date begins.
    m_titName->setGeometry(kInfoLeft, kTitleTop, std::max(0, width() - kInfoLeft * 2 - dateWidth), titleHeight);
    m_dateTxt->setGeometry(width() - kInfoLeft - dateWidth, kTitleTop, dateWidth, titleHeight);
    m_dateTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int textWidth = std::min(m_layout.textWidth, std::max(0, width() - kInfoLeft * 2));
    // The space kept below the text is larger when the date stands there. An untitled message in a
    // cell 72 high leaves 72 - 16 - 30 = 26 for the text, with the date starting at 44.
    const int textHeight = std::max(0, height() - m_layout.textTop - (m_layout.bottomDateVisible ? 30 : 10));
    m_infoMsgTxt->setGeometry(kInfoLeft, m_layout.textTop, textWidth, textHeight);
    m_bottomDateTxt->setGeometry(kInfoLeft, height() - 28, 200, 18);
    const int y = (height() - kButtonHeight) / 2;
    m_sellBtn->move(width() - kInfoLeft - kButtonWidth, y);
    // At width 660 the buy button starts at 556 and the sell button at 604, which leaves a gap of
    // 8 between them.
    m_buyBtn->move(width() - kInfoLeft - kButtonWidth * 2 - 8, y);
}

void QVMsgInfoTabViewCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The separator takes the bottom pixel row of the cell, in the colour last set by entering or
    // leaving.
    p.fillRect(QRect(0, height() - 1, width(), 1), m_lineColor);
}
