/*
 * Lets the user pick how many strikes the option chain shows, and paints the buy and sell marks on
 * the strike column. The drop panel holds the presets and the custom entry; a pick there sets the
 * panel's own state and then goes to its delegate, the selector, which closes the popup, stores
 * the choice, retitles its button and tells its own delegate. A count set from outside takes the
 * same last step, so every later change reaches the owner through choose(). The panel is made with
 * the selector, the popup around it only at the first opening.
 */
#include "analysis/options/chain/QVOptionsStrikeSelectView.h"

#include "analysis/model/options/QVOptionChainTable.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using C = QVOptionsStrikeCountModel;

namespace {

QColor strikeSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

QFont strikeFont(int size, bool bold = false)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, size);
    f.setBold(bold);
    return f;
}

QString rowsText(qint64 n)
{
    return QString::number(n) + QVLocalizedString("行");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Drop panel

QVOptionsStrikeSelectDropView::QVOptionsStrikeSelectDropView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVOptionsStrikeSelectDropView"));
    setMouseTracking(true);
    resize(kWidth, kHeight);
    // The order counts: defaultModel() hands out the first entry, and painting and hit testing
    // both take a row's index as its place in this list. A count of 0 stands for all strikes.
    m_presets = {C(rowsText(4), C::kStrikeCountId4, 4), C(rowsText(8), C::kStrikeCountId8, 8),
                 C(rowsText(16), C::kStrikeCountId16, 16), C(QVLocalizedString("全部"), C::kStrikeCountIdAll, 0)};
    m_cus = C(QString(), C::kStrikeCountIdCus, 0);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("strikeCountField"));
    m_field->setPlaceholderText(QVLocalizedString("自定义"));
    m_field->setFrame(false);
    m_field->setFont(strikeFont(12));
    // textEdited fires for the user's typing only, not for setText(), so fieldEdited() and
    // setCurrentModel() can rewrite the field without calling themselves back.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& t) { fieldEdited(t); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { sureBtnClick(); });
    m_sure = new QPushButton(QVLocalizedString("确定"), this);
    m_sure->setObjectName(QStringLiteral("strikeCountSure"));
    m_sure->setFlat(true);
    m_sure->setCursor(Qt::PointingHandCursor);
    connect(m_sure, &QPushButton::clicked, this, [this] { sureBtnClick(); });
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
    setCurrentModel(defaultModel());
}

QVOptionsStrikeSelectDropView::~QVOptionsStrikeSelectDropView() = default;

void QVOptionsStrikeSelectDropView::applySkin()
{
    const QColor bg = strikeSkin("kTheme_pop_bg");
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; padding-left: 6px; }")
                               .arg(bg.name(QColor::HexArgb), strikeSkin("kTheme_t_main").name(QColor::HexArgb)));
    QPalette p = m_field->palette();
    p.setColor(QPalette::PlaceholderText, strikeSkin("kTheme_t_edit_def"));
    m_field->setPalette(p);
    m_sure->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; }")
                              .arg(bg.name(QColor::HexArgb),
                                   strikeSkin(m_sureEnabled ? "kTheme_t_focus" : "kTheme_t_gray").name(QColor::HexArgb)));
    update();
}

// With the four presets the list is 88 high, the separator takes y = 88 and the field starts at
// 89. At width 154 the field covers x 0 to 100, the dividing line drawn by paintEvent() stands at
// 101 and OK runs from 102 to the right edge; the two methods must keep the same sums.
void QVOptionsStrikeSelectDropView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int listHeight = int(m_presets.size()) * kRowHeight;
    const int bottom = listHeight + 1;
    const int h = qMax(0, height() - bottom);
    m_field->setGeometry(0, bottom, width() * 2 / 3 - 1, h);
    m_sure->setGeometry(width() * 2 / 3, bottom, width() - width() * 2 / 3, h);
}

void QVOptionsStrikeSelectDropView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), strikeSkin("kTheme_pop_bg"));
    p.setFont(strikeFont(12));
    for (int i = 0; i < m_presets.size(); ++i) {
        const QRect row(0, i * kRowHeight, width(), kRowHeight);
        p.setPen(strikeSkin("kTheme_t_main"));
        p.drawText(row.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, m_presets.at(i).title);
        if (i == m_hoverRow)
            p.fillRect(QRect(0, row.bottom(), width(), 1), strikeSkin("kTheme_grid_bottomline"));
    }
    // The separators above the custom field and between it and OK.
    const int bottom = int(m_presets.size()) * kRowHeight;
    p.fillRect(QRect(0, bottom, width(), 1), strikeSkin("kTheme_pop_l_grid"));
    p.fillRect(QRect(width() * 2 / 3 - 1, bottom + 1, 1, height() - bottom - 1), strikeSkin("kTheme_pop_l_grid"));
}

