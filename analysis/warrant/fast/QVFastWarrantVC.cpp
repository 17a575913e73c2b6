/*
 * Builds the related-warrants panel as a top bar over a table and joins both to a panel model that
 * does the data work. The constructor creates the widgets, builds the model on the table's own
 * list model, takes the starting check states and underlying text from it, then colours and lays
 * out. Later the model calls back through two blocks: one shows or hides the time-out view, the
 * other hands over a new underlying text. User clicks go the other way, from the check boxes and
 * the link into the model. All geometry is computed in one layout method, which is run again on a
 * resize, a new text or a shown time-out view.
 */
#include "analysis/warrant/fast/QVFastWarrantVC.h"

#include "analysis/warrant/fast/QVFastWarrantListVC.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVDataTimeOutView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVTableGrid.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <cmath>
#include <QFontMetricsF>
#include <QPushButton>

namespace {

qv::ThemeColor named(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// Gives the plain colour of the theme in force at the call, so a caller has to ask again after a
// theme change.
QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The check boxes' titles, in the order of QVFastWarrantPanelModel::WarrantKind.
const char* const kTypeTitles[] = {QT_TRID_NOOP("认购"), QT_TRID_NOOP("认沽"), QT_TRID_NOOP("牛证"),
                                   QT_TRID_NOOP("熊证"), QT_TRID_NOOP("界内证")};
// Object names of the check boxes, indexed by kind like the titles above; both arrays need an
// entry for each kind below KindCount.
const char* const kTypeNames[] = {"buyBtn", "putBtn", "cowBtn", "bearBtn", "limitContBtn"};

} // namespace

// The order matters: the model takes a reference to the table's list model, so setupUI() has to
// create the table first, and setupColor() sets the texts whose widths layoutViews() then
// measures.
QVFastWarrantVC::QVFastWarrantVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVFastWarrantVC"));
    setupUI();
    m_model = std::make_unique<QVFastWarrantPanelModel>(m_tableVc->model());
    m_model->timeOutViewBlock = [this](bool shown) { showTimeOutView(shown); };
    // The full text is kept apart from the label, which may show it shortened; layoutViews() cuts
    // it afresh each time, so a wider page can show the whole name again.
    m_model->underlyingTextBlock = [this](const QString& text) {
        m_underlyingText = text;
        layoutViews();
    };
    // setChecked() does not emit clicked(), so copying the model's states into the boxes starts no
    // filtering.
    for (int kind = 0; kind < QVFastWarrantPanelModel::KindCount; ++kind)
        m_typeButtons[size_t(kind)]->setChecked(m_model->typeChecked(QVFastWarrantPanelModel::WarrantKind(kind)));
    // Read directly, because the block above was set only after the model had been built.
    m_underlyingText = m_model->underlyingText();
    setupColor();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] { setupColor(); });
    layoutViews();
}

QVFastWarrantVC::~QVFastWarrantVC()
{
    // The panel's data goes before the table it feeds.
    m_model.reset();
}

