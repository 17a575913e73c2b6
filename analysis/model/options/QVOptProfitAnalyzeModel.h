#pragma once

// The state and rules of the option profit analysis panel, without its widgets: the position it
// analyses (legs, stock leg, contract-code map), its parameter set and dates, the parameter
// request (10142) and its reply, the periodic refresh count, the expiry handling, the direction
// and the rules of its three inputs. The panel widget owns one and shows what it holds; the tabs
// are told to recompute through onConditionsChanged. Main thread only.

#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QVStrategyReqHandler;
class HqOptionProfitLossParamResponse;

class QVOptProfitAnalyzeModel : public QVStrategyReqHandlerDelegate {
public:
    // Sources: the detail page, the strategy centre, the market and option analysis pages.
    static constexpr quint64 kSourceDetail = 0;
    static constexpr quint64 kSourceStrategy = 1;
    static constexpr quint64 kSourceCombination = 2;

    static constexpr qint64 kDefaultPriceRange = 30;
    static constexpr qint64 kPriceRangeMin = 5;
    static constexpr qint64 kPriceRangeMax = 100;
    static constexpr qint64 kVolChangeMin = -1000;
    static constexpr qint64 kVolChangeMax = 1000;
    static constexpr int kRefreshEvery = 3;

    // The inputs of the condition area.
    enum class Field { Volatility, PriceRange, Date };

    explicit QVOptProfitAnalyzeModel(quint64 source);
    ~QVOptProfitAnalyzeModel() override;
    QVOptProfitAnalyzeModel(const QVOptProfitAnalyzeModel&) = delete;
    QVOptProfitAnalyzeModel& operator=(const QVOptProfitAnalyzeModel&) = delete;

    quint64 source() const { return m_source; }
    // Sources 0 and 1 set every leg's direction themselves.
    bool ownsDirection() const { return m_source != kSourceCombination; }

    // ---- Hooks of the panel.
    // The position or the parameters changed while a price is known: the tabs recompute.
    std::function<void()> onConditionsChanged;
    // The position was cleared: the tabs drop their curves.
    std::function<void()> onCleared;
    // Texts or enabled states of the inputs changed.
    std::function<void()> onInputsChanged;
    // Today's US Eastern calendar date; the server clock's unless replaced (tests).
    void setTodayProvider(std::function<QDate()> provider) { m_todayProvider = std::move(provider); }
    // Where parameter requests go; the model's own request handler unless replaced (tests).
    using RequestSender = std::function<void(const QList<QVOptsProfitStockModelPtr>& legs)>;
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }
    QVStrategyReqHandler* handler() const { return m_handler.get(); }

    // ---- Operations of the hosts.
    // Loads a position: an optional stock leg and the option legs in order.
    void configDataWithRelatedStock(const QVOptionsModelPtr& relatedStock,
                                    const QList<QVOptsProfitStockModelPtr>& optionModels);
    // The host's periodic refresh: asks the parameters again on every third call once a price is
    // known, on every call before that.
    void refreshAction();
    // The parameter set (in source 2 the combination page fills it in place).
    QVOptionsProfitParam& param() { return m_param; }
    const QVOptionsProfitParam& param() const { return m_param; }

    // ---- Actions of the panel.
    // The reset button: range 30, shift 0, buy, analysis date today; recomputes.
    void resetAction();
    // The buy or sell button (sources 0 and 1): every leg follows and the parameters are asked.
    void setDirection(bool isBuy);
    // Minus (-1) or plus (+1) of an input; a refused step changes nothing and returns false.
    bool step(Field field, int delta);
    // A day picked in the calendar.
    void chooseDate(const QDate& date);
    // Typing rules of the editable inputs: the text on entering the field, the text after each
    // change, and leaving the field (stores the clamped value and recomputes).
    static QString textOnEnter(Field field, const QString& text);
    static QString textWhileTyping(Field field, const QString& text);
    void commitText(Field field, const QString& text);

    // ---- State.
    const QList<QVOptsProfitStockModelPtr>& optionModels() const { return m_optionModels; }
    const QHash<QString, QVOptsProfitStockModelPtr>& optionMap() const { return m_optionMap; }
    const QVOptionsModelPtr& relatedStock() const { return m_relatedStock; }
    QDate todayDate() const { return m_todayDate; }
    QDate expireDate() const { return m_expireDate; }
    QDate currentSelDate() const { return m_currentSelDate; }
    bool isBuy() const { return m_isBuy; }
    qint64 refreshCount() const { return m_refreshCount; }
    bool dateEnabled() const { return m_dateEnabled; }
    bool minusEnabled(Field field) const;
    bool plusEnabled(Field field) const;
    // The texts the inputs show: "0%", "±30%", "yy/MM/dd" or "--" before a leg is known.
    QString text(Field field) const;
    static QString volText(qint64 value);
    static QString priceRangeText(qint64 value);
    static QString dateText(const QDate& date);

    // ---- Internal steps, public for the panel and for tests.
    void requestProfitData();
    void optionProfitAnalyzeDidReceiveDetail(QVStrategyReqHandler* handler,
                                             const HqOptionProfitLossParamResponse& response,
                                             bool isAutoRefresh) override;
    void handleOptionsExpiryDate();
    // Today's date taken again from the clock.
    void confitDateData();
    void setCurrentSelDate(const QDate& date);
    void conditionsChanged();
    void cleanData();

private:
    void handleResetAction();
    void applyDirectionToLegs();
    void updateDateButtons();
    void inputsChanged();

    quint64 m_source = 0;
    QList<QVOptsProfitStockModelPtr> m_optionModels;
    QHash<QString, QVOptsProfitStockModelPtr> m_optionMap;
    QVOptionsModelPtr m_relatedStock;
    QVOptionsProfitParam m_param;
    QDate m_todayDate;
    QDate m_expireDate;
    QDate m_currentSelDate;
    bool m_isBuy = true;
    qint64 m_refreshCount = 0;
    bool m_dateEnabled = false;
    bool m_dateMinusEnabled = false;
    bool m_datePlusEnabled = false;
    std::function<QDate()> m_todayProvider;
    RequestSender m_sender;
    std::unique_ptr<QVStrategyReqHandler> m_handler;
};
