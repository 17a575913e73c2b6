/*
 * A show request fills one of two widgets that share the pop-up's holder, sizes and places the
 * window around it, and then starts the opening delay. A close request first drops any pending
 * opening and then closes at once or after a delay. Window, content, detail window and delayers
 * are created on first use through their accessors, so code here goes through those instead of the
 * members, except where nothing must be created. A click on a list row travels back to the
 * controller through selectedBlock, which opens the detail window.
 */
#include "chart/overlays/QVKLineInfoMines.h"

#include "models/chart/ChartEventVos.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/RepurchaseDataVo.h"
#include "chart/overlays/QVKInfoMinesDetailWC.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/push/DelayTimeModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

qv::ThemeColor minesNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

const char* const kMinesBg = "kTheme_kline_infoform_bg";
const char* const kMinesText = "kTheme_t_main";
const char* const kMinesDate = "kTheme_t_secondary";
const char* const kMinesHover = "kTheme_t_link";

// A zero figure drops the currency as well, leaving only the title and " --". The three-argument
// arg() substitutes in a single pass, so a percent sign inside a title or figure is not taken for
// a placeholder.
QString sameOrDashes(const QString& title, bool zero, const QString& currency, const QString& figure)
{
    return zero ? title + QStringLiteral(" --") : QStringLiteral("%1 %2 %3").arg(title, currency, figure);
}

} // namespace

// ---------------------------------------------------------------- content

QVKInfoMinesVC::QVKInfoMinesVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("infoMinesVc"));
    resize(kWidth, 122);
    auto* bg = new QVBaseView(this);
    bg->setBackgroundColor(minesNamed(kMinesBg));
    bg->setObjectName(QStringLiteral("infoMinesBg"));
    bg->setGeometry(rect());
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The document keeps the size addFinreportOrDividendMsg() gives it; that is what lets a list
    // taller than the viewport scroll.
    m_scroll->setWidgetResizable(false);
    auto* document = new QVBaseView;
    document->setBackgroundColor(minesNamed(kMinesBg));
    m_document = document;
    m_document->resize(kWidth, 122);
    m_scroll->setWidget(m_document);
    m_scroll->setGeometry(rect());

    // The announcement list, a view of its own (the pop-up's content for kind 1).
    auto* bulletin = new QVBaseView;
    // Created without a parent; the controller's infoMinesVc() later moves it into the pop-up's
    // holder, beside this widget and not inside it. Hiding one therefore leaves the other visible.
    bulletin->setObjectName(QStringLiteral("bulletinBgView"));
    bulletin->setBackgroundColor(minesNamed(kMinesBg));
    bulletin->resize(kWidth, kRowHeight * kMaxRows + 6);
    bulletin->setMouseTracking(true);
    m_bulletinBg = bulletin;
    for (int r = 0; r < kMaxRows; ++r) {
        auto* row = new QVLabel(m_bulletinBg);
        // Rows start 3 points down and the view is 6 points higher than its rows, which leaves 3
        // points free at top and bottom: six rows cover 3 to 123 of 126.
        row->setGeometry(6, 3 + r * kRowHeight, kWidth - 12, kRowHeight);
        QFont f = row->font();
        qv::setFontPixels(f, 12);
        row->setFont(f);
        row->setLineBreakMode(Qt::ElideRight);
        row->setMouseTracking(true);
        row->setAttribute(Qt::WA_Hover);
        // Hover colour and clicks of the rows are handled in eventFilter().
        row->installEventFilter(this);
        row->hide();
        m_rows << row;
    }
}

// Blocks are placed at x = 6, so this width takes them exactly to the document's right edge: 296 -
// 6 = 290.
int QVKInfoMinesVC::blockWidth() const { return m_document->width() - 6; }

// Turns "20240315" into "2024-03-15". The length alone decides: text of any other length, empty
// included, comes back unchanged. The second insert position, 7, already counts the first dash.
QString QVKInfoMinesVC::formateDate(const QString& date)
{
    if (date.size() != 8)
        return date;
    QString out = date;
    out.insert(4, u'-');
    out.insert(7, u'-');
    return out;
}

