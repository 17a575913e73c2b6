/*
 * Lays out a grid of stock sub-panels inside a scroll area and acts as the delegate through which
 * they report clicks and securities. The constructor fills the title and kind lists before
 * buildGrid(), because the panels receive them when they are created. Refreshes, opened securities
 * and watchlist changes go down to the panels; selection and the current security come back
 * through drawRectBorder() and changeStockItem(). Selection has no field of its own: it lives in
 * the colour name of the border widget laid over a panel, which setBorder() writes and
 * selectedPanel() reads.
 */
#include "quote/modules/QVStockPanelsVC.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

#include <cmath>

namespace {

// The panels' own border: a 1-point frame drawn over the panel.
class PanelBorder : public QWidget {
public:
    explicit PanelBorder(QWidget* panel) : QWidget(panel)
    {
        // The border covers the whole panel, so without this it would take the clicks meant for
        // the header and the charts below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("PanelBorder"));
    }
    QString colorName;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(qv::skinColor(colorName), 1));
        // The half-point offset centres the 1-point pen on the outermost pixels: at a width of 613
        // the right edge runs at 612.5, still inside the widget.
        p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
};

PanelBorder* borderOf(QWidget* panel)
{
    // PanelBorder has no Q_OBJECT macro, so qobject_cast could not pick it out; dynamic_cast can.
    for (QObject* child : panel->children())
        if (auto* b = dynamic_cast<PanelBorder*>(child))
            return b;
    return nullptr;
}

} // namespace

QVStockItem QVStockPanelsVC::hangSengIndexItem()
{
    return QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"), QStringLiteral("10001"));
}

// For 1920 x 1040 the area is 1860 x 970, W is 1855 and H is 965. That rounds to 3 columns and 2
// rows, with panels of 613.3 x 477.5 and frames starting at x = 5, 623 and 1241 and y = 5 and 487.
QVStockPanelsVC::Grid QVStockPanelsVC::gridFor(const QSizeF& available)
{
    Grid g;
    g.area = QSizeF(available.width() - 60, available.height() - 70);
    const double W = g.area.width() - 5;
    const double H = g.area.height() - 5;
    g.columns = int(std::round(W / 660));
    g.rows = int(std::round(H / 440));
    // A width below 395 or a height below 295 rounds to no columns or rows. Returning here avoids
    // the division by zero and leaves frames empty, so no panel is made.
    if (g.columns <= 0 || g.rows <= 0) {
        g.columns = std::max(0, g.columns);
        g.rows = std::max(0, g.rows);
        return g;
    }
    g.panelWidth = W / g.columns - 5;
    g.panelHeight = H / g.rows - 5;
    for (int i = 0; i < g.columns * g.rows; ++i) {
        const int row = i / g.columns;
        const int column = i % g.columns;
        g.frames.append(QRect(int((g.panelWidth + 5) * column + 5), int((g.panelHeight + 5) * row + 5),
                              int(g.panelWidth), int(g.panelHeight)));
    }
    return g;
}

QVStockPanelsVC::QVStockPanelsVC(std::optional<QSize> available, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockPanelsVC"));
    const char* titles[] = {"分时", "五日", "日K", "周K", "月K", "季K", "年K", "1分",
                            "5分", "15分", "30分", "60分", "120分", "报价1", "报价2"};
    // A title and its kind share an index, and the panels rely on that pairing; kinds 13 and 14
    // are the quote panels.
    for (int i = 0; i < 15; ++i) {
        m_showTitArr << QVLocalizedString(titles[i]);
        m_showContrArr << i;
    }
    m_panelScrollView = new QScrollArea(this);
    m_panelScrollView->setFrameShape(QFrame::NoFrame);
    m_panelScrollView->setWidgetResizable(false);
    m_scroSubView = new QWidget;
    m_scroSubView->setObjectName(QStringLiteral("StockPanelsDocument"));
    m_scroSubView->setAutoFillBackground(true);
    m_panelScrollView->setWidget(m_scroSubView);
    auto colours = [this] {
        QPalette p = m_scroSubView->palette();
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        m_scroSubView->setPalette(p);
        m_panelScrollView->setPalette(p);
        update();
    };
    colours();
    qv::followTheme(this, colours);
    QSizeF size(0, 0);
    if (available) {
        size = *available;
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = screen->availableGeometry().size();
    }
    buildGrid(size);
}

