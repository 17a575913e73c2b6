#pragma once

#include "analysis/model/buyback/QVRepoHistoryModel.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVRepoHistoryChartView;
class QVRepurchaseStatisticsChartView;
class QVTipsButton;

// The history pane under the buyback search list. Market mode shows the monthly count of
// companies buying back since January 2009 against the index's monthly close; company mode
// shows the company's daily closes over the chosen range with its buyback days circled. A header
// strip holds the title and a button that collapses or expands the pane (the host resizes it);
// the choice is kept per account. It loads only when the search list hands it a new selection.
class QVRepoHistoryViewController : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 36;
    static constexpr const char* kBtnStatusKey = "QVCountingRepoHistoryBtnStatus";

    explicit QVRepoHistoryViewController(QWidget* parent = nullptr);
    ~QVRepoHistoryViewController() override;

    // Run once, after the host has set its block (also on first show or first selection).
    void setup();
    void setExpandBtnClickBlock(std::function<void(bool expanded)> block) { m_expandBtnClickBlock = std::move(block); }

    void updateHistoryDataWithSelectType(int selectType, const std::optional<QVStockItem>& stockItem,
                                         const QDate& startDate, const QDate& endDate);
    void selectHistoryCircleWithDate(const QDate& date);
    // The collapse button's click.
    void expendBtnClick();

    QVRepoHistoryModel& historyModel() { return m_model; }
    QVRepoHistoryChartView* historyChartView() const { return m_historyChartView; }
    QVRepurchaseStatisticsChartView* staticsChartView() const { return m_staticsChartView; }
    QWidget* contentView() const { return m_contentView; }
    QLabel* headerTitleLabel() const { return m_titleLabel; }
    QVTipsButton* expendBtn() const { return m_expendBtn; }
    int selecType() const { return m_selecType; }
    const QList<QVRepoModel>& repoModelArray() const { return m_repoModelArray; }
    // The button's look: its image name and tip text.
    QString expandImageName() const { return m_imageName; }
    QString expandTipText() const { return m_tipText; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateExpandBtnInfoWithStatus(bool expanded);
    void changeChartView();
    void layoutContent();

    bool m_isSetup = false;
    QVRepoHistoryModel m_model;
    QWidget* m_header = nullptr;
    QLabel* m_titleLabel = nullptr;
    QVTipsButton* m_expendBtn = nullptr;
    QWidget* m_contentView = nullptr;
    QVRepurchaseStatisticsChartView* m_staticsChartView = nullptr;
    QVRepoHistoryChartView* m_historyChartView = nullptr;
    std::function<void(bool)> m_expandBtnClickBlock;
    int m_selecType = 0;
    std::optional<QVStockItem> m_stockItem;
    QDate m_startDate, m_endDate;
    QList<QVRepoModel> m_repoModelArray;
    QString m_imageName, m_tipText;
    // The selection whose loading runs: mode, company code, range.
    struct Selection {
        int type = -1;
        QString code;
        QDate start, end;
        bool operator==(const Selection&) const = default;
    };
    std::optional<Selection> m_loading;
};
