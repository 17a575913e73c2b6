/*
 * Draws and runs a row of tabs, with optional home and add cells and three tool buttons at the
 * right end. A tab is known by its position in m_names; -1 stands for the home cell, -2 for no
 * cell, and -3, in m_hover alone, for the add cell. No rectangle is stored: painting and hit tests
 * both derive them from the names and font, so they stay in step. User actions change the names or
 * selection, request a repaint and then report to m_delegate, which may be null. A floating tool
 * window is built on first use and follows the strip's hiding and showing.
 */
#include "quote/panels/QVTradeTabView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVSkinImage.h"

#include <QContextMenuEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHomeWidth = 56;
constexpr int kAddWidth = 30;
constexpr int kCloseSize = 12;
constexpr int kButtonWidth = 30;

// A tool button with a skin picture, or its short text when the skin has none.
void dressButton(QToolButton* b, const QString& image, const QString& fallback)
{
    // The common picture wins, and the skin is asked only when it is null. Both branches set icon
    // and text, so dressing a button again leaves nothing over from its previous look.
    QPixmap p = qv::commonImage(image);
    if (p.isNull())
        p = qv::skinImage(image);
    if (!p.isNull()) {
        b->setIcon(QIcon(p));
        b->setText(QString());
    } else {
        b->setIcon(QIcon());
        b->setText(fallback);
    }
}

} // namespace

QVTradeTabView::QVTradeTabView(const QStringList& titles, bool isNeedHover, const Colors& colors, const QFont& font,
                               int, bool canAddTab, bool showHomePage, QVTradeTabViewDelegate* delegate, QWidget* parent)
    : QWidget(parent), m_names(titles), m_colors(colors), m_font(font), m_isNeedHover(isNeedHover),
      m_canAddTab(canAddTab), m_showHomePage(showHomePage), m_delegate(delegate)
{
    setObjectName(QStringLiteral("QVTradeTabView"));
    setFixedHeight(kHeight);
    // Without tracking, move events arrive only while a button is held, and hovering would not be
    // noticed.
    setMouseTracking(true);
    auto make = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_toolBtn = make("toolBarBtn");
    m_saveBtn = make("savePageBtn");
    m_magnetBtn = make("magnetBtn");
    dressButton(m_toolBtn, QStringLiteral("QVCommon_toolBarIcon"), QVLocalizedString("工具"));
    dressButton(m_saveBtn, QStringLiteral("QVCommon_savePage"), QVLocalizedString("保存"));
    connect(m_toolBtn, &QToolButton::clicked, this, [this] { toolBarClickAction(); });
    connect(m_saveBtn, &QToolButton::clicked, this, [this] {
        // The delegate is called 200 ms after the click. With this as the timer's context, the
        // call is dropped if the strip is destroyed in the meantime.
        QPointer<QVTradeTabView> self(this);
        QTimer::singleShot(200, this, [self] {
            if (self && self->m_delegate)
                self->m_delegate->moduleClickAction();
        });
    });
    connect(m_magnetBtn, &QToolButton::clicked, this, [this] { sethasAdsorb(); });
    m_saveBtn->setToolTip(QVLocalizedString("保存为模板"));
    // Needs all three buttons to exist; it also gives the magnet button its picture, which is why
    // that one is not dressed above.
    updateToolTips();
    layoutButtons();
}

QVTradeTabView::~QVTradeTabView()
{
    // The tool window is a child of the top-level window, not of the strip, so destroying the
    // strip would otherwise leave it behind.
    if (m_toolWindow)
        delete m_toolWindow.data();
}

void QVTradeTabView::updateToolTips()
{
    m_toolBtn->setToolTip(toolWindowShown() ? QVLocalizedString("关闭工具箱") : QVLocalizedString("显示工具箱"));
    dressButton(m_magnetBtn, m_hasAdsorb ? QStringLiteral("QVTrade_magnetOpen") : QStringLiteral("QVTrade_magnet"),
                QVLocalizedString("磁吸"));
    m_magnetBtn->setCheckable(true);
    // A checkable button toggles itself on a click; setting it from m_hasAdsorb keeps the two
    // equal. setChecked does not emit clicked, so sethasAdsorb is not entered again.
    m_magnetBtn->setChecked(m_hasAdsorb);
    m_magnetBtn->setToolTip(m_hasAdsorb ? QVLocalizedString("关闭磁吸") : QVLocalizedString("开启磁吸"));
}

