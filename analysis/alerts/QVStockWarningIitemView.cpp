/*
 * Shows one alert record as a single line and turns clicks into calls to the owner's blocks. Data
 * enters through setDataModel, whose redraw rebuilds picture, text and switch from the record and
 * from the market and stock type held at that moment. Visibility of the edit and delete buttons
 * and the bottom line is settled in updateHoverState, which combines the pointer flag with the
 * delegate's answer, so whoever changes either must call it. The click methods work on copies,
 * because the owner may refill or drop the row while its block runs.
 */
#include "analysis/alerts/QVStockWarningIitemView.h"

#include "analysis/alerts/QVStockWarningImages.h"
#include "analysis/model/alerts/QVStockWarningKinds.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace {

QToolButton* itemIconButton(QWidget* parent, const QString& image, const QSize& size)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setIcon(qv::alertImage(image));
    b->setIconSize(size);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return b;
}

} // namespace

QVStockWarningIitemView::QVStockWarningIitemView(QWidget* parent) : QWidget(parent)
{
    m_btnIcon = new QLabel(this);
    m_btnIcon->setFixedSize(16, 16);
    m_lblWarningType = new QLabel(this);
    QFont font = m_lblWarningType->font();
    qv::setFontPixels(font, 12);
    m_lblWarningType->setFont(font);
    QPalette text = m_lblWarningType->palette();
    text.setColor(QPalette::WindowText, qv::alertHexColor(QStringLiteral("333333")));
    m_lblWarningType->setPalette(text);
    m_btnEdit = itemIconButton(this, QStringLiteral("QVCommon_btn_edit"), QSize(16, 16));
    m_btnDelete = itemIconButton(this, QStringLiteral("QVCommon_btn_rub"), QSize(16, 16));
    m_btnSwitch = itemIconButton(this, QStringLiteral("QVCommon_btn_close"), QSize(24, 20));
    m_btmLine = new QWidget(this);
    m_btmLine->setAutoFillBackground(true);
    QPalette line = m_btmLine->palette();
    line.setColor(QPalette::Window, qv::alertHexColor(kBottomLineColor));
    m_btmLine->setPalette(line);
    connect(m_btnEdit, &QToolButton::clicked, this, &QVStockWarningIitemView::editClick);
    connect(m_btnDelete, &QToolButton::clicked, this, &QVStockWarningIitemView::deleteClick);
    connect(m_btnSwitch, &QToolButton::clicked, this, &QVStockWarningIitemView::switchClick);
    // Comes after the child widgets are made, since it sets the 32 point height and reaches
    // updateHoverState, which uses the buttons and the line without a null check.
    setIsWarningListItem(false);
    updateHoverState();
}

QVStockWarningIitemView* QVStockWarningIitemView::stockWarningItemView(QWidget* parent)
{
    return new QVStockWarningIitemView(parent);
}

void QVStockWarningIitemView::setIsWarningListItem(bool on)
{
    m_isWarningListItem = on;
    m_contentHeight = on ? kListItemHeight : kSetItemHeight;
    setFixedHeight(m_contentHeight);
    updateHoverState();
}

QSize QVStockWarningIitemView::sizeHint() const
{
    return {360, m_contentHeight};
}

void QVStockWarningIitemView::setDataModel(const QVStockRemindPtr& record)
{
    m_dataModel = record;
    redraw();
}

// Gives an empty text without a record or for a kind that has no tips. In the tips, entry 0 is the
// kind's wording, 1 the unit and 2 the picture name.
QString QVStockWarningIitemView::lineText() const
{
    if (!m_dataModel)
        return {};
    int p = QVStockWarningKinds::warningPropertyForRemindType(m_dataModel->remindtype());
    const std::optional<QStringList> tips = QVStockWarningKinds::tipsForWarnProperty(p, m_marketType, m_stockType);
    if (!tips)
        return {};
    // Property 5 shows its wording alone, with no value, unit or frequency.
    if (p == 5)
        return tips->at(0);
    const QString value = QVStockWarningKinds::valueTextForProperty(
        p, m_marketType, m_stockType, QString::fromStdString(m_dataModel->stockcode()),
        QString::fromStdString(m_dataModel->remindvalue()));
    // The four texts go into one arg call, which fills the places in a single pass, so a percent
    // sign in a value or unit is not taken for a place. Stored frequencies are one above the
    // lookup index: remindfreq 1 asks for entry 0.
    return QStringLiteral("%1 %2%3 | %4")
        .arg(tips->at(0), value, tips->at(1),
             QVStockWarningKinds::tipsForWarnRate(m_dataModel->remindfreq() - 1));
}

