#pragma once

#include "models/section/QVSectionListCellModel.h"

#include <QString>

#include <memory>

// A section header of the new-stock analyzer's range catalogue ("行情指标", "打新指标"): only
// its title.
class QVNewStockAnalyHeaderModel : public QVSectionListCellModel {
public:
    static std::shared_ptr<QVNewStockAnalyHeaderModel> hederModelWithTitle(const QString& title)
    {
        auto m = std::make_shared<QVNewStockAnalyHeaderModel>();
        m->m_title = title;
        return m;
    }
    const QString& title() const { return m_title; }
    void setTitle(const QString& v) { m_title = v; }

private:
    QString m_title;
};
