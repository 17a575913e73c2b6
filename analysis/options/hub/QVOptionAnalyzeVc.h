// The option analysis tab of the analysis centre: a small tab bar with combination analysis
// (offered by the white list's combination right) and volatility analysis, the page of the
// selected tab, and for the combination tab a collapsible right-hand panel with the underlying's
// quote and the position's profit analysis, whose expanded state is kept per account. The hub
// forwards the centre's tick and security selections to the page on show and passes the
// position and the profit panel's parameters between the combination page and the panel. The
// centre owns the hub; pages are made on first use and kept.
#pragma once

#include "analysis/model/options/QVOptionCombinCaculateModel.h"
#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"
#include "data/security/QVStockItem.h"
#include "market/home/QVMarketTabView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBaseView;
class QVMarketSatellite;
class QVMarketSatelliteInfoView;
class QVTipsButton;

class QVOptionAnalyzeVc : public QWidget, public QVMarketTabViewDelegate, public QVOptionAnalyzeDataSource {
    Q_OBJECT
public:
    enum TabType : qint64 { kCombination = 0, kVolatility = 1 };
    static constexpr int kRightViewWidth = 360;
    static constexpr int kShrinkBtnWidth = 22;
    static constexpr int kTabHeight = 30;
    static constexpr double kTipFontSize = 11.5;
    static inline const QString kRightViewShrinkKey = QStringLiteral("QVOptsAnalyzeRightViewShrinkKey");

    // The volatility page as the hub drives it (QVOptionVolAnalyzeVc unless a test replaces it).
    struct VolatilityPage {
        QWidget* view = nullptr;
        std::function<void()> threeSecondEvent;
        std::function<void(const QVStockItem&)> selectStock;
    };
    using VolatilityPageFactory = std::function<VolatilityPage(QWidget* parent)>;
    // Tests replace the volatility page's maker before the hub is made (none: the real page).
    static void setVolatilityPageFactory(VolatilityPageFactory factory);
    static VolatilityPage makeVolatilityPage(QWidget* parent, const QVOptionCombinAnalysisVc::MainWindowActions& actions);

    explicit QVOptionAnalyzeVc(QWidget* parent = nullptr);
    ~QVOptionAnalyzeVc() override;

    // What the combination page asks of the main window (the centre installs it).
    void setMainWindowActions(QVOptionCombinAnalysisVc::MainWindowActions actions);

    // ---- The centre's operations.
    void threeSecondEvent();
    void selectStock(const QVStockItem& item);

    // ---- Tab bar and panel.
    void configTabMenu();
    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    void shrinkBtnClick(QVTipsButton* button);
    void judgeRightInfoViewWhetherShow(bool expanded);
    void innerTestStateChangedNotyEvent();

    // ---- What the combination page reads.
    QVOptionsProfitParam* paramForOptionCombinCaculate() override;
    bool getChartIsSelectExpire() override;

    // ---- State.
    qint64 currentType() const { return m_currentType; }
    bool isExpand() const { return m_isExpand; }
    bool supportOptsCombin() const { return m_supportOptsCombin; }
    const QList<qint64>& typesArray() const { return m_typesArray; }
    QVMarketTabView* tabMenu() const { return m_tabMenu; }
    QVTipsButton* shrinkBtn() const { return m_shrinkBtn; }
    int shrinkBtnWidth() const { return m_shrinkBtnWidth; }
    int rightViewWidth() const { return m_rightViewWidth; }
    QWidget* rightBgView() const { return m_rightBgView; }
    QWidget* contentBgView() const { return m_contentBgView; }
    QVOptionCombinAnalysisVc* existingCombinVc() const { return m_combinVc; }
    QWidget* existingVolView() const { return m_volPage.view; }
    // The right-hand panel (made through qv::MarketSatelliteServices). A caller that knows the
    // panel's class reads it as that; the default is the application's.
    template <class Panel = QVMarketSatelliteInfoView>
    Panel* existingRightInfoView() const
    {
        return static_cast<Panel*>(m_rightInfoView);
    }
    // The pages and the panel, made on first use.
    QVOptionCombinAnalysisVc* combinVc();
    QWidget* volView();
    // Null when no panel maker is installed.
    QVMarketSatellite* rightInfoView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTheme();
    void layoutViews();
    QWidget* pageOfType(qint64 type);
    static bool whiteListCombinRight();

    bool m_isExpand = true;
    bool m_supportOptsCombin = false;
    qint64 m_currentType = kCombination;
    QList<qint64> m_typesArray;
    QHash<qint64, QString> m_tabInfoDict;
    int m_rightViewWidth = 0;
    int m_shrinkBtnWidth = kShrinkBtnWidth;

    QVBaseView* m_tabBgView = nullptr;
    QWidget* m_contentBgView = nullptr;
    QVBaseView* m_rightBgView = nullptr;
    QVBaseView* m_vLineView = nullptr;
    QVBaseView* m_hLineView = nullptr;
    QVMarketTabView* m_tabMenu = nullptr;
    QVTipsButton* m_shrinkBtn = nullptr;
    QVOptionCombinAnalysisVc* m_combinVc = nullptr;
    VolatilityPage m_volPage;
    QVOptionCombinAnalysisVc::MainWindowActions m_actions;
    QVMarketSatellite* m_rightInfoView = nullptr;
};
