#pragma once

#include "analysis/ipo/QVNewstockAnalyzeDelegate.h"

#include <QWidget>

#include <functional>

class QVNewStockInformationVC;
class QVNewStockSituationVC;
class QVRecentNewStockesVC;
class QVSubsmissionCompanyVC;

// The IPO subscription tab of the IPO centre: recent IPOs at the top, IPO performance in the
// middle, filed companies and IPO news at the bottom. Hands a selected security to selectBlock
// and the lists' jumps into the analyzer to its delegate. Owned by the IPO centre page.
class QVSubscribeNewStockVC : public QWidget, public QVNewstockAnalyzeDelegate {
    Q_OBJECT
public:
    explicit QVSubscribeNewStockVC(QWidget* parent = nullptr);
    ~QVSubscribeNewStockVC() override;

    // refreshAll: the periodic refresh (performance refreshes by its own rule); otherwise the
    // performance list asks unconditionally.
    void refreshSubsNewStock(bool refreshAll);
    void setSelectBlock(std::function<void(const QVStockItem&)> block) { m_selectBlock = std::move(block); }
    void setDelegate(QVNewstockAnalyzeDelegate* delegate) { m_delegate = delegate; }
    void jumpToNewStockWithStock(const std::optional<QVStockItem>& stock,
                                 const QList<QVNewStockAnalyzerPreset>& conditionInfoes) override;
    void applySkin();

    QVRecentNewStockesVC* recentNewStockesVc() const { return m_recent; }
    QVNewStockSituationVC* newStockSituationVc() const { return m_situation; }
    QVSubsmissionCompanyVC* subsmissionCompanyVc() const { return m_filed; }
    QVNewStockInformationVC* newStockInfoVc() const { return m_news; }

    void _layoutUI();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVRecentNewStockesVC* m_recent = nullptr;
    QVNewStockSituationVC* m_situation = nullptr;
    QVSubsmissionCompanyVC* m_filed = nullptr;
    QVNewStockInformationVC* m_news = nullptr;
    std::function<void(const QVStockItem&)> m_selectBlock;
    QVNewstockAnalyzeDelegate* m_delegate = nullptr;
};
