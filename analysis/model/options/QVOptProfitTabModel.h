// The widget-free state of the option analysis panel's profit tab: it checks the panel's inputs,
// samples the profit curves at expiry and at the analysis date over the price band with the
// option engine, keeps which of the two curves is shown (never neither), and makes the texts of
// the value boxes. The tab controller owns one and hands its results to the chart views.
#pragma once

#include "analysis/model/options/QVOptionProfitModel.h"
#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QVOptProfitTabModel {
public:
    // The host kind that shows the result table itself (the combination table).
    static constexpr qint64 kTableHostSource = 2;
    static constexpr int kPricePoints = 200;

    // How a profit value is coloured.
    enum class ValueTone { Rise, Fall, Stop };
    struct BoxValue {
        QString text;
        ValueTone tone = ValueTone::Stop;
    };
    // The values the boxes take for one sample; a box without a value keeps what it shows.
    struct BoxValues {
        std::optional<BoxValue> expiry;
        std::optional<BoxValue> intraday;
        std::optional<QString> price;
    };
    // What a click on a value box leads to.
    struct PickResult {
        bool selected = true;    // the box's state after the click (re-selected when it was the last curve)
        bool isEndOption = false; // the probability chart's end flag for the box's day count
        bool isShowExpiry = true;
    };

    explicit QVOptProfitTabModel(qint64 source = 0) : m_source(source) {}

    qint64 source() const { return m_source; }

    // Checks the inputs; when they pass, stores them and samples the curves (true). A call that
    // fails the check changes nothing (false).
    bool configDueDate(const QDate& dueDate, const QDate& todayDate, const QDate& selDate,
                       const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                       const QList<QVOptsProfitStockModelPtr>& options);
    // Samples again from the stored inputs.
    void caculateDrawData();
    // Drops the samples and shows both curves again; the stored inputs stay.
    void cleanData();

    bool showExpiryLine() const { return m_showExpiryLine; }
    bool showIntradayLine() const { return m_showIntradayLine; }
    // Expiry mode unless the analysis-date curve alone is shown.
    bool isShowExpiry() const { return m_showExpiryLine || !m_showIntradayLine; }
    // The probability chart's end flag: the shown mode's day count is 0.
    bool isEndOption() const;
    // A value box was clicked and flipped to `nowSelected`.
    PickResult pickViewClicked(bool expiryBox, bool nowSelected);

    // The boxes' values for a sample; isDefault shows all three whatever curves are shown.
    BoxValues boxValues(const QVOptionProfitModel& sample, bool isDefault) const;
    static BoxValue profitValue(double profit);

    // The box titles: the date as "yyyy/MM/dd" and its day count from today ("(0)" for today);
    // empty when the date is not valid.
    QString expiryTitle() const { return dateTitle(m_expiryDate); }
    QString intradayTitle() const { return dateTitle(m_currentSelDate); }

    const QList<QVOptionProfitModel>& profitArr() const { return m_profitArr; }
    const QList<double>& expireBepPrices() const { return m_expireBepPrices; }
    const QList<double>& intradeBepPrices() const { return m_intradeBepPrices; }
    // The sample at the underlying price (profits only).
    const QVOptionProfitModel& lastPriceModel() const { return m_lastPriceModel; }
    double minPrice() const { return m_minPrice; }
    double maxPrice() const { return m_maxPrice; }

    const QDate& expiryDate() const { return m_expiryDate; }
    const QDate& currentSelDate() const { return m_currentSelDate; }
    const QDate& todayDate() const { return m_todayDate; }
    const QVOptionsModelPtr& stock() const { return m_stock; }
    const QVOptionsProfitParam& param() const { return m_param; }
    const QList<QVOptsProfitStockModelPtr>& optionsArray() const { return m_optionsArray; }

private:
    QString dateTitle(const QDate& date) const;

    qint64 m_source = 0;
    QDate m_expiryDate, m_currentSelDate, m_todayDate;
    QVOptionsModelPtr m_stock;
    QVOptionsProfitParam m_param;
    QList<QVOptsProfitStockModelPtr> m_optionsArray;
    bool m_showExpiryLine = true;
    bool m_showIntradayLine = true;
    QList<double> m_expireBepPrices, m_intradeBepPrices;
    QList<QVOptionProfitModel> m_profitArr;
    QVOptionProfitModel m_lastPriceModel;
    double m_minPrice = 0, m_maxPrice = 0;
};
