/*
 * Builds a settings page from a list of indicators, an explanation box and a box that holds one
 * parameter page per indicator. A new choice in the list runs tableViewSelectionDidChange, which
 * recolours the rows, stores m_selectedRow and lets changeViewWithIndex find or make the page and
 * fill it. m_selectedRow indexes both the list rows and m_techTypesArr, so the two must keep the
 * same order and length. Page edits leave through a block that calls reqSetSingleTechIdxParam,
 * while a reset writes the preference store first and then refreshes the page from it.
 */
#include "indicator/settings/QVTechnicalIndexVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/settings/QVTechConfigUnitView.h"
#include "indicator/settings/QVTechConfigView.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVColorWell.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Gives bare declarations without a selector, so callers have to wrap them in "#objectName{...}".
// Colours go in as "#RRGGBB", which drops any alpha: "#E6E6E6" and "#C1C1C1" give
// "background:#E6E6E6; border:1px solid #C1C1C1; border-radius:4px;".
QString boxStyle(const QColor& background, const QColor& border)
{
    return QStringLiteral("background:%1; border:1px solid %2; border-radius:4px;").arg(background.name(), border.name());
}

} // namespace

QVTechnicalIndexVC::QVTechnicalIndexVC(QWidget* parent) : QWidget(parent)
{
    // The fixed list: the default order of the 28 indicators, then the chip distribution.
    m_techTypesArr = KLineCommon::defaultMainAndVolIdxTypes();
    m_techTypesArr.append(9000);
    for (qint64 type : std::as_const(m_techTypesArr))
        m_techNameArr.append(KLineCommon::techIdxLocalizedTipsWithType(type));

    m_leftBgView = new QWidget(this);
    m_leftBgView->setObjectName(QStringLiteral("leftBgView"));
    m_leftBgView->setAttribute(Qt::WA_StyledBackground);
    m_leftTableView = new QListWidget(m_leftBgView);
    m_leftTableView->setObjectName(QStringLiteral("techIdxList"));
    m_leftTableView->setFrameShape(QFrame::NoFrame);
    m_leftTableView->setUniformItemSizes(true);
    m_leftTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QVScroller::installVertical(m_leftTableView);
    // The chosen row: white on "#116CD6", whether the list has the keyboard or not.
    QPalette listColours = m_leftTableView->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        listColours.setColor(g, QPalette::Highlight, m_selTableColor);
        listColours.setColor(g, QPalette::HighlightedText, Qt::white);
        listColours.setColor(g, QPalette::Base, Qt::transparent);
    }
    m_leftTableView->setPalette(listColours);
    m_leftTableView->setStyleSheet(QStringLiteral("QListWidget{background:transparent; outline:0;}"
                                                  "QListWidget::item:selected{background:%1; color:white;}")
                                       .arg(m_selTableColor.name()));
    for (const QString& name : std::as_const(m_techNameArr)) {
        auto* item = new QListWidgetItem(name, m_leftTableView);
        item->setSizeHint(QSize(0, kListRowHeight));
    }
    auto* leftLayout = new QVBoxLayout(m_leftBgView);
    leftLayout->setContentsMargins(1, 4, 1, 4);
    leftLayout->addWidget(m_leftTableView);
    // Connected after the rows are filled. The handler ends in changeViewWithIndex, which uses the
    // explanation view and the page box, and those are only created further down.
    connect(m_leftTableView, &QListWidget::itemSelectionChanged, this, [this] { tableViewSelectionDidChange(); });

    m_techInfoBgView = new QWidget(this);
    m_techInfoBgView->setObjectName(QStringLiteral("techInfoBgView"));
    m_techInfoBgView->setAttribute(Qt::WA_StyledBackground);
    m_techInfoTextView = new QTextEdit(m_techInfoBgView);
    m_techInfoTextView->setReadOnly(true);
    m_techInfoTextView->setFrameShape(QFrame::NoFrame);
    m_techInfoTextView->setFocusPolicy(Qt::NoFocus);
    // The kit's scroll bars, in the skin's colours.
    QVScroller::installVertical(m_techInfoTextView);
    auto* infoLayout = new QVBoxLayout(m_techInfoBgView);
    infoLayout->setContentsMargins(6, 4, 6, 4);
    infoLayout->addWidget(m_techInfoTextView);

    m_techIndexSettingBgView = new QWidget(this);
    m_techIndexSettingBgView->setObjectName(QStringLiteral("techIndexSettingBgView"));
    m_techIndexSettingBgView->setAttribute(Qt::WA_StyledBackground);
    auto* pageLayout = new QVBoxLayout(m_techIndexSettingBgView);
    // The one-pixel margin keeps the pages from covering the box's own one-pixel border. Pages
    // join this layout later, in changeViewWithIndex.
    pageLayout->setContentsMargins(1, 1, 1, 1);

    m_resetBtn = new QPushButton(QVLocalizedString("恢复默认设置"), this);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    connect(m_resetBtn, &QPushButton::clicked, this, [this] { resetBtnClick(); });

    // Tab order: the list, the page's fields (in their rows), the reset button.
    setTabOrder(m_leftTableView, m_resetBtn);
    // Has to come after the last widget is made, because applySkin uses all of them without null
    // checks.
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
    resize(600, 458);
}

