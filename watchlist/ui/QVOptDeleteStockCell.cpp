/*
 * Binds one row's check box to a shared row model: title and tick go in when the model is set, and
 * a user's click goes back into the same object. The tool tip keeps the uncut title, from which
 * each resize cuts the visible text afresh.
 */
#include "watchlist/ui/QVOptDeleteStockCell.h"

#include "watchlist/ui/QVOptionalStyle.h"

#include <QCheckBox>
#include <QFontMetrics>

QVOptDeleteStockCell::QVOptDeleteStockCell(QWidget* parent)
    : QWidget(parent)
{
    m_checkBtn = qv::optionalstyle::checkBox(this, QStringLiteral("--"));
    // clicked fires on user clicks but not on setChecked(), so binding a model does not write back
    // to it.
    connect(m_checkBtn, &QCheckBox::clicked, this, [this] { checkBoxClick(); });
}

QString QVOptDeleteStockCell::titleFor(const QVStockItem& item)
{
    return QStringLiteral("%1 %2").arg(item.codeShowed(), QVOptionalStockModel::nameText(item));
}

void QVOptDeleteStockCell::setModel(const std::shared_ptr<QVOptionalStockModel>& model)
{
    m_model = model;
    const QString title = model ? titleFor(*model) : QStringLiteral("--");
    m_checkBtn->setToolTip(title);
    m_checkBtn->setText(title);
    m_checkBtn->setChecked(model && model->selected);
    resizeEvent(nullptr);
}

void QVOptDeleteStockCell::checkBoxClick()
{
    if (m_model)
        m_model->selected = m_checkBtn->isChecked();
}

void QVOptDeleteStockCell::resizeEvent(QResizeEvent* event)
{
    (void)event;
    // 8 points inside both edges, centred vertically, the title cut at its tail.
    const int h = m_checkBtn->sizeHint().height();
    m_checkBtn->setGeometry(8, (height() - h) / 2, std::max(0, width() - 16), h);
    const QString full = m_checkBtn->toolTip();
    // A 296 wide cell gives a 280 wide box and 256 for the title.
    const int room = std::max(0, width() - 16 - 24);
    m_checkBtn->setText(QFontMetrics(m_checkBtn->font()).elidedText(full, Qt::ElideRight, room));
}
