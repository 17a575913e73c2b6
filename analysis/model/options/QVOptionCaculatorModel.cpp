/*
 * Builds form rows and derives two of their values: the last-left text from the current text, and
 * the selection from the list of choices.
 */
#include "analysis/model/options/QVOptionCaculatorModel.h"

std::shared_ptr<QVOptionCaculatorModel> QVOptionCaculatorModel::modelWithStyle(quint64 style, const QString& itemID,
                                                                               const QString& title)
{
    auto m = std::make_shared<QVOptionCaculatorModel>();
    m->style = style;
    m->itemID = itemID;
    m->title = title;
    return m;
}

QString QVOptionCaculatorModel::lastRightText()
{
    // Empty counts as unset; once filled, the text no longer follows rightText.
    if (m_lastRightText.isEmpty())
        m_lastRightText = rightText;
    return m_lastRightText;
}

void QVOptionCaculatorModel::setSwitchModels(const QList<QVOptionCaculatorSwitchModelPtr>& models)
{
    m_switchModels = models;
    if (!models.isEmpty())
        selectSwitchModel = models.first();
}
