/*
 * Shows the quantity presets as a two-column grid, with tabs above when the model has titles for
 * them and a bar for lock, filter and settings below. The model holds trade type, side, tab and
 * language and supplies the cells; this widget displays them and passes each choice to m_block.
 * Call setTradeType before setShowDataDict, which resets tab and highlight and rebuilds the
 * content. The locked row and the custom-only flag are kept by static model calls under the trade
 * type, so QVDealLockVC and this widget work on the same values.
 */
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/ticket/TicketGlyphs.h"

#include "core/base/QVLocalized.h"
#include "data/session/UserModel.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVPopWindow.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// With no fallback given the result may be invalid; a cell then draws its title in its own text
// colour.
QColor theme(const char* name, const QColor& fallback = QColor())
{
    const QColor c = qv::themeColor(QString::fromLatin1(name));
    return c.isValid() ? c : fallback;
}

// Sets both roles because labels draw with WindowText and push buttons with ButtonText.
void textColor(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    w->setPalette(pal);
}

// Trade types 0 to 2 depend on the user's status for that market, 3 always counts as margin and an
// unknown type never does.
bool marginAccount(int tradeType)
{
    const UserModel& user = UserModel::currentUser();
    switch (tradeType) {
    case 0: return user.hkMarginStatus() == u"1";
    case 1: return user.agtMarginStatus() == u"1";
    case 2: return user.usMarginStatus() == u"1";
    case 3: return true;
    default: return false;
    }
}

} // namespace

QVDealNumLockPopVC::QVDealNumLockPopVC(QWidget* parent)
    : QWidget(parent)
{
    m_model.language = QVLocalizer::language();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_topArea = new QWidget(this);
    m_topArea->setFixedHeight(0);
    auto* topLayout = new QHBoxLayout(m_topArea);
    // The free point at the bottom leaves room for the line that paintEvent draws there.
    topLayout->setContentsMargins(0, 0, 0, 1);
    outer->addWidget(m_topArea);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid = new QWidget;
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(1);
    m_scroll->setWidget(m_grid);
    outer->addWidget(m_scroll, 1);

    m_placeholder = new QLabel(QVLocalizedString("请设置自定义数量"), this);
    m_placeholder->setAlignment(Qt::AlignCenter);
    textColor(m_placeholder, theme("kTheme_t_gray", QColor(0x99, 0x99, 0x99)));
    m_placeholder->hide();
    // Shares its place with the scroll area; reloadData shows one and hides the other.
    outer->addWidget(m_placeholder, 1);

    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(28);
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(6, 1, 6, 0);
    bar->setSpacing(6);
    m_lockBtn = new QPushButton(bottom);
    m_lockBtn->setFlat(true);
    m_checkBox = new QCheckBox(QVLocalizedString("仅显示自定义"), bottom);
    m_setBtn = new QPushButton(QVLocalizedString("设置"), bottom);
    m_setBtn->setFlat(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lockBtn, m_checkBox, m_setBtn}) {
        QFont f = QApplication::font();
        qv::setFontPixels(f, 11);
        w->setFont(f);
        w->setFocusPolicy(Qt::NoFocus);
        textColor(w, theme("kTheme_t_main", QColor(0x33, 0x33, 0x33)));
    }
    // Flat buttons as wide as their titles, so that the three fit the 260-point bar.
    for (QPushButton* b : {m_lockBtn, m_setBtn})
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:0 2px;background:transparent;}"));
    bar->addWidget(m_lockBtn);
    bar->addStretch(1);
    bar->addWidget(m_checkBox);
    bar->addWidget(m_setBtn);
    outer->addWidget(bottom);

    connect(m_lockBtn, &QPushButton::clicked, this, &QVDealNumLockPopVC::lockNumAction);
    // Uses clicked, not toggled, so the setChecked calls in this class don't trigger the action
    // again.
    connect(m_checkBox, &QCheckBox::clicked, this, &QVDealNumLockPopVC::screenNumAction);
    connect(m_setBtn, &QPushButton::clicked, this, &QVDealNumLockPopVC::setNumAction);
}

void QVDealNumLockPopVC::setTradeType(int tradeType)
{
    m_model.tradeType = tradeType;
    // The account status is read at this moment; a later change shows up only after another call.
    m_model.isMarginAmount = marginAccount(tradeType);
}

QSize QVDealNumLockPopVC::preferredSize() const
{
    return {260, m_model.tabTitles().isEmpty() ? 175 : 202};
}

