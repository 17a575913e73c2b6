#pragma once

#include "market/hot/QVHotMarketRankListPanel.h"

// The swing and order-imbalance panel of the dashboards ("振幅", "委比"; the US panel's main
// stocks). Market type 0 Hong Kong, 1 A-share, 2 US.
class QVHotMarketSwingCommittee : public QVHotMarketRankListPanel {
    Q_OBJECT
public:
    explicit QVHotMarketSwingCommittee(qint64 marketType, QWidget* parent = nullptr);

    enum Ranking { Swing = 0, Committee = 1 };
    int rankingOfTab(int tab) const override { return tab == 0 ? Swing : Committee; }

    void refreshSwingCommitteeList(bool force = false) { refreshList(force); }
    qint64 swingSelectedRow() const { return selectedRow(Swing); }
    qint64 committeeSelectedRow() const { return selectedRow(Committee); }
    void setSwingSelectedRow(qint64 row) { setSelectedRow(Swing, row); }
    void setCommitteeSelectedRow(qint64 row) { setSelectedRow(Committee, row); }

protected:
    QStringList tabTitles() const override;
};
