/*
 * Runs a strip with an optional home page, tabs, an add button and three tool buttons. Names and
 * tab widgets are parallel lists that change together, and each widget carries its index, renewed
 * by renumberCards after an insertion or removal. A press on a tab is passed to the strip; changes
 * to the tabs update the lists, lay the widgets out and then tell the delegate. Painting, hit
 * tests and tab geometry share the frames from stripFrames. A tool window with the module palette
 * is made on demand, and its tile choices are forwarded to the delegate.
 */
#include "ui/panels/QVTradeTabView.h"

#include "core/base/QVLocalized.h"
#include "ui/panels/QVTradModOrdeWindow.h"
#include "models/trade/workspace/QVTradeWorkspaceRules.h"
#include "ui/panels/QVTradeCardRenameWC.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QHideEvent>
#include <QShowEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Side of a tab's close square, used for drawing it, for the press test and for the room a title
// must leave.
constexpr int kCloseSize = 20;
constexpr int kButtonWidth = 30;

// A tool button with a skin picture, or its short text when the skin has none.
void dressButton(QToolButton* b, const QString& image, const QString& fallback)
{
    QPixmap p = qv::commonImage(image);
    if (p.isNull())
        p = qv::skinImage(image);
    // Both branches write icon and text, so nothing of the former skin remains when a picture
    // appears or goes missing after a switch.
    if (!p.isNull()) {
        b->setIcon(QIcon(p));
        b->setText(QString());
    } else {
        b->setIcon(QIcon());
        b->setText(fallback);
    }
}

// The strip's buttons on the strip's ground, lit (checked or under the pointer) in the skin's
// button colour rather than the platform's light bevel.
void skinStripButtons(std::initializer_list<QToolButton*> buttons)
{
    // The colour goes into the style sheet as a fixed value, so the sheet must be set again after
    // a skin switch.
    const QString lit = qv::skinColor(QStringLiteral("kTheme_btnc_over")).name();
    for (QToolButton* b : buttons)
        b->setStyleSheet(QStringLiteral("QToolButton{border:none; border-radius:3px; background:transparent;}"
                                        " QToolButton:checked, QToolButton:hover{background:%1;}")
                             .arg(lit));
}

// The tool-box button: lit while its window is shown, its tip telling what a click does.
void dressToolBoxButton(QToolButton* b, bool shown)
{
    dressButton(b, QStringLiteral("QVCommon_toolBarIcon"), QVLocalizedString("工具"));
    // Lit while the window is shown (the skins carry no second picture for it).
    b->setCheckable(true);
    // A click has already flipped the check mark of a checkable button; this sets it to the
    // window's real state. setChecked emits no clicked, so the window is not toggled again.
    b->setChecked(shown);
    b->setToolTip(shown ? QVLocalizedString("关闭工具箱") : QVLocalizedString("显示工具箱"));
}

// Puts the tool-box button back when its window goes by any way, its own close control included.
class TabStripToolWindowWatch : public QObject {
public:
    TabStripToolWindowWatch(QToolButton* button, QObject* parent) : QObject(parent), m_button(button) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // During a Close event the window can still be visible, so "not shown" is passed outright
        // instead of being asked of the window.
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && m_button)
            dressToolBoxButton(m_button, false);
        return QObject::eventFilter(watched, event);
    }

private:
    // The watch belongs to the tool window, not to the button, so the button may be destroyed
    // first.
    QPointer<QToolButton> m_button;
};

} // namespace

// ------------------------------------------------------------------------------------ tab

QVTradeTabCards::QVTradeTabCards(QVTradeTabView* strip, const QString& title, int position, int defCards, bool canRename)
    : QWidget(strip), m_strip(strip), m_title(title), m_position(position), m_defCards(defCards), m_canRename(canRename)
{
    setObjectName(QStringLiteral("QVTradeTabCards"));
    setAccessibleName(title);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("txtFiled"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(strip->titleFont());
    // Lets presses on the title reach the tab itself, which decides between closing and selecting.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTitle(title);
}

void QVTradeTabCards::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    layoutLabel();
}

