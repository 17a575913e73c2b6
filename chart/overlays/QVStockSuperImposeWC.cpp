/*
 * Runs the window in which securities are picked for overlaying on a chart. A search result passes
 * the checks in stockItemChangedWithSearchItem, joins m_arrStocks and is shown by reloadData,
 * which keeps one cell per stock; deletion goes the same way back. After either change
 * m_stocksChangedBlock tells the owner. Clicks on cells and on the bare list meet in
 * tableViewDidMouseClick, which sets m_selectedRow. That index decides the text colours, and the
 * list's highlighted field, a copy of it, decides the painted row, so code that changes one has to
 * bring the other along.
 */
#include "chart/overlays/QVStockSuperImposeWC.h"

#include "ui/chart/QVStockSuperimposeTipsVC.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

QColor pickerSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// WindowText is the palette role a QLabel draws its text with; the rest of the palette is kept.
void pickerPaint(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// The list of picked securities: paints the highlighted row and reports clicks.
class SuperimposeListView : public QWidget {
public:
    explicit SuperimposeListView(QVStockSuperImposeWC* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}
    // Row to paint as selected, -1 for none. The window writes it from m_selectedRow and then asks
    // for a repaint where needed.
    qint64 highlighted = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (highlighted < 0)
            return;
        QPainter p(this);
        p.fillRect(QRect(0, int(highlighted) * QVStockSuperImposeWC::kRowHeight, width(),
                         QVStockSuperImposeWC::kRowHeight),
                   pickerSkin("kTheme_calender_SelBg"));
    }
    // Receives presses on the bare list; those on a cell are caught by the window's event filter
    // and reach the same handler.
    void mousePressEvent(QMouseEvent* event) override
    {
        m_owner->tableViewDidMouseClick(event->position().toPoint());
        event->accept();
    }

private:
    QVStockSuperImposeWC* m_owner;
};

} // namespace

QVStockSuperImposeWC::QVStockSuperImposeWC(QWidget* parent) : QMSimpleWindow(parent)
{
    setObjectName(QStringLiteral("QVStockSuperImposeWC"));
    setWindowTitle(QVLocalizedString("品种叠加"));
    resize(250, 250);
    QWidget* content = contentArea();

    m_searchBgView = new QWidget(content);
    m_searchBgView->setObjectName(QStringLiteral("searchBgView"));
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_searchBgView);
    m_stockSearchVc->setObjectName(QStringLiteral("stockSearchVc"));
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setShowStrWhenTfResign(false);
    // The box and its suggestion list keep the skin's colours (the factory's default), like the
    // rest of the window; only the field's own colours are the picker's.
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_stockSearchVc->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_edit_bg")));
    m_stockSearchVc->setBorderColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_stockSearchVc->setTxtColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_stockSearchVc->setPlaceHolderColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    m_stockSearchVc->setCursorColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    // Lets eventFilter see Escape before the field does. It covers the fields that exist at this
    // point.
    for (QLineEdit* field : m_stockSearchVc->findChildren<QLineEdit*>())
        field->installEventFilter(this);

    m_lblTips = new QLabel(QVLocalizedString("已添加的品种:"), content);
    m_lblTips->setObjectName(QStringLiteral("lblTips"));
    m_lblCount = new QLabel(content);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    m_lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblPlaceHolder = new QLabel(QVLocalizedString("请于上方搜索框输入要叠加的品种"), content);
    m_lblPlaceHolder->setObjectName(QStringLiteral("lblPlaceHolder"));
    m_lblPlaceHolder->setAlignment(Qt::AlignCenter);
    m_lblPlaceHolder->setWordWrap(true);
    QFont f;
    qv::setFontPixels(f, 12);
    for (QLabel* l : {m_lblTips, m_lblCount, m_lblPlaceHolder})
        l->setFont(f);
    // No rows exist yet, so this colours the window and its three labels.
    applySkin();
    // The window is kept between showings, so it takes the new skin's colours on a switch.
    qv::followTheme(this, [this] { applySkin(); });
    m_tableView = new SuperimposeListView(this, content);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // Installed once all the child widgets exist, because a resize of the content area runs
    // layoutContent, which touches each of them.
    content->installEventFilter(this);
    layoutContent();
    reloadData();
}

QVStockSuperImposeWC::~QVStockSuperImposeWC() = default;

void QVStockSuperImposeWC::applySkin()
{
    setBackgroundColor(pickerSkin("kTheme_pop_bg"));
    for (QLabel* l : {m_lblTips, m_lblCount, m_lblPlaceHolder})
        pickerPaint(l, pickerSkin("kTheme_t_secondary"));
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        colourRow(i);
}

