/*
 * Makes options that start unselected and are shared by pointer.
 */
#include "ui/pickers/QVSelectModel.h"

std::shared_ptr<QVSelectModel> QVSelectModel::modelWithTitle(const QString& title)
{
    auto model = std::make_shared<QVSelectModel>();
    model->setTitle(title);
    return model;
}