int QVTradeTabView::tabWidth(int index) const
{
    const QFontMetrics fm(m_font);
    // Text width plus 36 pixels for padding and the close cross, but at least 72: a 50 pixel name
    // gives 86, a 30 pixel one gives 72.
    return std::max(72, fm.horizontalAdvance(m_names.value(index)) + 24 + kCloseSize);
}

// Finds a cell by adding up the widths before it, so a renamed or removed tab shifts its followers
// with no further work. An index that matches no cell gives a null rectangle, which contains no
// point.
QRect QVTradeTabView::tabRect(int index) const
{
    int x = 0;
    if (m_showHomePage) {
        if (index == -1)
            return QRect(0, 0, kHomeWidth, kHeight);
        x = kHomeWidth;
    }
    for (int i = 0; i < m_names.size(); ++i) {
        const int w = tabWidth(i);
        if (i == index)
            return QRect(x, 0, w, kHeight);
        x += w;
    }
    return {};
}

QRect QVTradeTabView::closeRect(int index) const
{
    const QRect r = tabRect(index);
    if (r.isNull() || index < 0)
        return {};
    // QRect::right() is x + width - 1. With the home cell shown and a first tab 72 wide, the tab
    // spans 56 to 127 and the cross starts at 127 - 12 - 6 = 109.
    return QRect(r.right() - kCloseSize - 6, (kHeight - kCloseSize) / 2, kCloseSize, kCloseSize);
}

QRect QVTradeTabView::addRect() const
{
    if (!m_canAddTab)
        return {};
    int x = m_showHomePage ? kHomeWidth : 0;
    for (int i = 0; i < m_names.size(); ++i)
        x += tabWidth(i);
    return QRect(x, 0, kAddWidth, kHeight);
}

int QVTradeTabView::tabAt(const QPoint& p) const
{
    if (m_showHomePage && tabRect(-1).contains(p))
        return -1;
    for (int i = 0; i < m_names.size(); ++i)
        if (tabRect(i).contains(p))
            return i;
    return -2;
}

void QVTradeTabView::layoutButtons()
{
    // Placed from the right edge inwards: at a width of 400 the magnet is at 370, save at 340 and
    // tools at 310.
    int x = width() - kButtonWidth;
    for (QToolButton* b : {m_magnetBtn, m_saveBtn, m_toolBtn}) {
        b->setGeometry(x, 0, kButtonWidth, kHeight);
        x -= kButtonWidth;
    }
}

void QVTradeTabView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

// Tries the bare base name, then the base with 1, 2 and so on. The loop ends because the list of
// names is finite.
QString QVTradeTabView::newTabName() const
{
    const QString base = QVLocalizedString("自定义");
    if (!m_names.contains(base))
        return base;
    for (int n = 1;; ++n)
        if (!m_names.contains(base + QString::number(n)))
            return base + QString::number(n);
}

// Takes -1 for the home cell and does no range check. The delegate is told even when the index was
// already selected.
void QVTradeTabView::selectTabCard(int index)
{
    m_selected = index;
    update();
    if (m_delegate)
        m_delegate->tradeTabViewDidSelectIndex(this, index);
}

void QVTradeTabView::addTabCardAction(bool autoAdd)
{
    m_names.append(newTabName());
    const int index = int(m_names.size()) - 1;
    m_selected = index;
    update();
    if (m_delegate) {
        // The delegate learns that the tab exists before it is told that the tab is selected.
        m_delegate->addCardTabView(this, m_names, index, autoAdd);
        m_delegate->tradeTabViewDidSelectIndex(this, index);
    }
}

// Names are not compared with each other here, so a rename can produce duplicates; only newTabName
// avoids them.
void QVTradeTabView::modifyAppointTabText(int index, const QString& text)
{
    if (index < 0 || index >= m_names.size())
        return;
    m_names[index] = text;
    update();
    if (m_delegate)
        m_delegate->changeCardTabView(this, m_names, index);
}

