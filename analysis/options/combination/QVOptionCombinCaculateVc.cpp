/*
 * Builds the table's views and keeps them in step with the model, which holds the state. Cells,
 * header and buttons report user actions to the model through blocks, and the model calls back
 * through the hooks set in the constructor to reload rows, show the tip, or fill and clear the
 * result figures. No view exists until setup() runs, so those hooks test a pointer or m_isSetUp
 * first. Rows are pooled: reloadTable() adds or drops them at the end and refills the rest. The
 * position in the model's column list ties header, widths and cells together.
 */
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"

#include "analysis/options/combination/QVCombinAnaDirecHeaderCell.h"
#include "analysis/options/combination/QVOptionCombinCodeCellView.h"
#include "analysis/options/combination/QVOptionCombinDirectionCellView.h"
#include "analysis/options/combination/QVOptionCombinHeaderView.h"
#include "analysis/options/combination/QVOptionCombinTitleCellView.h"
#include "analysis/options/combination/QVOptionsCombinCountCellView.h"
#include "analysis/options/combination/QVOptionsCombinDeleteCellView.h"
#include "analysis/options/combination/QVOptionsCombinPriceCellView.h"
#include "analysis/options/profit/QVOptionProfitParamsVc.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScrollView.h"
#include "analysis/options/combination/QVWholeColumnsInView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <limits>

namespace {

using Columns = QList<QVOptionCombinCaculateModel::Column>;
const Columns& columns() { return QVOptionCombinCaculateModel::columns(); }

Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 0: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignRight | Qt::AlignVCenter;
    }
}

int columnIndex(const QString& identifier)
{
    for (int i = 0; i < columns().size(); ++i)
        if (columns()[i].identifier == identifier)
            return i;
    return -1;
}

qv::ThemeColor named(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// A 1-point border in the frame colour around a view.
void drawBorder(QVBaseView* view)
{
    // The colour is looked up inside the block, at paint time, so a skin change needs no new
    // block. Qt draws an outline one pixel beyond the rectangle's width and height, hence the -1:
    // a view 100 wide gets its right edge at x = 99, still inside.
    view->setDrawBlock([view](QPainter& p) {
        p.setPen(qv::skinColor(QStringLiteral("kTheme_f_main")));
        p.drawRect(view->rect().adjusted(0, 0, -1, -1));
    });
}

} // namespace

QVOptionCombinCaculateVc::QVOptionCombinCaculateVc(QWidget* parent) : QWidget(parent)
{
    // These hooks can run before setup() has built the views, which is why each copes with a
    // missing view; reloadTable() does so through m_isSetUp.
    QVOptionCombinCaculateModel::View view;
    view.reloadTable = [this] { reloadTable(); };
    view.showTips = [this](bool shown) {
        if (m_tipsLabel)
            m_tipsLabel->setVisible(shown);
    };
    view.configResults = [this](const QVOptionsModelPtr& stock, const QList<QVOptsProfitStockModelPtr>& options,
                                const QVOptionsProfitParam& param, bool isExpiry) {
        if (m_paramsVc)
            m_paramsVc->configWithProfitStock(stock, options, param, isExpiry);
    };
    view.cleanResults = [this] {
        if (m_paramsVc)
            m_paramsVc->cleanData();
    };
    m_model.setView(std::move(view));
}

QVOptionCombinCaculateVc::~QVOptionCombinCaculateVc() = default;

void QVOptionCombinCaculateVc::setExpandBtnClickBlock(std::function<void(bool)> block)
{
    m_model.setExpandBtnClickBlock(std::move(block));
}

void QVOptionCombinCaculateVc::setCaculateProfitBlock(QVOptionCombinCaculateModel::ProfitBlock block)
{
    m_model.setCaculateProfitBlock(std::move(block));
}

void QVOptionCombinCaculateVc::setOptionstateChangeBlock(std::function<void()> block)
{
    m_model.setOptionstateChangeBlock(std::move(block));
}

