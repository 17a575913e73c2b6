#pragma once

#include "analysis/ipo/analyzer/QVNewStockAnalyzerMenuVc.h"
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "data/security/QVStockItem.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVTipsButton;
class QVNewStockAnalyzerMiddleVc;

// The new-stock analyzer tab of the IPO centre: the condition column on the left (300 points,
// collapsible), and on the right a top bar (collapse button, count label, result-set / full-list
// mode) over the distribution chart and the result list. Every condition change goes to the
// list and the chart; the count label shows the server's match count, naming the stock whose
// similar IPOs are shown after a jump from the IPO centre. The mode and the column's state are
// kept per account. The stock selected in the list goes to the IPO centre. Owned by the IPO
// centre, which gives it its 3-second tick while the tab is shown.
class QVNewStockAnalyzerVc : public QWidget, public QVStrategyDropDrowMenuViewDelegate, public QVNewStockAnalyzerMenuVcDelegate {
    Q_OBJECT
public:
    static constexpr int kLeftMenuWidth = 300;
    static constexpr int kTopBarHeight = 34;

    explicit QVNewStockAnalyzerVc(QWidget* parent = nullptr);
    ~QVNewStockAnalyzerVc() override;

    // The IPO centre's jump: the stock whose similar IPOs are shown and their presets.
    void filtrateWithConditionInfoes(const QList<QVNewStockAnalyzerPreset>& presets, const std::optional<QVStockItem>& stock);
    void filtrateWithConditionInfoes(const QList<QVNewStockAnalyzerPreset>& presets);
    void threeSecondRefreshEvent();
    using SelectStockChangedBlock = std::function<void(const QVStockItem&)>;
    void setSelectStockChangedBlock(SelectStockChangedBlock block) { m_selectStockChangedBlock = std::move(block); }

    void menuVcDidConditionChangedWithParams(const QList<PickerConditionParam>& params, const QStringList& changedIds,
                                             bool isAutoChange) override;
    void menuVcDidClickResetBtn() override;
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                         const QVDropDownMenuItem& item) override;
    void updateCountLabel(qint64 count);
    void configLeftExpandState();
    // The collapse button's click.
    void toggleLeftExpand();

    bool leftExpandState() const { return m_leftExpandState; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QVNewStockAnalyzerMenuVc* leftMenuVc() const { return m_leftMenuVc; }
    QVNewStockAnalyzerMiddleVc* middleVc() const { return m_middleVc; }
    QVStrategyDropDrowMenuView* typeMenuView() const { return m_typeMenuView; }
    QVTipsButton* leftExpandBtn() const { return m_leftExpandBtn; }
    QWidget* leftMenuBgView() const { return m_leftMenuBgView; }
    QWidget* listBgView() const { return m_listBgView; }
    QLabel* countLabel() const { return m_countLabel; }
    // The count text and the part of it in the focus colour.
    const QString& countText() const { return m_countText; }
    const QString& countFocusText() const { return m_countFocus; }
    const QString& leftExpandTip() const { return m_leftExpandTip; }
    const QString& leftExpandImageName() const { return m_leftExpandImage; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutUI();
    void renderCountLabel();

    QWidget* m_leftMenuBgView = nullptr;
    QWidget* m_listTopBgView = nullptr;
    QWidget* m_leftExpandBgView = nullptr;
    QWidget* m_resultBgView = nullptr;
    QLabel* m_countLabel = nullptr;
    QWidget* m_listBgView = nullptr;
    QVNewStockAnalyzerMenuVc* m_leftMenuVc = nullptr;
    QVNewStockAnalyzerMiddleVc* m_middleVc = nullptr;
    QVTipsButton* m_leftExpandBtn = nullptr;
    QVStrategyDropDrowMenuView* m_typeMenuView = nullptr;
    bool m_leftExpandState = true;
    std::optional<QVStockItem> m_stockItem;
    SelectStockChangedBlock m_selectStockChangedBlock;
    QString m_leftImageName;
    QString m_rightImageName;
    QString m_leftExpandTip;
    QString m_leftExpandImage;
    qint64 m_count = 0;
    QString m_countText;
    QString m_countFocus;
    qsizetype m_focusStart = -1;
};