void QVDealNumLockPopVC::setShowDataDict(const QVariantMap& list)
{
    m_showDataDict = list;
    // The tab and the highlight are reset before the rebuild, since buildTabs selects tab 0 and
    // reloadData reads both values.
    m_model.currentIndex = 0;
    m_clicked = -1;
    m_model.language = QVLocalizer::language();
    applySkin();
    buildTabs();
    reloadData();
    numLockSetUI();
}

void QVDealNumLockPopVC::applySkin()
{
    // The pop-up lives as long as its form: each opening takes the skin of that moment.
    const QColor main = theme("kTheme_t_main", QColor(0x33, 0x33, 0x33));
    textColor(m_placeholder, theme("kTheme_t_gray", QColor(0x99, 0x99, 0x99)));
    textColor(m_checkBox, main);
    textColor(m_setBtn, main);
    m_setBtn->setIcon(qv::ticketIcon(QStringLiteral("QVStock_Panel_setter"), qv::TicketGlyph::Style, main));
}

void QVDealNumLockPopVC::buildTabs()
{
    if (m_tabMenu)
        delete m_tabMenu;
    const QStringList titles = m_model.tabTitles();
    QVTabView::Style style;
    style.font = QApplication::font();
    qv::setFontPixels(style.font, 12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    // Without titles the tab view is still built, with two stand-by titles, but it is hidden in an
    // area of height 0. m_tabMenu is therefore set after every build.
    const QStringList shown = titles.isEmpty() ? QStringList{QVLocalizedString("现金"), QVLocalizedString("融资")} : titles;
    m_tabMenu = new QVTabView(shown, style, this, m_topArea);
    m_topArea->layout()->addWidget(m_tabMenu);
    m_topArea->setFixedHeight(titles.isEmpty() ? 0 : 30);
    m_tabMenu->setVisible(!titles.isEmpty());
    m_tabMenu->selectTab(0, false);
}

void QVDealNumLockPopVC::reloadData()
{
    const QStringList items = m_model.items();
    // Deletes the cells at once, so this must not run inside a signal or delegate call of one of
    // them; deletRow queues it for that reason.
    qDeleteAll(m_cells);
    m_cells.clear();
    const bool empty = items.isEmpty();
    m_placeholder->setVisible(empty);
    m_scroll->setVisible(!empty);
    m_lockBtn->show();
    m_checkBox->show();
    m_setBtn->show();
    // Rounds up to an even number so the last row is full: 5 items give 6 cells, 4 give 4 and 0
    // give none. The model is thus asked for one cell past its items when their number is odd.
    const int count = int(items.size() + 1) / 2 * 2;
    for (int i = 0; i < count; ++i) {
        auto* cell = new QVDealLockCell(m_grid);
        cell->setFixedHeight(kRowHeight);
        cell->setTag(i);
        cell->setDelegate(this);
        const QVDealNumLockModel::Cell c = m_model.cell(i);
        const QColor tone = c.tone == QVDealNumLockModel::Tone::Buy    ? theme("kTheme_t_buy")
                            : c.tone == QVDealNumLockModel::Tone::Sell ? theme("kTheme_t_sell")
                                                                       : theme("kTheme_t_main");
        cell->setContent(c.title, c.value, tone, c.hover);
        cell->setHighlighted(i == m_clicked);
        connect(cell, &QVDealLockCell::clicked, this, [this](QVDealLockCell* x) { clickItem(x->tag()); });
        // Fills row by row: index 3 goes to row 1, column 1.
        m_gridLayout->addWidget(cell, i / 2, i % 2);
        m_cells << cell;
    }
}

void QVDealNumLockPopVC::clickItem(int index)
{
    // The filler cell after an odd number of items is past the end: it moves no highlight, but its
    // click still goes through choose and the callback.
    if (index < int(m_model.items().size())) {
        if (m_clicked >= 0 && m_clicked < m_cells.size())
            m_cells[m_clicked]->setHighlighted(false);
        m_clicked = index;
        if (index < m_cells.size())
            m_cells[index]->setHighlighted(true);
    }
    const QVDealNumLockModel::Choice c = m_model.choose(index);
    if (m_block)
        m_block(c.margin, c.buy, c.position);
}

void QVDealNumLockPopVC::tabViewDidSelectIndex(QVTabView*, int index)
{
    // The index must be set first, because reloadData takes the items of the current tab.
    m_model.currentIndex = index;
    reloadData();
}

void QVDealNumLockPopVC::deletRow(QVDealLockCell* cell)
{
    // When the model refuses the deletion, the grid stays as it is.
    if (!cell || !m_model.deleteItem(cell->tag()))
        return;
    // The cell that asked is deleted by the reload: let its click finish first.
    QMetaObject::invokeMethod(this, [this] {
        reloadData();
        numLockSetUI();
    }, Qt::QueuedConnection);
}

void QVDealNumLockPopVC::numLockSetUI()
{
    m_lockBtn->setEnabled(true);
    const QVDealNumLockModel::LockButton b = m_model.lockButton();
    // The model reports no change, so title, colour and icon keep their last values.
    if (b.unchanged)
        return;
    m_lockBtn->setText(b.title);
    const QColor color = b.locked ? theme("kTheme_t_focus", QColor(0xCC, 0x66, 0x00))
                                  : theme("kTheme_t_main", QColor(0x33, 0x33, 0x33));
    textColor(m_lockBtn, color);
    m_lockBtn->setIcon(b.locked ? qv::ticketIcon(QStringLiteral("QVCommon_locktrade"), qv::TicketGlyph::QuantityLock, color)
                                : qv::ticketIcon(QStringLiteral("QVCommon_locktrade_open"), qv::TicketGlyph::OpenLock, color));
}

void QVDealNumLockPopVC::screenNumAction()
{
    // The new state is the opposite of the stored flag, not what the box shows; the box is then
    // set to match.
    const bool on = !QVDealNumLockModel::customOnly(m_model.tradeType);
    QVDealNumLockModel::setCustomOnly(m_model.tradeType, on);
    m_checkBox->setChecked(on);
    // The filter changes which item stands at an index, so the old highlight would mark a
    // different preset.
    m_clicked = -1;
    numLockSetUI();
    reloadData();
}

void QVDealNumLockPopVC::setNumAction()
{
    // Hands over the side and the trade type; without a handler the button does nothing.
    if (m_settings)
        m_settings({{QStringLiteral("isBuy"), m_model.isBuy}, {QStringLiteral("tradeType"), m_model.tradeType}});
}

void QVDealNumLockPopVC::lockNumAction()
{
    // The list and its window are built at the first click and reused afterwards, so the
    // connection is made once.
    if (!m_lockVC) {
        m_lockVC = new QVDealLockVC;
        m_lockVC->setDelegate(this);
        m_lockWindow = new QVPopWindow(QRect(0, 0, 110, 130), window());
        m_lockWindow->setContentView(m_lockVC);
        // clickRow emits this after the delegate call, so the choice is handled before the window
        // closes.
        connect(m_lockVC, &QVDealLockVC::finished, this, [this] {
            if (m_lockWindow)
                m_lockWindow->popDownWindow();
        });
    }
    // Passed on at each opening, since the values may have changed since the last one; reloadData
    // reads them and has to come after.
    m_lockVC->setTradeType(m_model.tradeType);
    m_lockVC->setIsBuy(m_model.isBuy);
    m_lockVC->setLanguage(m_model.language);
    m_lockVC->reloadData();
    // The anchor is the whole bottom bar, so the list opens at its lower left corner rather than
    // at the button.
    const QWidget* anchor = m_lockBtn->parentWidget();
    m_lockWindow->setFrameTopLeftPoint(anchor->mapToGlobal(QPoint(0, anchor->height())));
    m_lockWindow->popUpWindow();
}

void QVDealNumLockPopVC::clickCellCallBack(int row)
{
    numLockSetUI();
    // Row 0 is the "不锁定" entry, so presets are counted from row 1: row 3 gives position 2 and row
    // 0 gives -1. The margin argument is false for every row.
    if (m_block)
        m_block(false, m_model.isBuy, row - 1);
}

void QVDealNumLockPopVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reads the stored flag again at each showing, because it is kept outside this widget and may
    // have changed while hidden.
    m_checkBox->setChecked(QVDealNumLockModel::customOnly(m_model.tradeType));
    numLockSetUI();
}

void QVDealNumLockPopVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), theme("kTheme_kmain_bg", Qt::white));
    const QColor line = theme("kTheme_f_main", QColor(0xDD, 0xDD, 0xDD));
    // The line sits just above the 28-point bar: at a height of 202 it is at y 173 and the bar
    // starts at 174.
    p.fillRect(QRect(0, height() - 29, width(), 1), line);
    // With tabs the area is 30 high and the line is at y 29; without them the height is 0 and no
    // line is drawn.
    if (m_topArea->height() > 0)
        p.fillRect(QRect(0, m_topArea->height() - 1, width(), 1), line);
}
