#pragma once

#include "analysis/model/volatility/QVOptionAnalyzeHandle.h"
#include "analysis/model/volatility/QVVolatiStructModels.h"
#include "analysis/volatility/QVOptAnaPricePickerView.h"
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QHash>
#include <QPointer>

class QVOptAnaFoldButton;
class QVVolatiStructChartView;

// The volatility term structure pane of the volatility analysis page: for up to six chosen
// strikes of the page's US underlying, the implied volatility at every expiry, one line per
// strike. The page hands over the underlying's strikes with its two defaults; the strike picker
// (a pop-up under the strike button) changes the choice, the legend hides and shows lines. Asks
// (10136, its own handler) on every new list or choice, once a minute while the US market
// trades, and on every tick while it holds no lines.
class QVVolatiStructVc : public QVOptionAnalyzeBaseVc,
                         public QVOptAnaPricePickerViewDelegate,
                         public QVOptionAnalyzeHandleDelegate,
                         public QVIndicatorPickViewDelegate,
                         public QVPopWindowDelegate {
    Q_OBJECT
public:
    static constexpr int kLegendHeight = 30;
    static constexpr QSize kPopSize{270, 429};

    explicit QVVolatiStructVc(QWidget* parent = nullptr);
    ~QVVolatiStructVc() override;

    void setStockItem(const std::optional<QVStockItem>& stockItem) override;
    void requestData() override;
    void refreshEvent(bool minute) override;
    // The page's strike texts (an empty text is the separator), its two defaults and the index of
    // the strike after the separator (-1 for none).
    void setStrPriceArr(const QStringList& prices, const QStringList& selected, qsizetype priceIdx) override;
    QStringList strikePriceArr() const override { return m_strikeTexts; }
    // The same with strike models (a null entry is the separator).
    void setStrPriceModels(const QList<std::shared_ptr<QVUsOptionModel>>& rows,
                           const QList<std::shared_ptr<QVUsOptionModel>>& selected, qsizetype priceIdx);
    void clearData();

    const QList<std::shared_ptr<QVUsOptionModel>>& strikePriceModels() const { return m_strikePriceArr; }
    const QList<std::shared_ptr<QVUsOptionModel>>& selStrPriceArr() const { return m_selStrPriceArr; }
    const QList<QVVolatiStructPriceModelPtr>& modelMrr() const { return m_modelMrr; }
    bool windowHasPop() const { return m_windowHasPop; }

    QVOptionAnalyzeHandle* handle();
    QVOptAnaPricePickerView* pickerView();
    QVPopWindow* popWindow();
    QVIndicatorPickView* indicatorView();
    QVVolatiStructChartView* chartView();
    QVOptAnaFoldButton* strikeBtn() const { return m_strikeBtn; }

    void strikeBtnClick();
    // The pop-up's frame in screen coordinates: below the button, right edges aligned.
    QRect popFrame() const;
    void convertToIndicatorArr();

    void priceViewDidSelectChanged(QVOptAnaPricePickerView* picker,
                                   const QList<std::shared_ptr<QVUsOptionModel>>& selected) override;
    void valatiStructCallbackWithResponse(const HqUsoptionVolatilityStructureResponse* response) override;
    void indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view, const QList<QVIndicatorModelPtr>& dataArr) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void layoutContent();
    void showLines(const QList<QVVolatiStructPriceModelPtr>& lines);

    bool m_windowHasPop = false;
    QStringList m_strikeTexts;
    QList<std::shared_ptr<QVUsOptionModel>> m_strikePriceArr;
    QList<std::shared_ptr<QVUsOptionModel>> m_selStrPriceArr;
    QList<QVVolatiStructPriceModelPtr> m_modelMrr;
    QHash<QString, QVVolatiStructPriceModelPtr> m_modelMap;

    QVOptionAnalyzeHandle* m_handle = nullptr;
    QVOptAnaPricePickerView* m_pickerView = nullptr;
    QPointer<QVPopWindow> m_popWindow;
    QVIndicatorPickView* m_indicatorView = nullptr;
    QVVolatiStructChartView* m_chartView = nullptr;
    QVOptAnaFoldButton* m_strikeBtn = nullptr;
};