// Fixed heights, with widths taken from the content area, or from the window while the content has
// none. At W = 250 the search box is 232 wide and the count ends at 238, 12 from the edge. List
// and placeholder share one rectangle, since reloadData shows one of them at a time.
void QVStockSuperImposeWC::layoutContent()
{
    QWidget* content = contentArea();
    const int W = content->width() > 0 ? content->width() : width();
    m_searchBgView->setGeometry(0, 8, W, 29);
    m_stockSearchVc->setGeometry(9, (29 - 21) / 2, W - 18, 21);
    m_lblTips->setGeometry(12, 44, W / 2, 18);
    m_lblCount->setGeometry(W / 2, 44, W / 2 - 12, 18);
    m_tableView->setGeometry(0, 66, W, kMaxStocks * kRowHeight);
    m_lblPlaceHolder->setGeometry(12, 66, W - 24, kMaxStocks * kRowHeight);
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setGeometry(0, int(i) * kRowHeight, W, kRowHeight);
}

// A different chart security drops the selection. The list is not repainted here; the next
// reloadData carries the change over.
void QVStockSuperImposeWC::setCurrentStockCode(const QString& code)
{
    if (code != m_currentStockCode)
        m_selectedRow = -1;
    m_currentStockCode = code;
}

// Like the code setter, an unchanged value leaves the selection alone. The type also decides in
// conflictText which markets may be combined.
void QVStockSuperImposeWC::setChartType(qint64 type)
{
    if (type != m_chartType)
        m_selectedRow = -1;
    m_chartType = type;
}

// Makes the cells match m_arrStocks by position: surplus ones go from the end, missing ones are
// added, and all of them get their index and texts again. With three stocks and the first removed,
// the two cells left take the texts of the former second and third.
void QVStockSuperImposeWC::reloadData()
{
    const bool empty = m_arrStocks.isEmpty();
    m_tableView->setHidden(empty);
    m_lblPlaceHolder->setVisible(empty);
    // The limit is written into the text, so a change of kMaxStocks needs a change here too.
    m_lblCount->setText(QStringLiteral("%1/3").arg(m_arrStocks.size()));
    while (m_rows.size() > m_arrStocks.size())
        delete m_rows.takeLast();
    for (qsizetype i = 0; i < m_arrStocks.size(); ++i) {
        if (i >= m_rows.size()) {
            auto* row = new QVStockSuperimposeCell(m_tableView);
            // Clicks on a row's labels select it; the delete button keeps its own.
            row->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            row->lblCode()->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->lblName()->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->installEventFilter(this);
            // The cell's callback holds a guarded pointer, so it does nothing once the window is
            // gone.
            QPointer<QVStockSuperImposeWC> self(this);
            row->DeleteBlock = [self](qint64 index) {
                if (self)
                    self->deleteStockAtRow(index);
            };
            m_rows << row;
        }
        QVStockSuperimposeCell* row = m_rows[i];
        // The index must follow the position after each change, since deletion goes by row number.
        row->rowIndex = i;
        row->lblCode()->setText(m_arrStocks[i].codeShowed());
        row->lblName()->setText(m_arrStocks[i].name());
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        colourRow(i);
    }
    // A selection beyond the end of a shortened list is painted as none.
    static_cast<SuperimposeListView*>(m_tableView)->highlighted = m_selectedRow < m_arrStocks.size() ? m_selectedRow : -1;
    layoutContent();
    m_tableView->update();
}

// Ignores indexes without a cell, so callers can pass -1 for no selection. It compares with
// m_selectedRow, which therefore has to be set before the call.
void QVStockSuperImposeWC::colourRow(qint64 row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row]->setTextColor(row == m_selectedRow ? pickerSkin("kTheme_t_white") : pickerSkin("kTheme_t_main"));
}

bool QVStockSuperImposeWC::becomeFirstResponder()
{
    m_stockSearchVc->becomeFirstResponder();
    return true;
}

// Values other than 1, 2 and 3 fall to the Hong Kong name, unknown ones included.
QString QVStockSuperImposeWC::marketName(qint64 market)
{
    switch (market) {
    case 1: return QVLocalizedString("A股");
    case 2: return QVLocalizedString("美股");
    case 3: return QVLocalizedString("新加坡");
    default: return QVLocalizedString("港股");
    }
}

// Returns an empty string when the two may be combined. A conflict needs different markets, one of
// them 2, and a chart type below 2 or from 5 to 10. Chart market 1, entry 2 and type 0 give
// "分时图A股与美股不能相互叠加"; with type 3, or with markets 1 and 3, the result is empty.
QString QVStockSuperImposeWC::conflictText(qint64 chartMarket, qint64 entryMarket, qint64 chartType)
{
    const bool intraday = chartType < 2 || (chartType >= 5 && chartType <= 10);
    if (entryMarket == chartMarket || (entryMarket != 2 && chartMarket != 2) || !intraday)
        return QString();
    const QString chart = chartType < 2 ? QVLocalizedString("分时图") : QVLocalizedString("日K级别以下的K线，");
    return QVLocalizedString("%1%2与%3不能相互叠加").arg(chart, marketName(chartMarket), marketName(entryMarket));
}