// Only y decides. Division rounds towards zero, so y = -5 would count as row 0 without the test
// for a negative y; y = 87 is row 3, and 88 gives 4, past the last preset, so -1.
int QVOptionsStrikeSelectDropView::rowAt(const QPoint& p) const
{
    const int row = p.y() / kRowHeight;
    return p.y() >= 0 && row < m_presets.size() ? row : -1;
}

void QVOptionsStrikeSelectDropView::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row != m_hoverRow) {
        m_hoverRow = row;
        update();
    }
}

void QVOptionsStrikeSelectDropView::leaveEvent(QEvent*)
{
    m_hoverRow = -1;
    update();
}

void QVOptionsStrikeSelectDropView::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row >= 0)
        clickRow(row);
}

void QVOptionsStrikeSelectDropView::clickRow(int row)
{
    if (row < 0 || row >= m_presets.size())
        return;
    setCurrentModel(m_presets.at(row));
    if (m_delegate)
        m_delegate->selectDropViewDidSelectModel(this, m_current);
}

// Shows a choice without telling the delegate. A custom model writes its count into the field, 12
// as "12", and a preset empties it; since setText() does not fire textEdited, the OK state has to
// be brought in line here.
void QVOptionsStrikeSelectDropView::setCurrentModel(const QVOptionsStrikeCountModel& model)
{
    m_current = model;
    m_field->setText(model.countId == C::kStrikeCountIdCus ? QString::number(model.count) : QString());
    setSureBtnEnable(!m_field->text().isEmpty());
}

void QVOptionsStrikeSelectDropView::setSureBtnEnable(bool enabled)
{
    if (enabled == m_sureEnabled)
        return;
    m_sureEnabled = enabled;
    applySkin();
}

void QVOptionsStrikeSelectDropView::fieldEdited(const QString& text)
{
    const QString kept = QVOptionChainTable::filterCustomCount(text);
    // setText() moves the cursor to the end and drops the undo history, so the field is left alone
    // when the filter kept everything.
    if (kept != text)
        m_field->setText(kept);
    setSureBtnEnable(!kept.isEmpty());
}

void QVOptionsStrikeSelectDropView::sureBtnClick()
{
    // Return in the field arrives here too, even while OK is grey, so the empty field is turned
    // away at this point.
    if (!m_sureEnabled)
        return;
    // A typed 8 stays the custom model with its own id, whereas selectWithCount(8) picks the
    // preset row.
    m_cus.count = m_field->text().toLongLong();
    m_cus.title = m_field->text() + QVLocalizedString("行");
    setCurrentModel(m_cus);
    if (m_delegate)
        m_delegate->selectDropViewDidSelectModel(this, m_cus);
}

// ---------------------------------------------------------------------------------------------
// Selector

QVOptionsStrikeSelectView::QVOptionsStrikeSelectView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVOptionsStrikeSelectView"));
    m_titleLabel = new QVLabel(QVLocalizedString("行权价"), this);
    m_titleLabel->setFont(strikeFont(12));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_dropBtnBgView = new QWidget(this);
    m_dropBtnBgView->setObjectName(QStringLiteral("strikeDropBg"));
    m_dropBtn = new QPushButton(m_dropBtnBgView);
    m_dropBtn->setObjectName(QStringLiteral("strikeDropBtn"));
    m_dropBtn->setFlat(true);
    m_dropBtn->setLayoutDirection(Qt::RightToLeft); // the arrow after the title
    m_dropBtn->setFont(strikeFont(12));
    connect(m_dropBtn, &QPushButton::clicked, this, [this] { dropBtnClick(); });
    m_dropView = new QVOptionsStrikeSelectDropView();
    m_dropView->setDelegate(this);
    // At construction no delegate can be set yet, so the starting choice is not reported; the
    // owner reads it from selectModel().
    m_select = m_dropView->defaultModel();
    m_dropBtn->setText(m_select.title);
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
}

// The panel is created without a parent and is handed to the popup at its first opening. Before
// that it has to be deleted here; afterwards only the window is deleted, and the panel's end is
// left to it.
QVOptionsStrikeSelectView::~QVOptionsStrikeSelectView()
{
    if (m_popWindow)
        delete m_popWindow.data();
    else
        delete m_dropView;
}

