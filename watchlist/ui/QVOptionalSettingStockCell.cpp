/*
 * Turns one security row into its column texts, with "--" when no row is set, and flips the row's
 * tick on a click.
 */
#include "watchlist/ui/QVOptionalSettingStockCell.h"

#include "core/common/CommonTools.h"

QString QVOptionalSettingStockCell::codeText() const
{
    return m_model ? m_model->codeShowed() : QStringLiteral("--");
}

QString QVOptionalSettingStockCell::nameText() const
{
    return m_model ? QVOptionalStockModel::nameText(*m_model) : QStringLiteral("--");
}

QString QVOptionalSettingStockCell::marketText() const
{
    return m_model ? marketName(m_model->marketType()) : QStringLiteral("--");
}

QString QVOptionalSettingStockCell::marketName(qint64 marketType)
{
    return CommonTools::getMarketStrWithMarketType(int(marketType));
}

void QVOptionalSettingStockCell::codeBtnClick()
{
    if (!m_model)
        return;
    // The flip comes before the block, so the block sees the new state. The row is shared, so its
    // other holders see it too.
    m_model->selected = !m_model->selected;
    if (m_clickEvent)
        m_clickEvent(m_model);
}
