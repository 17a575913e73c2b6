/*
 * Wraps a chart entity in a fresh drawing state that shares ownership of it.
 */
#include "models/chart/QVKlineTimeDrawObj.h"

std::shared_ptr<QVKlineTimeDrawObj> QVKlineTimeDrawObj::klineTimeDrawObjWithStock(std::shared_ptr<KLineChartEntity> entity)
{
    auto obj = std::make_shared<QVKlineTimeDrawObj>();
    obj->chartEntity = std::move(entity);
    return obj;
}