void QVOptionsStrikeSelectView::applySkin()
{
    m_dropBtnBgView->setStyleSheet(QStringLiteral("#strikeDropBg { background: %1; border: 1px solid %2; }")
                                       .arg(strikeSkin("kTheme_trade_txt_bg").name(QColor::HexArgb),
                                            strikeSkin("kTheme_trade_borderColor").name(QColor::HexArgb)));
    m_dropBtn->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                                 .arg(strikeSkin("kTheme_t_main").name(QColor::HexArgb)));
    m_dropBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
}

void QVOptionsStrikeSelectView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int captionWidth = int(QFontMetricsF(strikeFont(12)).horizontalAdvance(m_titleLabel->text())) + 6;
    m_titleLabel->setGeometry(0, 0, captionWidth, height());
    m_dropBtnBgView->setGeometry(captionWidth, 0, qMax(0, width() - captionWidth), height());
    m_dropBtn->setGeometry(m_dropBtnBgView->rect().adjusted(1, 1, -1, -1));
}

void QVOptionsStrikeSelectView::dropBtnClick()
{
    if (m_popWindow && m_popWindow->isOpen()) {
        m_popWindow->popDownWindow();
        return;
    }
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(0, 0, QVOptionsStrikeSelectDropView::kWidth, QVOptionsStrikeSelectDropView::kHeight),
                                      window());
        m_popWindow->setCloseWhenResignKey(true);
        m_popWindow->setContentView(m_dropView);
    }
    m_popWindow->resize(QVOptionsStrikeSelectDropView::kWidth, QVOptionsStrikeSelectDropView::kHeight);
    // Hanging below the drop button, left edges aligned.
    m_popWindow->setFrameTopLeftPoint(m_dropBtnBgView->mapToGlobal(QPoint(0, m_dropBtnBgView->height())));
    m_popWindow->popUpKeyWindow();
    m_dropView->textField()->setFocus();
}

void QVOptionsStrikeSelectView::choose(const QVOptionsStrikeCountModel& model)
{
    m_select = model;
    m_dropBtn->setText(model.title);
    if (m_delegate)
        m_delegate->selectViewDidSelectModel(this, m_select);
}

// The popup goes down before the choice is passed on, so the owner reacts with the panel already
// closed.
void QVOptionsStrikeSelectView::selectDropViewDidSelectModel(QVOptionsStrikeSelectDropView*, const QVOptionsStrikeCountModel& model)
{
    if (m_popWindow && m_popWindow->isOpen())
        m_popWindow->popDownWindow();
    choose(model);
}

// A count of 8 finds its preset and 0 finds the all row. For 12 no preset fits, so the panel's
// custom model is changed through the reference and takes the title "12行". setCurrentModel() only
// updates the panel; choose() then tells the delegate once.
void QVOptionsStrikeSelectView::selectWithCount(qint64 count)
{
    QVOptionsStrikeCountModel found;
    bool preset = false;
    for (const QVOptionsStrikeCountModel& m : m_dropView->strikeCountArr())
        if (m.count == count) {
            found = m;
            preset = true;
            break;
        }
    if (!preset) {
        QVOptionsStrikeCountModel& cus = m_dropView->cusModel();
        cus.count = count;
        cus.title = rowsText(count);
        found = cus;
    }
    m_dropView->setCurrentModel(found);
    choose(found);
}

// ---------------------------------------------------------------------------------------------
// Strike cell

void QVOptionsStrikeTableCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    // The strike is drawn first so that the marks lie on top of it.
    QVSectionTableCell::drawInteriorWithFrame(painter, frame, view);
    const auto mark = [&](quint64 type, double x) {
        if (type != 1 && type != 2)
            return;
        // Centred by height: in a frame 24 high the square starts at y = 5. A type other than 1 or
        // 2 has returned above, so an unpicked leg draws nothing.
        const QRectF square(x, (frame.height() - 14) / 2, 14, 14);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(square, type == 1 ? sellColor : buyColor);
        const QString letter = type == 1 ? QStringLiteral("S") : QStringLiteral("B");
        const QFont f = strikeFont(11, true);
        painter.setFont(f);
        painter.setPen(Qt::white);
        const double w = QFontMetricsF(f).horizontalAdvance(letter);
        painter.drawText(QRectF(square.left() + (14 - w) / 2, square.top(), w, 14), Qt::AlignCenter, letter);
        painter.restore();
    };
    mark(callPriceType, 2);
    // 14 for the square and 2 of margin, matching the 2 on the left: in a column 80 wide it covers
    // x 64 to 78.
    mark(putPriceType, frame.width() - 16);
}
