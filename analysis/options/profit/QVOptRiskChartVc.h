// One chart of the risk tab: a header row (title, curve swatch, greek chooser, the greek's value
// and the underlying price at the hovered or current price, the optional help button and
// earliest-expiry note) above a greek curve of the whole position sampled over the profit tab's
// price band. The risk tab host owns two of them and mirrors the hover of one on the other.
#pragma once

#include "analysis/model/options/QVOptRiskModel.h"
#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class DrawViewBgColor;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QVLabel;
class QVOptProfitRiskView;
class QVTipsButton;

class QVOptRiskChartVc : public QWidget {
    Q_OBJECT
public:
    using EventBlock = std::function<void(const QPointF& globalPos)>;

    // drawType: 0 delta, 1 gamma, 2 vega, 3 theta; needExplain: the help button and the note.
    static QVOptRiskChartVc* createOptRiskChartWithType(qint64 drawType, bool needExplain, QWidget* parent = nullptr);
    QVOptRiskChartVc(qint64 drawType, bool needExplain, QWidget* parent = nullptr);
    ~QVOptRiskChartVc() override;

    // Checks, stores and samples: a missing parameter set price or no rows keep the previous
    // curve and values (the note is hidden).
    void configWithStock(const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                         const QList<QVOptsProfitStockModelPtr>& options);
    // The placeholders and an empty curve; the stored inputs and the greek stay.
    void cleanData();

    // The twin chart's mouse, mirrored here.
    void riskMouseEntered(const QPointF& globalPos);
    void riskMouseMoved(const QPointF& globalPos);
    void riskMmouseExited(const QPointF& globalPos);
    void setRiskMouseEnteredBlock(EventBlock block) { m_enteredBlock = std::move(block); }
    void setRiskMouseMovedBlock(EventBlock block) { m_movedBlock = std::move(block); }
    void setRiskMouseExitedBlock(EventBlock block) { m_exitedBlock = std::move(block); }

    // The greek menu, its items rebuilt on every call (the current greek checked).
    QMenu* selCategoryMenu();
    const QStringList& menuTitArray();
    void drawCategoryPopMenuAction();
    // Pops the menu 5 points under the sender, whose frame is given in supView's coordinates.
    void popCarouselStyleAction(QWidget* sender, QMenu* menu, QWidget* supView);
    void selCategoryClickAction(QAction* item);
    void setSelBtnWithTitle(const QString& title);

    qint64 drawType() const { return m_drawType; }
    bool needExplain() const { return m_needExplain; }
    bool isMouseOverTwin() const { return m_mouseEnter; }
    QVOptProfitRiskView* riskView() const { return m_riskView; }
    QVLabel* cashTit() const { return m_cashTit; }
    DrawViewBgColor* lineColorPiece() const { return m_lineColorPiece; }
    QPushButton* selBtn() const { return m_selBtn; }
    QVLabel* riskValue() const { return m_riskValue; }
    QVLabel* sharePrice() const { return m_sharePrice; }
    QLabel* tipsImage() const { return m_tipsImage; }
    QVLabel* tipsLabel() const { return m_tipsLabel; }
    QVTipsButton* explainBtn() const { return m_explainBtn; }
    double riskTitLeadMargin() const { return m_needExplain ? 20.0 : 5.0; }

    static QString explainText();
    static constexpr int kHeaderHeight = 20;
    // The top of the curve view's title line ("风险值"), where a note that has no room in the
    // header row goes.
    static constexpr int kNoteLineTop = 12;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void layoutHeader();
    void initUpdataUI();
    void caculateDrawDataWithStock();
    void addMenuItem();

    qint64 m_drawType = 0;
    bool m_needExplain = false;
    bool m_mouseEnter = false;
    bool m_configured = false;
    QVOptionsModelPtr m_stock;
    QVOptionsProfitParam m_param;
    QList<QVOptsProfitStockModelPtr> m_optionsArray;
    QStringList m_menuTitArray;
    EventBlock m_enteredBlock, m_movedBlock, m_exitedBlock;

    QVOptProfitRiskView* m_riskView = nullptr;
    QVLabel* m_cashTit = nullptr;
    DrawViewBgColor* m_lineColorPiece = nullptr;
    QPushButton* m_selBtn = nullptr;
    QVLabel* m_riskValue = nullptr;
    QVLabel* m_sharePrice = nullptr;
    QLabel* m_tipsImage = nullptr;
    QVLabel* m_tipsLabel = nullptr;
    QVTipsButton* m_explainBtn = nullptr;
    QPointer<QMenu> m_menu;
};