bool QVTradeTabCards::isFixed() const
{
    // Worked out from the current position, so a tab can become fixed or movable when
    // renumberCards gives it another index.
    return qv::tradews::tabIsFixed(m_position, m_defCards);
}

void QVTradeTabCards::setIsSelectCard(bool selected)
{
    m_selected = selected;
    layoutLabel();
    update();
}

bool QVTradeTabCards::closeShown() const
{
    // A fixed tab shows no close mark. Others show it while selected, or under the pointer if the
    // strip uses hover.
    return !isFixed() && (m_selected || (m_strip->isNeedHover() && m_hover));
}

QRect QVTradeTabCards::closeRect() const
{
    return QRect(0, (height() - kCloseSize) / 2, kCloseSize, kCloseSize);
}

void QVTradeTabCards::layoutLabel()
{
    const QFontMetrics fm(m_strip->titleFont());
    const int tw = m_title.isEmpty() ? 0 : fm.horizontalAdvance(m_title);
    const int th = fm.height();
    // Beside the close mark when the title does not fit next to it.
    const QRect r = width() - kCloseSize - tw >= 0 ? QRect(0, (height() - th) / 2, width(), th)
                                                   : QRect(10, (height() - th) / 2, std::max(0, width() - 10), th);
    // In a tab 100 wide, a title of 70 leaves 100 - 20 - 70 = 10, so the label spans the tab. A
    // title of 85 gives -5, so the label starts at 10 with width 90, and text wider than that is
    // elided.
    m_label->setGeometry(r);
    // Only the label is shortened; m_title keeps the full text, so a wider tab can show it again.
    m_label->setText(fm.elidedText(m_title, Qt::ElideRight, r.width()));
    // The palette holds resolved colours, so this method must run after a change of selection or
    // skin as well as after a resize.
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText,
                 m_selected ? m_strip->colors().selectTxt.color() : m_strip->colors().txt.color());
    m_label->setPalette(pal);
}

void QVTradeTabCards::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLabel();
}

void QVTradeTabCards::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QVTradeTabView::Colors& c = m_strip->colors();
    // Selection wins over hover, so the selected tab keeps its ground under the pointer.
    const QColor bg = m_selected ? c.selectBg.color() : (m_strip->isNeedHover() && m_hover ? c.hovBg.color() : c.defBg.color());
    p.fillRect(rect(), bg);
    const QColor line = qv::skinColor(QStringLiteral("kTheme_f_main"));
    p.fillRect(QRect(width() - 1, 0, 1, height()), line);
    p.fillRect(QRect(0, height() - 1, width(), 1), line);
    if (closeShown()) {
        const QPixmap close = qv::skinImage(QStringLiteral("QVPanel_closed"));
        if (!close.isNull()) {
            p.drawPixmap(closeRect(), close);
        } else {
            p.setPen(m_selected ? c.selectTxt.color() : c.txt.color());
            // Without a skin picture a cross is drawn: 6 pixels off each side of the 20-pixel
            // square leave 8 by 8.
            const QRect x = closeRect().adjusted(6, 6, -6, -6);
            p.drawLine(x.topLeft(), x.bottomRight());
            p.drawLine(x.topRight(), x.bottomLeft());
        }
    }
}

void QVTradeTabCards::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The mark counts only while it is shown; otherwise a press on the same spot selects the tab.
    // The return keeps one press from both closing and selecting.
    if (closeShown() && closeRect().contains(event->position().toPoint())) {
        m_strip->delTradeTabCardAction(m_position);
        return;
    }
    m_strip->clickTradeTabCardAction(m_position);
}

void QVTradeTabCards::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is one more click; renaming goes through the menu.
    mousePressEvent(event);
}

void QVTradeTabCards::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    update();
}

void QVTradeTabCards::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    update();
}

void QVTradeTabCards::contextMenuEvent(QContextMenuEvent* event)
{
    if (isFixed() || !m_canRename)
        return;
    QMenu menu(this);
    QAction* rename = menu.addAction(QVLocalizedString("重命名"));
    QPointer<QVTradeTabCards> self(this);
    QAction* chosen = menu.exec(event->globalPos());
    // exec() runs its own event loop, so tabs may be inserted or removed while the menu is open.
    // The fixed state is asked again and the position is read only now.
    if (self && chosen == rename && !isFixed())
        m_strip->renameWindow(m_position);
}