void QVOptionCombinCaculateVc::setup()
{
    if (m_isSetUp)
        return;
    // Raised first because reloadTable(), reached from applyTheme() as well, returns early without
    // it. The views come next, as applyTheme() uses their pointers untested. No geometry is set
    // here: layoutViews() places the views at the next resize event.
    m_isSetUp = true;
    setupUI();
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();
    updateExpandBtnInfoWithStatus(m_model.setupExpandState());
    reloadTable();
}

void QVOptionCombinCaculateVc::setupUI()
{
    m_topView = new QVBaseView(this);
    drawBorder(m_topView);
    m_titleLabel = new QVLabel(QVLocalizedString("期权组合"), m_topView);
    // The number replaces %d after translation, so a translated text has to keep that placeholder.
    m_tipsLabel = new QVLabel(QVLocalizedString("最多选择%d个合约").replace(QStringLiteral("%d"), QString::number(QVOptionCombinCaculateModel::kMaxLegs)),
                              m_topView);
    m_tipsLabel->hide();
    m_clearBtn = new QPushButton(QVLocalizedString("清空"), m_topView);
    m_clearBtn->setFlat(true);
    m_clearBtn->setCursor(Qt::PointingHandCursor);
    m_clearBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_clearBtn, &QPushButton::clicked, this, [this] { clearBtnClick(); });
    m_expandBgView = new QWidget(m_topView);
    m_expendBtn = new QVTipsButton(QRect(), QStringLiteral("QVStock_bottomShrink"), QVLocalizedString("收起期权组合"),
                                   QSizeF(80, 18), m_expandBgView);
    m_expendBtn->setNeedHover(true);
    m_expendBtn->setClickBlock([this](QVTipsButton*) { expendBtnClick(); });

    m_midView = new QVBaseView(this);
    drawBorder(m_midView);
    m_paramsVc = QVOptionProfitParamsVc::profitParamsVcWithSource(QVOptionProfitParamsVc::kTableSource, m_midView);

    m_bottomView = new QVBaseView(this);
    m_scrollView = new QVScrollView(m_bottomView);
    // The table is a plain view, not an item view: header and cells are its children, placed by
    // hand in its coordinates, and its size has to be set by hand as rows come and go.
    auto* content = new QVBaseView;
    content->setBackgroundColor(named("kTheme_kmain_bg"));
    m_tableView = content;
    m_scrollView->setDocumentView(m_tableView);
    setupTableView();
    // The fixed columns are wider than a small screen leaves the page: a column at the edge of
    // the sideways scroll shows once it is wholly in view, never a sliver of its figures.
    m_wholeColumns = new QVWholeColumnsInView(m_scrollView, m_tableView,
                                              [this](int left, int right) { m_headerView->setShownRange(left, right); });
}

// Builds one header cell per model column and adds up the widths. The sum becomes the width of
// header and table alike: columns of 100, 60 and 40 give 200, and fillRow() finds the cells' edges
// from the same widths.
void QVOptionCombinCaculateVc::setupTableView()
{
    m_headerView = new QVOptionCombinHeaderView(m_tableView);
    std::vector<QVCustomHeaderCell> cells;
    QList<int> widths;
    int total = 0;
    const int directionColumn = columnIndex(QStringLiteral("direction"));
    auto style = [](QVCustomHeaderCell& cell) {
        cell.setTextColor(named("kTheme_t_secondary"));
        cell.setBackgroundColor(named("kTheme_kmain_bg"));
        cell.setDrawBorder(false);
    };
    for (const auto& c : columns()) {
        const QString title = c.title.isEmpty() ? QString() : QVLocalizedString(c.title);
        QVCustomHeaderCell cell(title, alignmentOf(c.alignment), true);
        style(cell);
        cells.push_back(cell);
        widths << c.width;
        total += c.width;
    }
    // The direction column gets a plain cell in the loop too, which keeps cells and widths equally
    // long; the special cell with its switch image is passed beside them with its column number.
    const auto& d = columns()[directionColumn];
    QVCombinAnaDirecHeaderCell direction(QVLocalizedString(d.title), alignmentOf(d.alignment), true);
    style(direction);
    m_headerView->setCells(std::move(cells), widths, directionColumn, direction);
    m_headerView->setGeometry(0, 0, total, QVOptionCombinHeaderView::kHeight);
    m_headerView->setClickBlock([this](int column, const QPoint& point) { headerClicked(column, point); });
    m_tableView->resize(total, QVOptionCombinHeaderView::kHeight);
}