void QVTechnicalIndexVC::applySkin()
{
    const auto skin = [](const char* name) { return qv::skinColor(QString::fromLatin1(name)); };
    const QString box = boxStyle(skin("kTheme_techSet_box_bg"), skin("kTheme_techSet_box_border"));
    const QString text = skin("kTheme_techSet_text").name();
    // The box declarations are tied to the object name. Without that selector the border and
    // background would also apply to every child widget of the box.
    m_leftBgView->setStyleSheet(QStringLiteral("#leftBgView{%1}").arg(box));
    m_techInfoBgView->setStyleSheet(QStringLiteral("#techInfoBgView{%1}").arg(box));
    m_techInfoTextView->setStyleSheet(
        QStringLiteral("QTextEdit{background:transparent; color:%1;}").arg(skin("kTheme_techSet_info_text").name()));
    // The page's titles, names, check boxes (their text only: they keep the platform's box) and
    // fields; its scrolling content shows the box.
    m_techIndexSettingBgView->setStyleSheet(
        QStringLiteral("#techIndexSettingBgView{%1} QLabel{color:%2; background:transparent;} QCheckBox{color:%2;}"
                       " QScrollArea, QScrollArea > QWidget > QWidget{background:transparent;}"
                       " QLineEdit{background:%3; color:%2; border:1px solid %4;}")
            .arg(box, text, skin("kTheme_edit_bg").name(), skin("kTheme_techSet_box_border").name()));
    m_resetBtn->setStyleSheet(QStringLiteral("QPushButton{background:%1; color:%2; border:1px solid %3; border-radius:4px;}"
                                             " QPushButton:pressed{background:%4;}")
                                  .arg(skin("kTheme_techSet_box_bg").name(), text, skin("kTheme_techSet_box_border").name(),
                                       skin("kTheme_techSet_box_border").name()));
    // Row colours are set on the items themselves, so a new skin has to be applied row by row. In
    // the constructor's call m_selectedRow is still -1 and no row gets the chosen look.
    for (int row = 0; row < m_leftTableView->count(); ++row)
        applyRowLook(row, row == m_selectedRow);
}

QVTechnicalIndexVC::~QVTechnicalIndexVC() = default;

// Makes the request handler on first use and registers this object as its delegate once. The
// handler belongs to this object, so callers must not delete or keep the returned pointer.
QVTechIdxReqHandel* QVTechnicalIndexVC::reqHandel()
{
    if (!m_reqHandel) {
        m_reqHandel = std::make_unique<QVTechIdxReqHandel>();
        m_reqHandel->setDelegate(this);
    }
    return m_reqHandel.get();
}