// ------------------------------------------------------------------------------------ strip

QVTradeTabView::Colors QVTradeTabView::standardColors()
{
    Colors colors;
    colors.defBg = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    colors.selectBg = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    colors.hovBg = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over"));
    colors.txt = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    colors.hovTxt = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    colors.selectTxt = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    return colors;
}

QFont QVTradeTabView::standardFont()
{
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    font.setWeight(QFont::Medium);
    return font;
}

QVTradeTabView::QVTradeTabView(const QStringList& titles, bool isNeedHover, const Colors& colors, const QFont& font,
                               int defaultCards, bool canAddTab, bool showHomePage, QVTradeTabViewDelegate* delegate,
                               QWidget* parent)
    : QWidget(parent), m_names(titles), m_defCards(defaultCards), m_colors(colors), m_font(font),
      m_isNeedHover(isNeedHover), m_canAddTab(canAddTab), m_showHomePage(showHomePage), m_delegate(delegate)
{
    // Each tab reads the strip's font and colours in its constructor, so this must come after
    // those members are initialised.
    for (qsizetype i = 0; i < m_names.size(); ++i)
        m_cards.append(makeCard(m_names.at(i), int(i)));
    setObjectName(QStringLiteral("QVTradeTabView"));
    setFixedHeight(kHeight);
    setMouseTracking(true);
    auto make = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoRaise(true);
        // A click on a strip button leaves the keyboard focus where it was.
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
        if (!m_delegate)
            return;
        // No tip over the save window: it closes now and comes back with the report.
        QToolTip::hideText();
        m_saveBtn->setToolTip(QString());
        QPointer<QVTradeTabView> self(this);
        // Passing the strip as context drops the pending call if the strip is destroyed within the
        // 200 ms.
        QTimer::singleShot(200, this, [self] {
            if (!self)
                return;
            // The delegate's call could destroy the strip, for instance if it runs an event loop,
            // so self is tested again before the tip is restored.
            if (self->m_delegate)
                self->m_delegate->moduleClickAction();
            if (self)
                self->m_saveBtn->setToolTip(QVLocalizedString("另存为模板"));
        });
    });
    connect(m_magnetBtn, &QToolButton::clicked, this, [this] { sethasAdsorb(); });
    m_saveBtn->setToolTip(QVLocalizedString("另存为模板"));
    // The buttons are made even when they are not offered, so the other methods can use them
    // without null checks.
    for (QToolButton* b : {m_toolBtn, m_saveBtn, m_magnetBtn})
        b->setVisible(m_canAddTab);
    // The snapping button gets its picture or text here for the first time; it was not dressed
    // above with the other two.
    updateToolTips();
    layoutButtons();
    skinStripButtons({m_toolBtn, m_saveBtn, m_magnetBtn});
    // Skin pictures and the titles' colours follow a skin switch.
    qv::followTheme(this, [this] {
        // The button sheets and pictures are set again, and layoutCards renews the title colours
        // by way of setIsSelectCard and layoutLabel.
        skinStripButtons({m_toolBtn, m_saveBtn, m_magnetBtn});
        dressButton(m_saveBtn, QStringLiteral("QVCommon_savePage"), QVLocalizedString("保存"));
        updateToolTips();
        layoutCards();
    });
}

QVTradeTabView::~QVTradeTabView()
{
    // The tool window's parent is the top-level window, not the strip, so it would otherwise live
    // on with a palette whose delegate is the destroyed strip.
    if (m_toolWindow)
        delete m_toolWindow.data();
}

void QVTradeTabView::updateToolTips()
{
    dressToolBoxButton(m_toolBtn, toolWindowShown());
    dressButton(m_magnetBtn, m_hasAdsorb ? QStringLiteral("QVTrade_magnetOpen") : QStringLiteral("QVTrade_magnet"),
                QVLocalizedString("磁吸"));
    m_magnetBtn->setCheckable(true);
    m_magnetBtn->setChecked(m_hasAdsorb);
    m_magnetBtn->setToolTip(m_hasAdsorb ? QVLocalizedString("关闭磁吸") : QVLocalizedString("开启磁吸"));
}