void QVFastWarrantVC::setupUI()
{
    m_bgView = new QVBaseView(this);
    m_topBgView = new QVBaseView(this);
    m_topBgView->setObjectName(QStringLiteral("topBgView"));
    m_underlyingStockBgView = new QWidget(m_topBgView);
    m_underlyingStockBgView->setObjectName(QStringLiteral("underlyingStockBgView"));
    m_keyLabel = new QVLabel(m_underlyingStockBgView);
    m_keyLabel->setObjectName(QStringLiteral("underlyingStockKeyTextField"));
    m_valueLabel = new QVLabel(m_underlyingStockBgView);
    m_valueLabel->setObjectName(QStringLiteral("underlyingStockValueTextField"));
    for (QVLabel* l : {m_keyLabel, m_valueLabel}) {
        QFont f = l->font();
        qv::setFontPixels(f, 12);
        l->setFont(f);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int kind = 0; kind < QVFastWarrantPanelModel::KindCount; ++kind) {
        auto* box = new QCheckBox(m_topBgView);
        box->setObjectName(QString::fromLatin1(kTypeNames[kind]));
        QFont f = box->font();
        qv::setFontPixels(f, 12);
        box->setFont(f);
        box->setCursor(Qt::PointingHandCursor);
        // clicked() answers the user's clicks only; toggled() would also run the filter when code
        // sets a state.
        connect(box, &QCheckBox::clicked, this, [this] { filterBtnClick(); });
        m_typeButtons[size_t(kind)] = box;
    }
    m_moreBtn = new QPushButton(m_topBgView);
    m_moreBtn->setObjectName(QStringLiteral("moreBtn"));
    m_moreBtn->setFlat(true);
    m_moreBtn->setCursor(Qt::PointingHandCursor);
    QFont moreFont = m_moreBtn->font();
    qv::setFontPixels(moreFont, 12);
    m_moreBtn->setFont(moreFont);
    connect(m_moreBtn, &QPushButton::clicked, this, [this] { moreBtnClick(); });
    // A transparent separator between the bar and the table.
    m_lineView = new QVBaseView(this);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_tableBgView = new QWidget(this);
    m_tableBgView->setObjectName(QStringLiteral("tableBgView"));
    // A child of the table area, so its geometry is in that area's coordinates.
    m_tableVc = new QVFastWarrantListVC(m_tableBgView);
}

// Runs once at construction and again at every theme change. The check box palettes and the link's
// style sheet hold fixed colours, so they have to be written anew each time.
void QVFastWarrantVC::setupColor()
{
    m_keyLabel->setText(QVLocalizedString("正股:"));
    const qv::ThemeColor main = named("kTheme_t_main");
    m_keyLabel->setTextColor(main);
    m_valueLabel->setTextColor(main);
    for (int kind = 0; kind < QVFastWarrantPanelModel::KindCount; ++kind) {
        QCheckBox* box = m_typeButtons[size_t(kind)];
        box->setText(QVLocalizedString(kTypeTitles[kind]));
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, main.color());
        p.setColor(QPalette::ButtonText, main.color());
        box->setPalette(p);
    }
    m_moreBtn->setText(QVLocalizedString("更多筛选..."));
    m_moreBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
                                 .arg(skinColor("kTheme_t_link").name()));
    m_bgView->setBackgroundColor(named("kTheme_kmain_bg"));
    m_topBgView->setBackgroundColor(named("kTheme_kmain_bg"));
    m_lineView->setBackgroundColor(qv::ThemeColor(QColor(Qt::transparent)));
    update();
}

void QVFastWarrantVC::resizeEvent(QResizeEvent*)
{
    layoutViews();
}