// One line of 12-pixel text that is cut with an ellipsis at the right. Callers override the
// colour, font size or wrapping afterwards where a label needs it.
QVLabel* QVKInfoMinesVC::_addLabel(const QRect& frame, QWidget* father)
{
    auto* l = new QVLabel(father);
    l->setGeometry(frame);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setLineBreakMode(Qt::ElideRight);
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    l->setTextColor(minesNamed(kMinesText));
    return l;
}

void QVKInfoMinesVC::infoMinesTips(std::shared_ptr<KLineChartRecordEntity> record, qint64 kind,
                                   const qv::KLineInfoMineSwitches& switches)
{
    // The record is kept, not just read, because rowText() and the click callback need it after
    // this call returns.
    m_record = std::move(record);
    m_type = kind;
    // An exact comparison, not a bit test: a combined kind such as 17 takes the block path. The
    // switches have no effect on the announcement list.
    if (kind == 1) {
        reloadRows();
        return;
    }
    addFinreportOrDividendMsg(switches.finreport, switches.dividend, switches.split, switches.repurchase);
}

// ---- announcements

int QVKInfoMinesVC::numberOfRows() const
{
    return m_record ? int(std::min<qsizetype>(m_record->bulletinArr.size(), kMaxRows)) : 0;
}

// With seven announcements row 5 reads as dots, with exactly six it shows the sixth headline. Rows
// outside the list give an empty string, which reloadRows() uses to blank the unused labels.
QString QVKInfoMinesVC::rowText(int row) const
{
    if (!m_record || row < 0 || row >= numberOfRows())
        return {};
    if (row == kMaxRows - 1 && m_record->bulletinArr.size() > kMaxRows)
        return QStringLiteral("......");
    const auto& b = m_record->bulletinArr[row];
    return QStringLiteral("%1 %2").arg(formateDate(QString::fromStdString(b->vo.date())),
                                       QString::fromStdString(b->vo.headline()));
}

// Returns null for -1, so the "no row" value of the hover state can be passed in directly.
QVLabel* QVKInfoMinesVC::rowLabel(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row] : nullptr; }

// Relies on m_record being set already. The view shrinks to the rows in use, for example 3 * 20 +
// 6 = 66 points, and the controller takes the window size from it. Selection and hover are cleared
// because they referred to the previous bar's rows.
void QVKInfoMinesVC::reloadRows()
{
    const int n = numberOfRows();
    m_bulletinBg->resize(m_bulletinBg->width(), n * kRowHeight + 6);
    m_selectRow = -1;
    m_hoverRow = -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        QVLabel* l = m_rows[r];
        l->setVisible(r < n);
        l->setText(rowText(r));
        l->setTextColor(minesNamed(kMinesText));
    }
}

void QVKInfoMinesVC::setHoverRow(int row)
{
    const int old = m_hoverRow;
    // Stored before the loop, since the loop picks each label's colour by comparing with it. Only
    // the row left and the row entered are repainted; -1 on either side is skipped through the
    // null label.
    m_hoverRow = row;
    for (int r : {old, row})
        if (QVLabel* l = rowLabel(r))
            l->setTextColor(minesNamed(r == m_hoverRow ? kMinesHover : kMinesText));
}

// The selection is stored before the callback runs, so a handler that reads selectRow() sees the
// new row. The row of dots is clickable too and passes index 5, the sixth announcement.
void QVKInfoMinesVC::selectRowAt(int row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    m_selectRow = row;
    if (selectedBlock)
        selectedBlock(m_record, m_type, row);
}