// Needs the views made by setupUI(). Row cells are not coloured here: fillRow() sets their
// colours, so the reload at the end carries a new skin to them.
void QVOptionCombinCaculateVc::applyTheme()
{
    update();
    m_topView->setBackgroundColor(named("kTheme_kmain_bg2"));
    m_midView->setBackgroundColor(named("kTheme_grid_item_ex"));
    m_bottomView->setBackgroundColor(named("kTheme_kmain_bg"));
    m_titleLabel->setTextColor(named("kTheme_t_main"));
    m_tipsLabel->setTextColor(named("kTheme_t_err"));
    m_clearBtn->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                                  .arg(qv::skinColor(QStringLiteral("kTheme_t_link")).name()));
    if (m_isSetUp)
        reloadTable();
}

// ---- Fold button

void QVOptionCombinCaculateVc::expendBtnClick()
{
    updateExpandBtnInfoWithStatus(m_model.toggleExpand());
}

void QVOptionCombinCaculateVc::updateExpandBtnInfoWithStatus(bool expanded)
{
    const QString tip = QVLocalizedString(expanded ? "收起期权组合" : "展开期权组合");
    m_expendBtn->setImageName(expanded ? QStringLiteral("QVStock_bottomShrink") : QStringLiteral("QVStock_bottomExpand"));
    m_expendBtn->setText(tip);
    // The unlimited width keeps the text on one line, so the measured width is its full length. A
    // text of 69 points gives a tip 74 wide and 20 high.
    const double w = CommonTools::getSizeWithStringSizeFontLineSpacing(
                         tip, QSizeF(std::numeric_limits<double>::max(), 20), kTipFontSize, 1)
                         .width();
    m_expendBtn->setTipViewSize(QSizeF(w + 5, 20));
}

void QVOptionCombinCaculateVc::headerClicked(int column, const QPoint& point)
{
    // The range test has to come first, because the next one indexes the column list. A column the
    // header does not show, such as one cut by the sideways scroll, ignores clicks.
    if (column < 0 || column >= columns().size() || columns()[column].identifier != u"direction" ||
        !m_headerView->isColumnShown(column))
        return;
    QVCombinAnaDirecHeaderCell* cell = m_headerView->directionCell(column);
    if (cell && cell->switchImgFrame().contains(point))
        m_model.switchOptionsDirection();
}

// ---- Rows