QString QVStockWarningIitemView::switchImageName() const
{
    return m_dataModel && m_dataModel->status() == 1 ? QStringLiteral("QVCommon_btn_open")
                                                      : QStringLiteral("QVCommon_btn_close");
}

void QVStockWarningIitemView::redraw()
{
    // Cleared first, so a reused row whose new record has no tips does not keep the earlier
    // picture.
    m_iconName.clear();
    if (m_dataModel) {
        const int p = QVStockWarningKinds::warningPropertyForRemindType(m_dataModel->remindtype());
        if (const auto tips = QVStockWarningKinds::tipsForWarnProperty(p, m_marketType, m_stockType))
            m_iconName = tips->at(2);
    }
    m_btnIcon->setPixmap(qv::alertImage(m_iconName).pixmap(16, 16));
    m_lblWarningType->setText(lineText());
    m_btnSwitch->setIcon(qv::alertImage(switchImageName()));
    updateHoverState();
}

// Without a delegate the row is active. A passive row keeps its switch visible but disabled, while
// the edit and delete buttons also need the pointer inside.
void QVStockWarningIitemView::updateHoverState()
{
    const bool supportHover = m_delegate ? m_delegate->warningItemViewSupportHover(this, m_row) : true;
    m_btnSwitch->setEnabled(supportHover);
    const bool inside = m_mouseInside && window() && isVisible();
    const bool show = supportHover && inside;
    m_btnEdit->setVisible(show);
    m_btnDelete->setVisible(show);
    if (!m_isWarningListItem)
        m_btmLine->setVisible(show);
    else
        m_btmLine->setVisible(false);
}

void QVStockWarningIitemView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_mouseInside = true;
    updateHoverState();
}

void QVStockWarningIitemView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_mouseInside = false;
    updateHoverState();
}

void QVStockWarningIitemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// Places the controls from the right edge inwards. At width 360 the switch starts at 320, delete
// at 292 and edit at 268, which leaves the text 230 wide from 34. Room for the buttons is kept
// even while they are hidden, so the text does not shift on hover.
void QVStockWarningIitemView::layoutParts()
{
    const int h = height();
    const int w = width();
    m_btnIcon->move(12, (h - 16) / 2);
    m_btnSwitch->setGeometry(w - 12 - 28, (h - 22) / 2, 28, 22);
    m_btnDelete->setGeometry(m_btnSwitch->x() - 8 - 20, (h - 20) / 2, 20, 20);
    m_btnEdit->setGeometry(m_btnDelete->x() - 4 - 20, (h - 20) / 2, 20, 20);
    m_lblWarningType->setGeometry(34, 0, std::max(0, m_btnEdit->x() - 4 - 34), h);
    m_btmLine->setGeometry(0, h - 1, w, 1);
}

void QVStockWarningIitemView::editClick()
{
    // Copies: the owner may fill this row again from inside the block.
    const QVStockRemindPtr record = m_dataModel;
    const ActionBlock block = m_editBlock;
    if (block)
        block(m_row, record);
}

void QVStockWarningIitemView::deleteClick()
{
    const QVStockRemindPtr record = m_dataModel;
    const ActionBlock block = m_deleteBlock;
    if (block)
        block(m_row, record);
}

void QVStockWarningIitemView::switchClick()
{
    if (!m_dataModel)
        return;
    const bool supportHover = m_delegate ? m_delegate->warningItemViewSupportHover(this, m_row) : true;
    if (!supportHover)
        return; // a passive row does not switch
    // The status turns before the block runs, so the owner reads the new value: 0 becomes 1,
    // anything else becomes 0.
    m_dataModel->set_status(m_dataModel->status() == 0 ? 1 : 0);
    // The block may rebuild the owner's rows; the record is kept for the redraw.
    const QVStockRemindPtr record = m_dataModel;
    QPointer<QVStockWarningIitemView> self(this);
    const ActionBlock block = m_switchBlock;
    if (block)
        block(m_row, record);
    // Redraws only if the row still exists and holds the same record; a re-sort by the owner may
    // have given it another one, already drawn by setDataModel.
    if (self && m_dataModel == record)
        redraw();
}