bool QVKInfoMinesVC::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pointer value is compared. An object that is not one of the rows gives -1 and goes
    // straight to the base class.
    const int row = int(m_rows.indexOf(static_cast<QVLabel*>(watched)));
    if (row >= 0) {
        switch (event->type()) {
        case QEvent::Enter: setHoverRow(row); break;
        case QEvent::Leave:
            // If the next row's Enter has already been handled, this Leave belongs to a row that
            // is no longer current and must not clear the new highlight.
            if (m_hoverRow == row)
                setHoverRow(-1);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                selectRowAt(row);
                // Consumes the left press, so the label itself does not receive it. Other buttons
                // pass through.
                return true;
            }
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- composite list

QWidget* QVKInfoMinesVC::finreportView(const ChartFinreportVo& vo)
{
    auto* block = new QWidget(m_document);
    const int w = blockWidth();
    block->resize(w, 57);
    // Top down: the title with the date, earnings per share, revenue.
    QVLabel* title = _addLabel(QRect(0, 2, w, 17), block);
    title->setText(QStringLiteral("%1: %2").arg(QVLocalizedString("财报"), formateDate(QString::fromStdString(vo.vo.date()))));
    title->setTextColor(minesNamed(kMinesDate));
    QVLabel* eps = _addLabel(QRect(0, 21, w, 17), block);
    eps->setText(QStringLiteral("%1 %2 %3").arg(QVLocalizedString("每股收益"), vo.currency, QString::fromStdString(vo.vo.eps())));
    QVLabel* revenue = _addLabel(QRect(0, 40, w, 17), block);
    const QString total = QString::fromStdString(vo.vo.totalrevenue());
    // The zero test is done in float, so a value too small for that type, such as 1e-50, also
    // shows as dashes.
    revenue->setText(sameOrDashes(QVLocalizedString("营收"), float(qv::textDoubleValue(total)) == 0.0f, vo.currency,
                                  KLineCommon::fourSignificantFigures(qv::textDoubleValue(total))));
    // Text that comes within 10 points of the block's width is set one pixel smaller before the
    // ellipsis has to cut it: with a width of 290 this starts at 280.
    if (QFontMetrics(revenue->font()).horizontalAdvance(revenue->text()) + 10 >= w) {
        QFont f = revenue->font();
        qv::setFontPixels(f, 11);
        revenue->setFont(f);
    }
    return block;
}

// Same layout as finreportView(). Only the amount falls back to dashes; a count of zero is still
// formatted as a number.
QWidget* QVKInfoMinesVC::repurchaseView(const RepurchaseDataVo& vo)
{
    auto* block = new QWidget(m_document);
    const int w = blockWidth();
    block->resize(w, 57);
    QVLabel* title = _addLabel(QRect(0, 2, w, 17), block);
    title->setText(QStringLiteral("%1: %2").arg(QVLocalizedString("回购_infoMine"), formateDate(vo.date)));
    title->setTextColor(minesNamed(kMinesDate));
    QVLabel* count = _addLabel(QRect(0, 21, w, 17), block);
    count->setText(QStringLiteral("%1 %2").arg(QVLocalizedString("回购数量_infoMine"),
                                               KLineCommon::fourSignificantFigures(qv::textLongLongValue(vo.repoNum))));
    QVLabel* amount = _addLabel(QRect(0, 40, w, 17), block);
    amount->setText(sameOrDashes(QVLocalizedString("回购金额_infoMine"), float(qv::textDoubleValue(vo.repoAmt)) == 0.0f,
                                 vo.currency, KLineCommon::fourSignificantFigures(float(qv::textDoubleValue(vo.repoAmt)))));
    if (QFontMetrics(amount->font()).horizontalAdvance(amount->text()) + 10 >= w) {
        QFont f = amount->font();
        qv::setFontPixels(f, 11);
        amount->setFont(f);
    }
    return block;
}

// Serves splits and reverse splits as well as dividends; `tips` supplies the word in the title.
// Unlike the other blocks its height depends on the text, so callers must read it from the
// finished block.
QWidget* QVKInfoMinesVC::dividendView(const ChartDividendVo& vo, const QString& tips)
{
    auto* block = new QWidget(m_document);
    const int w = blockWidth();
    block->resize(w, 36);
    QVLabel* title = _addLabel(QRect(0, 0, w, 17), block);
    title->setText(QStringLiteral("%1: %2").arg(tips, formateDate(QString::fromStdString(vo.vo.date()))));
    title->setTextColor(minesNamed(kMinesDate));
    QVLabel* message = _addLabel(QRect(0, 19, w, 17), block);
    // With the breaks turned into spaces the message is one run of text, whose total width can be
    // measured for the line count below.
    message->setText(QString::fromStdString(vo.vo.message()).replace(QStringLiteral("<br>"), QStringLiteral(" ")));
    message->setLineBreakMode(Qt::ElideNone);
    message->setWordWrap(true);
    // Breaking at any character fills the lines evenly, so dividing the text width by the label
    // width gives a usable line count.
    message->setWrapAnywhere(true);
    const int textWidth = QFontMetrics(message->font()).horizontalAdvance(message->text());
    // Lines are counted as 16 points each: text 600 wide in a label of 290 needs ceil(2.07) = 3
    // lines, so 48 points.
    if (textWidth > w - 2)
        message->resize(w, int(std::ceil(double(textWidth) / double(w))) * 16);
    // QRect::bottom() is top + height - 1, hence the + 1: a message at 19 that is 48 high gives a
    // block of 67.
    block->resize(w, message->geometry().bottom() + 1);
    return block;
}

void QVKInfoMinesVC::addFinreportOrDividendMsg(bool finreport, bool dividend, bool split, bool repurchase)
{
    // Block pointers obtained from blocks() before this call are dead from here on.
    qDeleteAll(m_blocks);
    m_blocks.clear();
    for (QObject* o : m_document->children())
        if (o->isWidgetType())
            delete o;
    // Without a record the list stays empty and the sizes keep their previous values.
    if (!m_record)
        return;
    // A kind that is switched off becomes an empty list, so the placing code below needs no
    // further checks. The splits sit behind a pointer that may be null, hence the extra test.
    const auto fin = finreport ? m_record->finReportArr : QList<std::shared_ptr<ChartFinreportVo>>();
    const auto div = dividend ? m_record->dividendtArr : QList<std::shared_ptr<ChartDividendVo>>();
    const auto spl = split && m_record->splittArr ? *m_record->splittArr : QList<std::shared_ptr<ChartDividendVo>>();
    const auto rep = repurchase ? m_record->repurchaseArr : QList<std::shared_ptr<RepurchaseDataVo>>();
    // From the top: splits, dividends, financial reports, buybacks, each kind in its order;
    // blocks of one kind 2 points apart, 6 more between reports and dividends when both show.
    int y = 6;
    bool first = true;
    // Moves a block to the running position and advances it by the block's height. Two dividends
    // of 36 points lie at 6 and 44 and leave y at 80. A change of kind adds no gap here.
    const auto place = [&](QWidget* block, bool sameKind) {
        if (!first && sameKind)
            y += 2;
        block->move(6, y);
        y += block->height();
        // Needed because a child added to a parent that is already visible stays hidden until it
        // is shown.
        block->show();
        m_blocks << block;
        first = false;
    };
    for (qsizetype i = 0; i < spl.size(); ++i)
        place(dividendView(*spl[i], QVLocalizedString(spl[i]->type == u"1" ? "拆股" : "合股")), i > 0);
    for (qsizetype i = 0; i < div.size(); ++i)
        place(dividendView(*div[i], QVLocalizedString("分红")), i > 0);
    // Continuing from y = 80, a report then starts at 86 and ends at 143.
    if (!fin.isEmpty() && !div.isEmpty())
        y += 6;
    for (qsizetype i = 0; i < fin.size(); ++i)
        place(finreportView(*fin[i]), i > 0);
    for (qsizetype i = 0; i < rep.size(); ++i)
        place(repurchaseView(*rep[i]), i > 0);
    // The closing 6 points mirror the top margin. A list of 149 gives a widget of 149, while one
    // of 500 gives a widget of 400 over a document of 500, which scrolls.
    const int listHeight = y + 6;
    m_document->resize(m_document->width(), listHeight);
    resize(width(), std::min(listHeight, kMaxHeight));
    m_scroll->setVerticalScrollBarPolicy(listHeight > kMaxHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setGeometry(rect());
    // No member holds the background, so it is found by the object name set in the constructor;
    // renaming it there would leave the background at its old size.
    if (QWidget* bg = findChild<QWidget*>(QStringLiteral("infoMinesBg"), Qt::FindDirectChildrenOnly))
        bg->setGeometry(rect());
    // The scroll area is reused for each bar and would otherwise open at the position left by the
    // previous one.
    m_scroll->verticalScrollBar()->setValue(0);
}

// ---------------------------------------------------------------- controller

QVKLineInfoMines::QVKLineInfoMines(QWidget* host, QObject* parent) : QObject(parent ? parent : host), m_host(host) {}

// Both windows are held by QPointer, so one that has already been destroyed elsewhere reads as
// null here and is not deleted twice.
QVKLineInfoMines::~QVKLineInfoMines()
{
    if (m_popWin) {
        if (m_popWin->isVisible())
            m_popWin->popDownWindow();
        delete m_popWin.data();
    }
    delete m_detailWc.data();
}

// The clock is stored first so that a delayer created by the calls below starts with it. Delayers
// that already exist are switched over as well.
void QVKLineInfoMines::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    openDelayer()->setClock(m_clock);
    closeDelayer()->setClock(m_clock);
}

// The delayer is a child of this object, which is why a plain pointer is enough.
DelayTimeModel* QVKLineInfoMines::openDelayer()
{
    if (!m_openDelayer) {
        m_openDelayer = new DelayTimeModel(this);
        if (m_clock)
            m_openDelayer->setClock(m_clock);
    }
    return m_openDelayer;
}

DelayTimeModel* QVKLineInfoMines::closeDelayer()
{
    if (!m_closeDelayer) {
        m_closeDelayer = new DelayTimeModel(this);
        if (m_clock)
            m_closeDelayer->setClock(m_clock);
    }
    return m_closeDelayer;
}

// Builds the window again if the earlier one was destroyed, since the QPointer is then null.
QVPopWindow* QVKLineInfoMines::infoMinesPopWin()
{
    if (!m_popWin) {
        m_popWin = new QVPopWindow(QRect(0, 0, QVKInfoMinesVC::kWidth, 122), m_host ? m_host->window() : nullptr);
        m_popWin->setObjectName(QStringLiteral("infoMinesPopWin"));
        m_popWin->setCloseWhenResignKey(false);
        // One content holder; the list or the blocks are shown in it.
        auto* holder = new QWidget;
        m_popWin->setContentView(holder);
    }
    return m_popWin;
}

QVKInfoMinesVC* QVKLineInfoMines::infoMinesVc()
{
    if (!m_vc) {
        QWidget* holder = infoMinesPopWin()->contentView();
        m_vc = new QVKInfoMinesVC(holder);
        // Makes the list a sibling of the block view, so that showInfoMinesPopWindow() can show
        // either one alone.
        m_vc->bulletinBgView()->setParent(holder);
        // The callback is stored in the content widget, not in this controller, so it checks that
        // the controller still exists.
        QPointer<QVKLineInfoMines> self(this);
        m_vc->selectedBlock = [self](const std::shared_ptr<KLineChartRecordEntity>& record, qint64 kind, int row) {
            if (self)
                self->showInfoMinesDetailWin(record, kind, row);
        };
    }
    return m_vc;
}

QVKInfoMinesDetailWC* QVKLineInfoMines::infoMinesDetailWc()
{
    if (!m_detailWc)
        m_detailWc = new QVKInfoMinesDetailWC(m_host ? m_host->window() : nullptr);
    return m_detailWc;
}

bool QVKLineInfoMines::isOpen() const { return m_popWin && m_popWin->isVisible(); }

void QVKLineInfoMines::showInfoMinesPopWindow(std::shared_ptr<KLineChartRecordEntity> record, qint64 kind,
                                              const QPoint& point, const qv::KLineInfoMineSwitches& switches)
{
    // Applies the same switches as addFinreportOrDividendMsg(), so a window is not opened for a
    // bar whose event kinds are all switched off. A null record or an empty list is treated as a
    // request to close.
    bool any = false;
    if (record) {
        if (kind == 1)
            any = !record->bulletinArr.isEmpty();
        else
            any = (switches.finreport && !record->finReportArr.isEmpty()) ||
                  (switches.dividend && !record->dividendtArr.isEmpty()) ||
                  (switches.split && record->splittArr && !record->splittArr->isEmpty()) ||
                  (switches.repurchase && !record->repurchaseArr.isEmpty());
    }
    if (!any) {
        closeInfoMinesPopWindow();
        return;
    }
    QVKInfoMinesVC* vc = infoMinesVc();
    vc->infoMinesTips(record, kind, switches);
    QWidget* content = kind == 1 ? vc->bulletinBgView() : static_cast<QWidget*>(vc);
    QWidget* other = kind == 1 ? static_cast<QWidget*>(vc) : vc->bulletinBgView();
    other->hide();
    content->move(0, 0);
    content->show();
    QVPopWindow* win = infoMinesPopWin();
    // Read only after infoMinesTips(), which resizes the content to fit the bar.
    const QSize size = content->size();
    win->resize(size);
    // Announcements hang below the icon row (2 points over it), the other kinds stand above it.
    const int x = point.x() - size.width() / 2;
    // For blocks of 296 by 149 at anchor (500, 300) the top left is (352, 151), which puts the
    // lower edge at 300. An announcement list there starts at y = 298.
    const int y = kind == 1 ? point.y() - 2 : point.y() - size.height();
    win->setFrameTopLeftPoint(QPoint(x, y));
    delayPopUpTipsWindow();
}

void QVKLineInfoMines::delayPopUpTipsWindow()
{
    // Drops a waiting close, so moving from one icon to the next keeps an open window up. Its
    // content and frame were already changed by the caller; only popUpWindow() waits.
    closeDelayer()->cancelDelayAction();
    openDelayer()->cancelDelayAction();
    QPointer<QVKLineInfoMines> self(this);
    openDelayer()->setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->infoMinesPopWin()->popUpWindow();
    });
    openDelayer()->beginDelayAction(kDelay);
}