QVOptionCombinCaculateVc::RowCells QVOptionCombinCaculateVc::makeRow(int row)
{
    // Makes one cell per column, in column order, because fillRow() pairs cells[i] with
    // columns()[i]. The blocks pass on the row number the cell reports instead of capturing this
    // one, so setRowIdx() in fillRow() decides which row an action reaches.
    RowCells out;
    for (const auto& c : columns()) {
        QWidget* cell = nullptr;
        const QString& id = c.identifier;
        if (id == u"securityCode") {
            auto* code = new QVOptionCombinCodeCellView(m_tableView);
            code->setSelectBtnClickBlock([this](qint64 r) { m_model.toggleSelection(r); });
            cell = code;
        } else if (id == u"direction" && row == 0) {
            // Row 0 alone gets this cell, so its block needs no row number. For a leg the same
            // column falls through to the title cell and shows the direction as text. Rows are
            // added and dropped at the end, so a cell made for row 0 stays there.
            auto* direction = new QVOptionCombinDirectionCellView(m_tableView);
            direction->setTradeDireChangeBlock([this](bool isBuy) { m_model.tradeDireChange(isBuy); });
            cell = direction;
        } else if (id == u"count") {
            auto* count = new QVOptionsCombinCountCellView(m_tableView);
            count->setInputCountChangedBlock([this](const QString& text, qint64 r) { m_model.countChanged(text, r); });
            count->setTextFieldFocusChangedBlock([this](bool focused) { m_model.focusChanged(focused); });
            cell = count;
        } else if (id == u"lastPrice") {
            auto* price = new QVOptionsCombinPriceCellView(m_tableView);
            price->setInputPriceChangedBlock([this](QVOptionsCombinPriceCellView*) { m_model.priceChanged(); });
            price->setTextFieldFocusChangedBlock([this](bool focused) { m_model.focusChanged(focused); });
            cell = price;
        } else if (id == u"delete") {
            auto* del = new QVOptionsCombinDeleteCellView(m_tableView);
            del->setDeleteBtnClickBlock([this](qint64 r) { m_model.deleteRow(r); });
            cell = del;
        } else {
            auto* title = new QVOptionCombinTitleCellView(m_tableView);
            title->titleLabel()->setAlignment(alignmentOf(c.alignment));
            cell = title;
        }
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        cell->show();
        out.cells << cell;
    }
    return out;
}

