/*
 * Builds legend models and picks the title and marker colours that match their current state.
 */
#include "ui/pickers/QVIndicatorModel.h"

// Fields not passed in keep their defaults: the line is on, the marker is a line and there is no
// tip.
std::shared_ptr<QVIndicatorModel> QVIndicatorModel::modelWithTitle(const QString& title,
                                                                   const qv::ThemeColor& titleColor, bool canSel,
                                                                   const qv::ThemeColor& selColor)
{
    auto model = std::make_shared<QVIndicatorModel>();
    model->setTitle(title);
    model->setTitleColor(titleColor);
    model->setCanSelect(canSel);
    model->setSelColor(selColor);
    return model;
}

qv::ThemeColor QVIndicatorModel::currentTitleColor() const
{
    return m_canSelect && !m_selected ? m_deSelTitColor : m_titleColor;
}

qv::ThemeColor QVIndicatorModel::currentMarkerColor() const
{
    return m_canSelect && !m_selected ? m_deSelColor : m_selColor;
}