// The order of the checks decides what the user sees. The chart's own security is ignored
// silently, then a full list is reported, then a market conflict, and a duplicate is dropped
// silently last. Picking a listed security again while the list is full therefore shows the limit
// message.
void QVStockSuperImposeWC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    // Only securities (not indicators, functions or other shortcuts).
    if (!entry || entry->searchType() != -1 || entry->securityCode().isEmpty())
        return;
    if (entry->securityCode() == m_currentStockCode)
        return;
    const QString conflict = conflictText(m_marketType, entry->marketType(), m_chartType);
    if (m_arrStocks.size() >= kMaxStocks) {
        showAlert(QVLocalizedString("已超过最大叠加数"));
        return;
    }
    if (!conflict.isEmpty()) {
        showAlert(conflict);
        return;
    }
    for (const QVStockItem& s : std::as_const(m_arrStocks))
        if (s.securityCode() == entry->securityCode())
            return;
    m_selectedRow = -1;
    m_arrStocks << QVStockItem::itemWithItem(*entry);
    reloadData();
    // Called after the list and the cells are updated, so the receiver finds the new state.
    if (m_stocksChangedBlock)
        m_stocksChangedBlock();
    // The box gives up the keyboard after a pick; the next security can be typed at once.
    QPointer<QVStockSuperImposeWC> self(this);
    // Waits for the next turn of the event loop, so that the focus is set after the current pick
    // has been handled; a window hidden by then is left alone.
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible())
            self->becomeFirstResponder();
    });
}

// An index out of range is ignored without notifying. The selection is cleared because the rows
// after the removed one move up.
void QVStockSuperImposeWC::deleteStockAtRow(qint64 row)
{
    if (row < 0 || row >= m_arrStocks.size())
        return;
    m_selectedRow = -1;
    m_arrStocks.removeAt(row);
    reloadData();
    if (m_stocksChangedBlock)
        m_stocksChangedBlock();
}

// Expects list coordinates. A click outside the filled rows clears the selection.
void QVStockSuperImposeWC::tableViewDidMouseClick(const QPoint& at)
{
    activateWindow();
    const qint64 previous = m_selectedRow;
    // Negative y is tested first because integer division rounds towards zero, and a point just
    // above the list would count as row 0.
    qint64 row = at.y() >= 0 ? at.y() / kRowHeight : -1;
    if (row >= m_arrStocks.size() || at.x() < 0 || at.x() >= m_tableView->width())
        row = -1;
    // Set before both colourRow calls, so that the old row turns normal and the new one white.
    m_selectedRow = row;
    colourRow(previous);
    colourRow(row);
    static_cast<SuperimposeListView*>(m_tableView)->highlighted = row;
    m_tableView->update();
}

// Hands the text to presentAlert if that is set; otherwise opens a message box on the next turn of
// the event loop, so the caller returns before the box blocks.
void QVStockSuperImposeWC::showAlert(const QString& text)
{
    const QString title = QVLocalizedString("品种叠加");
    if (presentAlert) {
        presentAlert(title, text);
        return;
    }
    QPointer<QVStockSuperImposeWC> self(this);
    QTimer::singleShot(0, this, [self, title, text] {
        std::unique_ptr<QMessageBox> alert = CommonToolsUI::alertWithMessage(title, text);
        QPushButton* ok = alert->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
        alert->setDefaultButton(ok);
        alert->resize(330, 145);
        // Half of 330 by 145, rounded down, centres the box on the primary screen's available
        // area.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            alert->move(screen->availableGeometry().center() - QPoint(165, 72));
        alert->exec();
        // exec runs its own event loop, during which the window may be deleted.
        if (self)
            self->activateWindow();
    });
}

// Resets what belongs to one showing: selection, search text and result list. The picked stocks
// stay for the next one.
void QVStockSuperImposeWC::windowWillClose()
{
    m_selectedRow = -1;
    m_stockSearchVc->setSearchTfString(QString());
    m_stockSearchVc->dismissResultView();
    static_cast<SuperimposeListView*>(m_tableView)->highlighted = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        colourRow(i);
}

void QVStockSuperImposeWC::closeEvent(QCloseEvent* event)
{
    windowWillClose();
    QMSimpleWindow::closeEvent(event);
}

// Lays out again for the width at this showing, then puts the keyboard in the search box.
void QVStockSuperImposeWC::showEvent(QShowEvent* event)
{
    QMSimpleWindow::showEvent(event);
    layoutContent();
    becomeFirstResponder();
}

// Handles Escape when the key reaches the window itself; in a search field eventFilter gets it
// first.
void QVStockSuperImposeWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMSimpleWindow::keyPressEvent(event);
}

bool QVStockSuperImposeWC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape closes the result list first, then the window.
        if (key->key() == Qt::Key_Escape && !(m_stockSearchVc->resultPopWindow()->isVisible())) {
            close();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* row = qobject_cast<QVStockSuperimposeCell*>(watched)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The press position is relative to the cell, so it is mapped to the list before the
            // row is worked out. For row 2, y = 5 becomes 2 * kRowHeight + 5.
            tableViewDidMouseClick(row->mapTo(m_tableView, mouse->position().toPoint()));
            return true;
        }
    }
    if (event->type() == QEvent::Resize && watched == contentArea())
        layoutContent();
    return QMSimpleWindow::eventFilter(watched, event);
}