QRect QVTradeTabView::tabRect(int index) const
{
    const qv::tradews::StripFrames f =
        qv::tradews::stripFrames(width(), height(), int(m_names.size()), m_showHomePage, m_canAddTab);
    // Index -1 stands for the home page throughout the strip. Its rectangle is null when there is
    // no home frame, and so is that of an index outside the tabs.
    if (index == -1)
        return f.home ? f.home->toRect() : QRect();
    if (index < 0 || index >= f.tabs.size())
        return {};
    return f.tabs.at(index).toRect();
}

QRect QVTradeTabView::closeRect(int index) const
{
    const QRect r = tabRect(index);
    if (r.isNull() || index < 0)
        return {};
    return QRect(r.x(), r.y() + (r.height() - kCloseSize) / 2, kCloseSize, kCloseSize);
}

QRect QVTradeTabView::addRect() const
{
    if (!m_canAddTab)
        return {};
    const qv::tradews::StripFrames f =
        qv::tradews::stripFrames(width(), height(), int(m_names.size()), m_showHomePage, m_canAddTab);
    return f.addButton ? f.addButton->toRect() : QRect();
}

bool QVTradeTabView::tabIsFixed(int index) const
{
    // An index out of range, the home page's -1 included, counts as fixed. The range tests must
    // stay first because at() needs a valid index; tabCanRename relies on this too.
    return index < 0 || index >= m_cards.size() || m_cards.at(index)->isFixed();
}

bool QVTradeTabView::tabCanRename(int index) const
{
    return !tabIsFixed(index) && m_cards.at(index)->canRename();
}

// Makes a tab without a geometry: callers put it into m_cards and then need layoutCards to place
// it. It takes the strip's m_defCards and m_canRename as they are now.
QVTradeTabCards* QVTradeTabView::makeCard(const QString& title, int position)
{
    auto* card = new QVTradeTabCards(this, title, position, m_defCards, m_canRename);
    // A child added to a strip that is already visible stays hidden without this.
    card->show();
    return card;
}

void QVTradeTabView::setDefCards(int count, bool existingToo)
{
    m_defCards = count;
    // Without existingToo the present tabs keep their old count, and the new one applies to tabs
    // made later.
    if (existingToo)
        for (QVTradeTabCards* card : std::as_const(m_cards))
            card->setDefCards(count);
    layoutCards();
}

void QVTradeTabView::renumberCards()
{
    // The position is the index a tab reports when pressed; a stale one would select or close a
    // neighbour.
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards.at(i)->setPosition(i);
}

void QVTradeTabView::layoutCards()
{
    for (int i = 0; i < m_cards.size(); ++i) {
        m_cards.at(i)->setGeometry(tabRect(i));
        // The selection reaches the tab widgets here, so each change of m_selected must be
        // followed by this method. With m_selected at -1 no tab is lit, and paintEvent shows the
        // home page as selected.
        m_cards.at(i)->setIsSelectCard(i == m_selected);
    }
    update();
}

int QVTradeTabView::tabAt(const QPoint& p) const
{
    if (m_showHomePage && tabRect(-1).contains(p))
        return -1;
    for (int i = 0; i < m_names.size(); ++i)
        if (tabRect(i).contains(p))
            return i;
    // -2 means nothing was hit, since -1 is taken by the home page.
    return -2;
}

void QVTradeTabView::layoutButtons()
{
    // From the right: the palette button 8 points inside the edge, then save, then snapping.
    int x = width() - 8 - kButtonWidth;
    const int y = (height() - kButtonWidth) / 2;
    // In a strip 800 wide the buttons start at 762, 732 and 702.
    for (QToolButton* b : {m_toolBtn, m_saveBtn, m_magnetBtn}) {
        b->setGeometry(x, y, kButtonWidth, kButtonWidth);
        x -= kButtonWidth;
    }
}

void QVTradeTabView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
    layoutCards();
}

void QVTradeTabView::selectTabCard(int index)
{
    // The delegate is told even when this tab was already selected.
    m_selected = index;
    layoutCards();
    if (m_delegate)
        m_delegate->tradeTabViewDidSelectIndex(this, index);
}