// At 600 x 458 the list box is at (10, 10) with 140 x 438. The right column starts at x 160 and is
// 430 wide, the explanation takes y 10 to 130, the page starts at y 140 with height 458 - 140 - 10
// - 26 - 10 = 272, and the button sits at (470, 422).
void QVTechnicalIndexVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // List on the left, explanation over the parameter page on the right, reset button under them.
    const int w = width();
    const int h = height();
    const int gap = 10;
    const int listW = 140;
    m_leftBgView->setGeometry(gap, gap, listW, h - 2 * gap);
    const int rightX = gap + listW + gap;
    const int rightW = w - rightX - gap;
    const int infoH = 120;
    m_techInfoBgView->setGeometry(rightX, gap, rightW, infoH);
    const int buttonH = 26;
    const int pageY = gap + infoH + gap;
    m_techIndexSettingBgView->setGeometry(rightX, pageY, rightW, h - pageY - gap - buttonH - gap);
    m_resetBtn->setGeometry(w - gap - 120, h - gap - buttonH, 120, buttonH);
}

// The key is the type number as decimal text, not the indicator name that the preference store
// uses as its key.
QVTechConfigView* QVTechnicalIndexVC::configViewForType(qint64 type) const
{
    return m_dicConfigView.value(QString::number(type), nullptr);
}

// Null while no row is chosen, and also when the chosen type has no page, so callers must check
// the result.
QVTechConfigView* QVTechnicalIndexVC::currentConfigView() const
{
    if (m_selectedRow < 0 || m_selectedRow >= m_techTypesArr.size())
        return nullptr;
    return configViewForType(m_techTypesArr.at(m_selectedRow));
}

void QVTechnicalIndexVC::selectTechType(qint64 type)
{
    const int i = int(m_techTypesArr.indexOf(type));
    if (i < 0)
        return;
    // This raises the selection signal and so switches the page. Asking for the row that is
    // already chosen changes nothing and does not reload its page.
    m_leftTableView->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    if (i < 10)
        m_leftTableView->scrollToTop();
    else
        m_leftTableView->scrollToBottom();
    m_resetBtn->setFocus(Qt::OtherFocusReason);
}

void QVTechnicalIndexVC::reqGetAllTechIdxParam()
{
    reqHandel()->reqGetMainTechIdxParam();
    reqHandel()->reqGetVolTechIdxParam();
}

// Whatever isMainIndexTypes does not accept goes out as a sub-chart type. Nothing here checks that
// the type is in the list.
void QVTechnicalIndexVC::reqSetSingleTechIdxParam(qint64 type)
{
    if (KLineCommon::isMainIndexTypes(type))
        reqHandel()->reqSetSingleMainTechIdxParam(type);
    else
        reqHandel()->reqSetSingleVolTechIdxParam(type);
}

// item() returns null for a row outside the list, so such a row is ignored.
void QVTechnicalIndexVC::applyRowLook(int row, bool chosen)
{
    QListWidgetItem* item = m_leftTableView->item(row);
    if (!item)
        return;
    item->setBackground(chosen ? QBrush(m_selTableColor) : QBrush(Qt::transparent));
    item->setForeground(chosen ? QColor(Qt::white) : qv::skinColor(QStringLiteral("kTheme_techSet_text")));
}

void QVTechnicalIndexVC::tableViewSelectionDidChange()
{
    const int r = m_leftTableView->currentRow();
    // A repeated signal for the same row stops here, which keeps the page from being hidden and
    // reloaded for nothing.
    if (r == m_selectedRow)
        return;
    if (m_selectedRow >= 0 && m_selectedRow < m_techTypesArr.size())
        applyRowLook(m_selectedRow, false);
    if (r >= 0 && r < m_techTypesArr.size())
        applyRowLook(r, true);
    // Stored before the page switch, so that currentConfigView already answers for the new row
    // while changeViewWithIndex runs.
    m_selectedRow = r;
    changeViewWithIndex(r);
}