// Works from the right edge inwards: link, check boxes, then the underlying in what is left. For
// example, with W = 800 and a link text 70 wide, the link takes 82 and starts at 708; five boxes
// 50 wide with 12 between them bring x to 398. With a caption width of 36 the name may then use
// 398 - 12 - 10 - 36 = 340.
void QVFastWarrantVC::layoutViews()
{
    const int W = width(), H = height();
    m_bgView->setGeometry(rect());
    m_topBgView->setGeometry(0, 0, W, kTopBarHeight);
    // The underlying line at the bar's left; the check boxes and the screener link at its right.
    int x = W - 10;
    const int moreWidth = QFontMetrics(m_moreBtn->font()).horizontalAdvance(m_moreBtn->text()) + 12;
    x -= moreWidth;
    m_moreBtn->setGeometry(x, 4, moreWidth, kTopBarHeight - 8);
    // Placed last kind first, since x moves leftwards; on screen the kinds then read in their enum
    // order from left to right.
    for (int kind = QVFastWarrantPanelModel::KindCount - 1; kind >= 0; --kind) {
        QCheckBox* box = m_typeButtons[size_t(kind)];
        const int w = box->sizeHint().width();
        x -= w + 12;
        box->setGeometry(x, (kTopBarHeight - box->sizeHint().height()) / 2, w, box->sizeHint().height());
    }
    // The underlying takes what the check boxes leave (a narrow page shortens its name, never
    // drawing it under the boxes); the whole line stays in its tip.
    const QFontMetrics keyMetrics(m_keyLabel->font());
    const int keyWidth = keyMetrics.horizontalAdvance(m_keyLabel->text()) + 6;
    const int room = std::max(0, x - 12 - 10 - keyWidth);
    // The name gets its own width plus 8, at least 80, but never more than the room: a 120 wide
    // name in a room of 340 gets 128, and in a room of 60 it gets 60.
    const int valueWidth = std::min(room, std::max(80, int(std::ceil(QFontMetricsF(m_valueLabel->font()).horizontalAdvance(m_underlyingText))) + 8));
    // (The 8 points after the name are room to spare: a name that fits the label is shown whole.)
    m_valueLabel->setText(qv::elideProse(m_valueLabel->font(), m_underlyingText, std::max(0, valueWidth)));
    // The tip appears only when the name was shortened.
    m_valueLabel->setToolTip(m_valueLabel->text() == m_underlyingText ? QString() : m_underlyingText);
    m_underlyingStockBgView->setGeometry(10, 0, keyWidth + valueWidth, kTopBarHeight);
    // Where the check boxes leave no room even for the caption (a longer wording of theirs), the
    // line steps aside and the bar's tip holds it.
    const bool fits = 10 + keyWidth < x - 12;
    // The test for a fit is the same as room > 0, so a visible line has some width for the name.
    m_underlyingStockBgView->setVisible(fits);
    m_topBgView->setToolTip(fits ? QString() : m_keyLabel->text() + m_underlyingText);
    m_keyLabel->setGeometry(0, 0, keyWidth, kTopBarHeight);
    m_valueLabel->setGeometry(keyWidth, 0, valueWidth, kTopBarHeight);
    m_lineView->setGeometry(0, kTopBarHeight, W, 1);
    m_tableBgView->setGeometry(0, kTopBarHeight + 1, W, std::max(0, H - kTopBarHeight - 1));
    // Uses the table area's new size, so it must follow that area's setGeometry().
    m_tableVc->setGeometry(m_tableBgView->rect());
    // The time-out view is a child of the panel, not of the table area, so the area's origin is
    // added to centre it: in an area 600 wide its x is (600 - 160) / 2 = 220.
    if (m_timeOutView)
        m_timeOutView->setGeometry(m_tableBgView->x() + (m_tableBgView->width() - kTimeOutViewSize) / 2,
                                   m_tableBgView->y() + (m_tableBgView->height() - kTimeOutViewSize) / 2,
                                   kTimeOutViewSize, kTimeOutViewSize);
}

// The view is made the first time it is needed and afterwards only hidden, so hiding it before any
// time-out does nothing.
void QVFastWarrantVC::showTimeOutView(bool shown)
{
    if (!shown) {
        if (m_timeOutView)
            m_timeOutView->hide();
        return;
    }
    if (!m_timeOutView)
        m_timeOutView = QVDataTimeOutView::dataTimeOutView(this);
    // layoutViews() skips the view while it does not exist, so a new one gets its place here
    // before it is shown; raise() then puts it above the table area.
    layoutViews();
    m_timeOutView->show();
    m_timeOutView->raise();
}

// Copies the state of every box, not just the clicked one, and only then starts the filter, so the
// model filters on what the boxes show.
void QVFastWarrantVC::filterBtnClick()
{
    for (int kind = 0; kind < QVFastWarrantPanelModel::KindCount; ++kind)
        m_model->setTypeChecked(QVFastWarrantPanelModel::WarrantKind(kind), m_typeButtons[size_t(kind)]->isChecked());
    m_model->filterBtnClick();
}