void QVTradeTabView::setSelectIndex(int index)
{
    // Like selectTabCard but silent, so an owner can set the selection without being called back.
    m_selected = index;
    layoutCards();
}

void QVTradeTabView::addTabCardAction(bool autoAdd)
{
    m_names.append(qv::tradews::generatedTitle(QVLocalizedString("自定义"), m_names));
    // The name is already in the list, hence size minus one: a fourth tab gets position 3.
    m_cards.append(makeCard(m_names.last(), int(m_names.size()) - 1));
    const int index = int(m_names.size()) - 1;
    m_selected = index;
    layoutCards();
    if (m_delegate) {
        // The delegate hears of the new tab before its selection, so it can prepare the page that
        // it is then told to show.
        m_delegate->addCardTabView(this, m_names, index, autoAdd);
        m_delegate->tradeTabViewDidSelectIndex(this, index);
    }
}

void QVTradeTabView::modifyAppointTabText(int index, const QString& text)
{
    if (index < 0 || index >= m_names.size())
        return;
    m_names[index] = text;
    // The widget keeps its own copy of the title, so it has to change along with m_names.
    m_cards.at(index)->setTitle(text);
    update();
    if (m_delegate)
        m_delegate->changeCardTabView(this, m_names, index);
}

void QVTradeTabView::addDesignatedTabCard(int index, const QString& name)
{
    // An index equal to the size is allowed and appends: with three tabs, 0 to 3 are accepted.
    if (index < 0 || index > m_names.size() || name.isEmpty())
        return;
    m_names.insert(index, name);
    m_cards.insert(index, makeCard(name, index));
    // The tabs behind the new one have moved up by one and still carry their old positions.
    renumberCards();
    // The insertion can shift the selected tab's index, so the selection is worked out again.
    // Unlike addTabCardAction, this does not simply select the new tab.
    m_selected = qv::tradews::selectionAfterInsert(m_selected, index);
    layoutCards();
    if (m_delegate) {
        m_delegate->addCardTabView(this, m_names, index, false);
        m_delegate->tradeTabViewDidSelectIndex(this, m_selected);
    }
}

void QVTradeTabView::removeTabCard(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    // The delegate is asked while the lists are still unchanged, and returning false keeps the
    // tab.
    if (m_delegate && !m_delegate->removeTabView(this, m_names, m_selected, index))
        return;
    m_names.removeAt(index);
    QVTradeTabCards* gone = m_cards.takeAt(index);
    // The rename window is a child of the strip, not of the tab, so it would outlive the tab.
    if (gone->renameWindow)
        gone->renameWindow->deleteLater();
    // deleteLater acts only back in the event loop, so the tab is hidden at once. Deferring it
    // also means that a removal begun in the tab's own press handler does not destroy the tab
    // while that handler is running.
    gone->hide();
    gone->deleteLater();
    renumberCards();
    m_selected = qv::tradews::selectionAfterDelete(m_selected, index, m_showHomePage);
    layoutCards();
    if (m_delegate)
        m_delegate->tradeTabViewDidSelectIndex(this, m_selected);
}

// Each tab has one rename window, made at first need and refilled for later renames. With open
// false it is prepared and returned without being shown. Fixed and non-renamable tabs, and indexes
// out of range, give null.
QVTradeCardRenameWC* QVTradeTabView::renameWindow(int index, bool open)
{
    if (index < 0 || index >= m_names.size() || !tabCanRename(index))
        return nullptr;
    QVTradeTabCards* tab = m_cards.at(index);
    if (!tab->renameWindow) {
        tab->renameWindow = new QVTradeCardRenameWC(m_names.at(index), this);
        tab->renameWindow->setWindowFlag(Qt::Dialog);
    }
    QVTradeCardRenameWC* w = tab->renameWindow;
    w->setTitle(m_names.at(index));
    // The tab's position when the text arrives: tabs may have moved meanwhile.
    QPointer<QVTradeTabView> self(this);
    w->renameCardCallBack = [self, w](const QString& text) {
        if (!self || text.isEmpty())
            return;
        // The tab is looked up by its window, not by the index of the call: if tab 3 has become
        // tab 2, then 2 is renamed. If no tab holds the window any more, nothing happens.
        for (int i = 0; i < self->m_cards.size(); ++i)
            if (self->m_cards.at(i)->renameWindow == w)
                self->modifyAppointTabText(i, text);
    };
    if (open) {
        // Centres the window on the top-level one: a 320 by 120 dialog over an 800 by 600 window
        // at (100, 100) goes to (339, 339).
        if (QWidget* top = window())
            w->move(top->geometry().center() - QPoint(w->width() / 2, w->height() / 2));
        // open() returns at once, so the new title arrives later through the callback.
        w->open();
    }
    return w;
}