void QVTradeTabView::removeTabCard(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    // The delegate can refuse by returning false. It is asked before anything changes, so it sees
    // the old names and the old selection.
    if (m_delegate && !m_delegate->removeTabView(this, m_names, m_selected, index))
        return;
    m_names.removeAt(index);
    // With tab 2 selected, removing tab 1 gives 1, still the same tab; removing tab 2 itself gives
    // 1, its left neighbour. Removing a selected tab 0 gives -1, the home index.
    if (m_selected >= index)
        m_selected -= 1;
    update();
    if (m_delegate)
        m_delegate->tradeTabViewDidSelectIndex(this, m_selected);
}

void QVTradeTabView::beginRename(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    // One editor is created on first use and shared by later renames; m_editing records which tab
    // it serves.
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        m_editor->setObjectName(QStringLiteral("QVTradeTabRename"));
        connect(m_editor, &QLineEdit::editingFinished, this, [this] { finishRename(); });
    }
    m_editing = index;
    m_editor->setGeometry(tabRect(index).adjusted(4, 4, -4, -4));
    m_editor->setText(m_names.at(index));
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
}

void QVTradeTabView::finishRename()
{
    if (!m_editor || m_editing < 0)
        return;
    const int index = m_editing;
    // Cleared before the editor is hidden, because hiding takes its focus and can emit
    // editingFinished again; the second call then returns at the top.
    m_editing = -1;
    const QString text = m_editor->text().trimmed();
    m_editor->hide();
    // Blank or unchanged text leaves the name alone and the delegate uninformed.
    if (!text.isEmpty() && index < m_names.size() && text != m_names.at(index))
        modifyAppointTabText(index, text);
}

// Builds the window and its toolbar on the first call and returns the same toolbar later.
QVToolBarVC* QVTradeTabView::toolBarVC()
{
    if (!m_toolBar) {
        m_toolWindow = new QWidget(window(), Qt::Tool);
        m_toolWindow->setObjectName(QStringLiteral("QVTradModOrdeWindow"));
        m_toolWindow->setWindowTitle(QVLocalizedString("工具栏"));
        m_toolWindow->setMinimumSize(360, 320);
        m_toolWindow->resize(360, 320);
        auto* layout = new QVBoxLayout(m_toolWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        m_toolBar = new QVToolBarVC(m_toolWindow);
        layout->addWidget(m_toolBar);
        m_toolBar->setDelegate(this);
        // The callback holds a guarded pointer, so it does nothing once the window is gone.
        QPointer<QWidget> w = m_toolWindow;
        m_toolBar->setReSetSizeBlock([w] {
            if (w)
                w->updateGeometry();
        });
    }
    return m_toolBar;
}

bool QVTradeTabView::toolWindowShown() const
{
    return m_toolWindow && m_toolWindow->isVisible();
}

void QVTradeTabView::toolBarClickAction()
{
    // Called for its side effect: the window must exist before it is used below.
    toolBarVC();
    if (toolWindowShown()) {
        m_toolWindow->hide();
    } else {
        if (QWidget* top = window()) {
            // Half of the initial 360 by 320 size, which centres the window at that size: a centre
            // of (800, 500) puts its corner at (620, 340).
            const QPoint at = top->geometry().center() - QPoint(180, 160);
            m_toolWindow->move(at);
        }
        m_toolWindow->show();
        m_toolWindow->raise();
    }
    updateToolTips();
}

void QVTradeTabView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Brings the window back only if hideEvent hid it, so one the user had closed stays closed.
    if (m_toolWindowHiddenWithStrip && m_toolWindow) {
        m_toolWindowHiddenWithStrip = false;
        m_toolWindow->show();
        m_toolWindow->raise();
        updateToolTips();
    }
}

void QVTradeTabView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Only a hiding of the strip itself (a module switch), not its window being minimised.
    if (!event->spontaneous() && toolWindowShown()) {
        m_toolWindowHiddenWithStrip = true;
        m_toolWindow->hide();
    }
}