void QVKLineInfoMines::closeInfoMinesPopWindow()
{
    // Comes before the open check because the window may still be waiting to appear: a pointer
    // that leaves early must cancel that.
    openDelayer()->cancelDelayAction();
    if (!isOpen())
        return;
    DelayTimeModel* d = closeDelayer();
    const QDateTime now = d->now();
    // Measured from the date held by the close delayer: 1000 ms ago closes now, 200 ms ago takes
    // the delayed path below.
    if (d->date().msecsTo(now) >= qint64(kDelay * 1000)) {
        d->cancelDelayAction();
        infoMinesPopWin()->popDownWindow();
        infoMinesPopWin()->hide();
        // Stamps this close, so that another one within the next 600 ms is delayed.
        d->setDate(now);
        return;
    }
    QPointer<QVKLineInfoMines> self(this);
    d->setBackBlock([self](const std::shared_ptr<void>&) {
        // Uses the member and not infoMinesPopWin(), which would create a new window merely to
        // close it.
        if (self && self->m_popWin) {
            self->m_popWin->popDownWindow();
            self->m_popWin->hide();
        }
    });
    d->beginDelayAction(kDelay);
}

// The detail window is reused, so show() also brings back one that was closed before, and raise()
// lifts it above its siblings.
void QVKLineInfoMines::showInfoMinesDetailWin(const std::shared_ptr<KLineChartRecordEntity>& record, qint64 kind,
                                              int index)
{
    QVKInfoMinesDetailWC* wc = infoMinesDetailWc();
    wc->show();
    wc->raise();
    wc->infoMinesDetai(record, kind, index);
}