void QVTradeTabView::beginRename(int index)
{
    if (index < 0 || index >= m_names.size() || !tabCanRename(index))
        return;
    // One editor serves all tabs; m_editing tells which tab it stands for, and -1 means none.
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        m_editor->setObjectName(QStringLiteral("QVTradeTabRename"));
        connect(m_editor, &QLineEdit::editingFinished, this, [this] { finishRename(); });
        // The rename window's rule: letters, ideographs and digits, at most 10.
        connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
            const QString filtered = qv::tradews::filterRenameText(text);
            if (filtered != text)
                m_editor->setText(filtered);
        });
    }
    m_editing = index;
    m_editor->setGeometry(tabRect(index).adjusted(4, 4, -4, -4));
    m_editor->setText(m_names.at(index));
    m_editor->selectAll();
    m_editor->show();
    // The tabs are sibling widgets, so the editor must be raised to lie above the tab it covers.
    m_editor->raise();
    m_editor->setFocus();
}

void QVTradeTabView::finishRename()
{
    if (!m_editor || m_editing < 0)
        return;
    const int index = m_editing;
    // Cleared before hide(), because editingFinished can come again when the editor loses the
    // focus. The second call then ends at the check above.
    m_editing = -1;
    const QString text = m_editor->text().trimmed();
    m_editor->hide();
    // Blank or unchanged text leaves the title alone, and the delegate is not told.
    if (!text.isEmpty() && index < m_names.size() && text != m_names.at(index))
        modifyAppointTabText(index, text);
}

QVToolBarVC* QVTradeTabView::toolBarVC()
{
    if (!m_toolBar) {
        // A tool window over the workspace with the trade windows' 30-point title bar; it keeps
        // its size and offers neither minimising nor zooming.
        auto* window = new QVTradModOrdeWindow(QRect(0, 0, kToolWindowWidth, kToolWindowHeight), 30, this->window());
        // Replaces the plain window type given by the constructor; a tool window stays above its
        // parent window.
        window->setWindowFlags(Qt::Tool);
        window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        window->setTitleName(QVLocalizedString("工具栏"));
        window->setWindowTitle(window->titleName());
        window->setMinimumSize(kToolWindowWidth, kToolWindowHeight);
        window->setFixedSize(kToolWindowWidth, kToolWindowHeight);
        // Loading now applies the creation frame here, so the first show does not set it again.
        window->loadWindow();
        m_toolWindow = window;
        // The watch is a child of the window it observes and is deleted with it.
        window->installEventFilter(new TabStripToolWindowWatch(m_toolBtn, window));
        auto* layout = new QVBoxLayout(window->contentView());
        layout->setContentsMargins(0, 0, 0, 0);
        m_toolBar = new QVToolBarVC(window->contentView());
        layout->addWidget(m_toolBar);
        // A click on a tile comes back through createDesignationVC, which adds the selected tab
        // and passes it to the strip's own delegate.
        m_toolBar->setDelegate(this);
        QPointer<QVTradModOrdeWindow> w = window;
        m_toolBar->setReSetSizeBlock([w] {
            if (w)
                w->resetTitBarViewFrame();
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
    // Makes sure the window exists, because the lines below use m_toolWindow without a null check.
    toolBarVC();
    if (toolWindowShown()) {
        m_toolWindow->hide();
    } else {
        m_toolWindow->show();
        // Hangs under the tool-box button, right edges aligned (the frame is known once shown).
        const QPoint corner = m_toolBtn->mapToGlobal(QPoint(m_toolBtn->width(), m_toolBtn->height()));
        // With the button's lower right corner at (1000, 60) and a frame 300 wide, the window goes
        // to (700, 60).
        m_toolWindow->move(corner - QPoint(m_toolWindow->frameGeometry().width(), 0));
        m_toolWindow->raise();
    }
    // Needed after showing, as the watch reacts only to Hide and Close.
    updateToolTips();
}

void QVTradeTabView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Brings the window back only if hideEvent put it away; one that the user closed stays closed.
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
        // Remembered for showEvent, which shows the window again together with the strip.
        m_toolWindowHiddenWithStrip = true;
        m_toolWindow->hide();
    }
}

void QVTradeTabView::closeToolWindow()
{
    // Without this the next show of the strip could bring back a window that was closed on
    // purpose.
    m_toolWindowHiddenWithStrip = false;
    if (m_toolWindow)
        m_toolWindow->hide();
    updateToolTips();
}

void QVTradeTabView::createDesignationVC(int moduleType)
{
    if (m_delegate)
        m_delegate->createDesignationModuleView(moduleType, m_selected);
}

void QVTradeTabView::sethasAdsorb()
{
    // Flipped before the delegate is told: setHasAdsorb passes no value, so a delegate that asks
    // the strip must find the new state.
    m_hasAdsorb = !m_hasAdsorb;
    updateToolTips();
    if (m_delegate)
        m_delegate->setHasAdsorb();
}

void QVTradeTabView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // Presses on tabs go to the tab widgets, which leaves the add button and the home page here.
    // When tabs cannot be added, addRect is empty and contains no point.
    if (addRect().contains(p)) {
        addTabCardAction(false);
        return;
    }
    if (m_showHomePage && tabRect(-1).contains(p))
        selectTabCard(-1);
}