void QVOptionCombinCaculateVc::fillRow(int row, RowCells& cells)
{
    // The row model or its optionsModel may be null. Tick, direction and quantity then fall back
    // to unticked, sell and empty.
    const QVOptsProfitStockModelPtr model = m_model.rowModel(row);
    const QVOptionsModelPtr leg = model ? model->optionsModel : nullptr;
    for (int i = 0; i < columns().size(); ++i) {
        const QString& id = columns()[i].identifier;
        QWidget* w = cells.cells[i];
        // The left edge is the sum of the widths before this column. With widths 100, 60 and 40
        // the third cell starts at 160, and in row 2 it sits 64 points below the header.
        int x = 0;
        for (int j = 0; j < i; ++j)
            x += columns()[j].width;
        w->setGeometry(x, QVOptionCombinHeaderView::kHeight + row * kRowHeight, columns()[i].width, kRowHeight);
        // The cell's class, fixed in makeRow(), selects the filling, so a new kind of cell needs a
        // branch in both methods. Cells that report a row get its number before their content.
        if (auto* code = qobject_cast<QVOptionCombinCodeCellView*>(w)) {
            code->setRowIdx(row);
            code->codeBtn()->setText(m_model.cellText(row, id));
            code->codeBtn()->setChecked(model && model->hasSelected);
            code->codeBtn()->setStyleSheet(
                QStringLiteral("QCheckBox { color: %1; }").arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
        } else if (auto* direction = qobject_cast<QVOptionCombinDirectionCellView*>(w)) {
            direction->selectTabWithType(leg && leg->isBuy);
        } else if (auto* count = qobject_cast<QVOptionsCombinCountCellView*>(w)) {
            count->setRowIdx(row);
            count->setCountStr(leg ? QString::number(leg->holdCount) : QString());
        } else if (auto* price = qobject_cast<QVOptionsCombinPriceCellView*>(w)) {
            price->setRowIdx(row);
            price->setModel(model);
            price->setNeedDrop(row >= 1);
        } else if (auto* del = qobject_cast<QVOptionsCombinDeleteCellView*>(w)) {
            del->setRowIdx(row);
            // Row 0 is the underlying and offers no deletion; its button is hidden but the cell
            // stays to keep the column's place.
            del->closeBtn()->setHidden(row == 0);
        } else if (auto* title = qobject_cast<QVOptionCombinTitleCellView*>(w)) {
            const QString text = m_model.cellText(row, id);
            // The type and direction texts are lookup keys.
            title->titleLabel()->setText(id == u"buyType" || id == u"direction" ? QVLocalizedString(text) : text);
            if (id == u"direction")
                title->titleLabel()->setTextColor(qv::ThemeColor(directionTextColor(leg && leg->isBuy)));
            else
                title->titleLabel()->setTextColor(named("kTheme_t_main"));
        }
    }
}

QColor QVOptionCombinCaculateVc::directionTextColor(bool isBuy)
{
    // The skin's buy or sell text, held at 4.5:1 on the table (its pale tints read 1.1:1 there).
    return qv::readableShade(qv::skinColor(isBuy ? QStringLiteral("kTheme_t_buy") : QStringLiteral("kTheme_t_sell")),
                             qv::skinColor(QStringLiteral("kTheme_kmain_bg")), 4.5);
}

// Brings the widgets to the model's row count, then refills each row. With 3 rows shown and a
// count of 5 it makes rows 3 and 4 and fills 0 to 4; with a count of 1 it drops row 2, then row 1,
// and refills row 0.
void QVOptionCombinCaculateVc::reloadTable()
{
    if (!m_isSetUp)
        return;
    const int count = m_model.stockCacModel() ? int(m_model.rowCount()) : 0;
    // Rows are kept and refilled, so a field being edited is not rebuilt; rows past the count go
    // later (one of their buttons may be reporting right now).
    while (int(m_rows.size()) > count) {
        // deleteLater() waits for the event loop, so the cells are hidden to vanish from the table
        // at once.
        for (QWidget* w : m_rows.back().cells) {
            w->hide();
            w->deleteLater();
        }
        m_rows.pop_back();
    }
    while (int(m_rows.size()) < count)
        m_rows.push_back(makeRow(int(m_rows.size())));
    for (int r = 0; r < count; ++r)
        fillRow(r, m_rows[size_t(r)]);
    m_tableView->resize(m_headerView->width(), QVOptionCombinHeaderView::kHeight + count * kRowHeight);
    m_wholeColumns->refresh();
}

QWidget* QVOptionCombinCaculateVc::cellAt(int row, const QString& identifier) const
{
    const int column = columnIndex(identifier);
    if (row < 0 || row >= int(m_rows.size()) || column < 0)
        return nullptr;
    return m_rows[size_t(row)].cells.value(column);
}

// ---- Layout

void QVOptionCombinCaculateVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVOptionCombinCaculateVc::layoutViews()
{
    if (!m_isSetUp)
        return;
    const int w = width();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    // The title in 80 points, or in its own width where its language writes it longer; the tip
    // follows it.
    const int titleW = std::max(80, QFontMetrics(m_titleLabel->font()).horizontalAdvance(m_titleLabel->text()) + 4);
    m_titleLabel->setGeometry(10, 0, titleW, kTopHeight);
    m_tipsLabel->setGeometry(15 + titleW, 0, 200, kTopHeight);
    // The fold button takes the last 30 points, centred in the 26-point bar at y = 3. The clear
    // button spans w - 80 to w - 36, which leaves 6 points between them.
    m_expandBgView->setGeometry(w - 30, (kTopHeight - 20) / 2, 20, 20);
    m_expendBtn->setGeometry(0, 0, 20, 20);
    m_clearBtn->setGeometry(w - 80, 0, 44, kTopHeight);
    // The figures shrink before any height goes negative: at a page height of 500 they get 60 and
    // the table 414, at 70 they get 44 and the table 0, and at 26 or less both get 0.
    const int midH = std::min(kMidHeight, std::max(0, height() - kTopHeight));
    m_midView->setGeometry(0, kTopHeight, w, midH);
    // One point is left free on each side so that the border drawn by m_midView stays visible.
    m_paramsVc->setGeometry(1, 1, std::max(0, w - 2), std::max(0, midH - 2));
    const int bottomTop = kTopHeight + midH;
    m_bottomView->setGeometry(0, bottomTop, w, std::max(0, height() - bottomTop));
    m_scrollView->setGeometry(m_bottomView->rect());
}

void QVOptionCombinCaculateVc::paintEvent(QPaintEvent*)
{
    // The page's own background (no style sheet: it would restyle the fields inside).
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