QVStockPanelsVC::~QVStockPanelsVC()
{
    // The panels are child widgets and outlive this destructor body, so they must not call back
    // into a half-destroyed page.
    for (QVSubStockPanelVC* p : std::as_const(m_panelArray))
        p->setDelegate(nullptr);
}

void QVStockPanelsVC::buildGrid(const QSizeF& available)
{
    m_grid = gridFor(available);
    // The area is negative for a tiny or missing screen (0 x 0 gives -60 x -70), hence the clamp.
    m_scroSubView->resize(std::max(0, int(m_grid.area.width())), std::max(0, int(m_grid.area.height())));
    qDeleteAll(m_panelArray);
    m_panelArray.clear();
    for (const QRect& frame : std::as_const(m_grid.frames)) {
        auto* panel = new QVSubStockPanelVC(0, m_showTitArr, m_showContrArr, m_scroSubView);
        panel->setDelegate(this);
        panel->setGeometry(frame);
        auto* border = new PanelBorder(panel);
        border->setGeometry(panel->rect());
        border->colorName = QStringLiteral("kTheme_f_main");
        m_panelArray.append(panel);
    }
}

void QVStockPanelsVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVStockPanelsVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panelScrollView->setGeometry(rect()); // the grid itself stays as built
}

void QVStockPanelsVC::setBorder(QVSubStockPanelVC* panel, bool selected)
{
    if (PanelBorder* b = borderOf(panel)) {
        b->colorName = selected ? QStringLiteral("kTheme_f_high") : QStringLiteral("kTheme_f_main");
        b->setGeometry(panel->rect());
        b->raise();
        b->update();
    }
}

int QVStockPanelsVC::selectedPanel() const
{
    for (int i = 0; i < m_panelArray.size(); ++i)
        if (PanelBorder* b = borderOf(m_panelArray.at(i)); b && b->colorName == u"kTheme_f_high")
            return i;
    return -1;
}

void QVStockPanelsVC::refreshStockPanels()
{
    ++m_refreshCount;
    for (QVSubStockPanelVC* p : std::as_const(m_panelArray))
        p->refreshPanelData();
}

void QVStockPanelsVC::jumpStockPanelsRefreshData(const QVStockItem& stock)
{
    // The old selection is cleared first, because the loop below returns as soon as it has found a
    // free panel.
    for (QVSubStockPanelVC* p : std::as_const(m_panelArray))
        setBorder(p, false);
    for (QVSubStockPanelVC* p : std::as_const(m_panelArray)) {
        if (!p->stockItem()) {
            setBorder(p, true);
            p->stockPanelJumpRefreshUI(stock);
            m_stockItem = stock;
            return;
        }
    }
    // No panel is free, so the first one is reused; with an empty grid just m_stockItem changes.
    if (!m_panelArray.isEmpty()) {
        QVSubStockPanelVC* first = m_panelArray.first();
        setBorder(first, true);
        first->stockPanelJumpRefreshUI(stock);
        first->setTabMenuNomValue(std::nullopt, m_showTitArr, m_showContrArr, false);
    }
    m_stockItem = stock;
}

// Clearing and marking happen in one pass, which leaves a single selected border. With
// isFillStockItem, filled panels also get their name and search box restored, which discards text
// half typed in another panel.
void QVStockPanelsVC::drawRectBorder(QVSubStockPanelVC* panel, bool isFillStockItem)
{
    for (QVSubStockPanelVC* p : std::as_const(m_panelArray)) {
        setBorder(p, false);
        if (isFillStockItem && p->stockItem()) {
            p->stockName()->setText(p->stockItem()->name());
            p->configSearchVcWithStockItem(*p->stockItem());
        }
        if (p == panel) {
            setBorder(p, true);
            if (isFillStockItem)
                p->changeSelectViewUI();
        }
    }
}

void QVStockPanelsVC::changeStockItem(const std::optional<QVStockItem>& stock)
{
    // An empty panel reports no security; the index then stands in, so stockItem() holds a value
    // after such a report.
    m_stockItem = stock ? *stock : hangSengIndexItem();
}

void QVStockPanelsVC::didMouseDoubleClick(const std::optional<QVStockItem>& stock)
{
    if (didMouseDoubleClickBlock)
        didMouseDoubleClickBlock(stock);
}

void QVStockPanelsVC::upDataAddOptionalIcon()
{
    // The same security may be open in several panels, so the icon is refreshed across the grid.
    for (QVSubStockPanelVC* p : std::as_const(m_panelArray))
        p->reloadAddOptionalIcon();
}