void QVTradeTabView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // -3 marks the add button, beside tabAt's -2 for nothing, -1 for the home page and tab indexes
    // from 0.
    const int h = addRect().contains(p) ? -3 : tabAt(p);
    // The add-tab button's tip.
    setToolTip(h == -3 ? QVLocalizedString("新建标签页") : QString());
    // Repaints only when the pointer reaches another target, not at each move.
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

void QVTradeTabView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_colors.defBg.colorOr(qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))));
    const QColor line = qv::skinColor(QStringLiteral("kTheme_f_main"));
    if (m_showHomePage) {
        const QRect home = tabRect(-1);
        // Any negative selection lights the home page.
        const bool selected = m_selected < 0;
        p.fillRect(home, selected ? m_colors.selectBg.color() : m_colors.defBg.color());
        const QPixmap image =
            qv::skinImage(selected ? QStringLiteral("QVTrade_home_sel") : QStringLiteral("QVTrade_home_nor"));
        if (!image.isNull()) {
            // Leaves 16 pixels of width and 10 of height free: in a home area of 60 by 30 the box
            // is 44 by 20, so a picture of 32 by 32 is drawn at 20 by 20.
            const QSize s = image.size().scaled(home.size() - QSize(16, 10), Qt::KeepAspectRatio);
            p.drawPixmap(QRect(home.center() - QPoint(s.width() / 2, s.height() / 2), s), image);
        } else {
            p.setFont(m_font);
            p.setPen(selected ? m_colors.selectTxt.color() : m_colors.txt.color());
            p.drawText(home, Qt::AlignCenter, QVLocalizedString("首页"));
        }
        p.fillRect(QRect(home.right(), 0, 1, home.height()), line);
    }
    p.fillRect(QRect(0, height() - 1, width(), 1), line);
    if (m_canAddTab) {
        const int lineX = width() - int(qv::tradews::kToolAreaWidth);
        p.fillRect(QRect(lineX, 0, 1, height()), line);
        const QRect a = addRect();
        // The "+" is painted, not a widget, so its highlight depends on the hover code set by
        // mouseMoveEvent and cleared by leaveEvent.
        if (m_hover == -3)
            p.fillRect(a, m_colors.hovBg.color());
        p.setPen(m_colors.txt.color());
        p.setFont(m_font);
        p.drawText(a, Qt::AlignCenter, QStringLiteral("+"));
    }
}