void QVTradeTabView::closeToolWindow()
{
    // Drops the pending restore too, or the next showEvent would reopen the window.
    m_toolWindowHiddenWithStrip = false;
    if (m_toolWindow)
        m_toolWindow->hide();
    updateToolTips();
}

// Adds the current selection to the request, which is -1 while the home cell is selected.
void QVTradeTabView::createDesignationVC(int moduleType)
{
    if (m_delegate)
        m_delegate->createDesignationModuleView(moduleType, m_selected);
}

void QVTradeTabView::sethasAdsorb()
{
    m_hasAdsorb = !m_hasAdsorb;
    updateToolTips();
    // The call carries no value; the new state stays in m_hasAdsorb.
    if (m_delegate)
        m_delegate->setHasAdsorb();
}

void QVTradeTabView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (addRect().contains(p)) {
        addTabCardAction(false);
        return;
    }
    const int i = tabAt(p);
    // Tested before selection, so pressing the cross removes a tab without selecting it first.
    if (i >= 0 && closeRect(i).contains(p)) {
        removeTabCard(i);
        return;
    }
    // Lets the home cell through as -1 and ignores -2, the empty part of the strip.
    if (i >= -1)
        selectTabCard(i);
}

void QVTradeTabView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int i = tabAt(event->position().toPoint());
    if (i >= 0 && !closeRect(i).contains(event->position().toPoint()))
        beginRename(i);
}

void QVTradeTabView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int h = addRect().contains(p) ? -3 : tabAt(p);
    // Repaints only when the pointer enters another cell, not on each pixel of movement.
    if (h != m_hover) {
        m_hover = h;
        update();
    }
}

void QVTradeTabView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = -2;
    update();
}

void QVTradeTabView::contextMenuEvent(QContextMenuEvent* event)
{
    const int i = tabAt(event->pos());
    // Leaves out the home cell as well as empty space, since neither can be renamed or removed.
    if (i < 0)
        return;
    QMenu menu(this);
    QAction* rename = menu.addAction(QVLocalizedString("重命名"));
    QAction* remove = menu.addAction(QVLocalizedString("删除"));
    // Blocks until the menu closes and returns null when it is dismissed, which matches neither
    // action.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == rename)
        beginRename(i);
    else if (chosen == remove)
        removeTabCard(i);
}

void QVTradeTabView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_colors.defBg.colorOr(qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))));
    p.setFont(m_font);
    auto drawTab = [&](int index, const QString& text) {
        const QRect r = tabRect(index);
        const bool selected = index == m_selected;
        const bool hovered = m_isNeedHover && index == m_hover;
        if (selected)
            p.fillRect(r, m_colors.selectBg.color());
        else if (hovered)
            p.fillRect(r, m_colors.hovBg.color());
        p.setPen(selected ? m_colors.selectTxt.color() : (hovered ? m_colors.hovTxt.color() : m_colors.txt.color()));
        QRect textRect = r;
        // Keeps the centred name clear of the cross; the home cell has none and uses its full
        // width.
        if (index >= 0)
            textRect.setRight(r.right() - kCloseSize - 6);
        p.drawText(textRect, Qt::AlignCenter, text);
        if (index >= 0 && (selected || hovered)) {
            const QRect c = closeRect(index);
            p.drawLine(c.topLeft() + QPoint(2, 2), c.bottomRight() - QPoint(2, 2));
            p.drawLine(c.topRight() + QPoint(-2, 2), c.bottomLeft() + QPoint(2, -2));
        }
        p.setPen(m_colors.txt.color());
        p.setOpacity(0.25);
        p.drawLine(r.topRight(), r.bottomRight());
        // Restored because the painter is shared, and the next cell would otherwise be drawn at a
        // quarter opacity.
        p.setOpacity(1);
    };
    if (m_showHomePage)
        drawTab(-1, QVLocalizedString("首页"));
    for (int i = 0; i < m_names.size(); ++i)
        drawTab(i, m_names.at(i));
    if (m_canAddTab) {
        const QRect a = addRect();
        if (m_hover == -3)
            p.fillRect(a, m_colors.hovBg.color());
        p.setPen(m_colors.txt.color());
        p.drawText(a, Qt::AlignCenter, QStringLiteral("+"));
    }
}