void QVTechnicalIndexVC::changeViewWithIndex(int index)
{
    if (index < 0 || index >= m_techTypesArr.size())
        return;
    // Only one page at a time (a hidden page commits a field being typed into).
    for (QVTechConfigView* page : std::as_const(m_dicConfigView))
        if (page->isVisible())
            page->hide();
    const qint64 type = m_techTypesArr.at(index);
    // Two keys are in play: this name looks up the built-in explanation, while the page map is
    // keyed by the type number.
    const QString key = KLineCommon::techIdxTipsWithType(type);
    QVTechConfigView* page = configViewForType(type);
    if (!page) {
        // Nothing is stored for a type that has no page, so each new choice of that row asks the
        // factory again.
        std::unique_ptr<QVTechConfigView> made = QVTechConfigView::techConfigView(type);
        if (!made)
            return;
        // Ownership passes from the unique_ptr to the Qt parent set on the next line. The map
        // holds plain pointers and must never delete them.
        page = made.release();
        page->setParent(m_techIndexSettingBgView);
        QPointer<QVTechnicalIndexVC> self(this);
        // The upload uses the type handed in by the page, not m_selectedRow, which already names
        // the new row when the old page is hidden and commits its field. The weak pointer turns
        // the block into a no-op once this object is gone.
        page->setSyncPrefToNetWorkBlock([self](qint64 t) {
            if (self)
                self->reqSetSingleTechIdxParam(t);
        });
        m_dicConfigView.insert(QString::number(type), page);
        m_techIndexSettingBgView->layout()->addWidget(page);
        // Tab goes from the list through the page's fields and boxes, row by row, to the reset button.
        QWidget* previous = m_leftTableView;
        for (QVTechConfigUnitView* unit : page->arrUnitView())
            for (QWidget* control : {static_cast<QWidget*>(unit->btnCheckTechName()), static_cast<QWidget*>(unit->txtPeriod()),
                                     static_cast<QWidget*>(unit->btnCheckTech()), static_cast<QWidget*>(unit->btnColor())}) {
                // A skipped control leaves `previous` as it was, so the chain simply passes over
                // it to the next usable one.
                if (control->isHidden() || control->focusPolicy() == Qt::NoFocus)
                    continue;
                setTabOrder(previous, control);
                previous = control;
            }
        // Closes the chain. If no control was usable, `previous` is still the list and Tab goes
        // straight to the button.
        setTabOrder(previous, m_resetBtn);
    }
    // The explanation comes from the built-in defaults, not from the user's stored parameters. A
    // missing model and an empty text both show "--".
    const auto& defaults = QVTechPreferenceStore::shareStore().configDefaultTechInfo();
    const auto model = defaults.value(key);
    const QString info = model ? model->info() : QString();
    m_techInfoTextView->setPlainText(info.isEmpty() ? QStringLiteral("--") : QVLocalizedString(info));
    page->show();
    // Runs for kept pages as well as new ones, so a page that was hidden for a while shows current
    // values again.
    page->reloadTechIdxView();
}

// The order matters: the defaults go into the store, are saved and are announced before the page
// reloads, so listeners and the page find the new values there. With no chosen row it does
// nothing.
void QVTechnicalIndexVC::resetBtnClick()
{
    if (m_selectedRow < 0 || m_selectedRow >= m_techTypesArr.size())
        return;
    const qint64 type = m_techTypesArr.at(m_selectedRow);
    const QString key = KLineCommon::techIdxTipsWithType(type);
    auto& store = QVTechPreferenceStore::shareStore();
    // A copy: the built-in defaults are never handed out to be edited.
    if (const auto defaults = store.configDefaultTechInfo().value(key))
        store.setTechInfoDictObject(defaults->copy(), key);
    store.saveTechPreferInfo();
    QVTechConfigView::postChangeTechPerfer(type);
    // The chosen type may have no page. The store is still reset and the change announced in that
    // case.
    if (QVTechConfigView* page = configViewForType(type))
        page->resetTechIndexConfig();
}

// The same page call as in resetBtnClick, but the store is not touched first, so the user's own
// values appear and not the defaults. Before the first choice there is no page to refresh.
void QVTechnicalIndexVC::viewDidAppear()
{
    if (QVTechConfigView* page = currentConfigView())
        page->resetTechIndexConfig();
}

void QVTechnicalIndexVC::closeColorPanels()
{
    // Goes through all the pages made so far, not just the chosen one, and closes only popovers
    // that are open.
    for (QVTechConfigView* page : std::as_const(m_dicConfigView))
        for (QVTechConfigUnitView* unit : page->arrUnitView())
            if (unit->btnColor()->isPopoverShown())
                unit->btnColor()->closePopover();
}
