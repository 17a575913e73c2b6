#pragma once

#include "data/security/QVStockModel.h"
#include "data/storage/DataTypeFilter.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DelayTimeModel;
class QPushButton;
class SearchView;
class TextFiledCursorSet;

// What a search field reports to its owner (the stock search box). Every method is optional.
class QVSearchFiledDelegate {
public:
    using ModelList = QVStockModel::ModelList;
    virtual ~QVSearchFiledDelegate() = default;
    // After every edit, with the trimmed text.
    virtual void searchViewControlTextDidChange(SearchView* view, const QString& text) { (void)view, (void)text; }
    // After every search, with the filtered results (no value when the engine gave none).
    virtual void searchViewPopUpWindow(SearchView* view, const std::optional<ModelList>& results)
    {
        (void)view, (void)results;
    }
    // The text became empty, the clear button was pressed, or Return was handled.
    virtual void searchViewPopDownWindow(SearchView* view) { (void)view; }
    // Return: the entry the owner picks (null for none).
    virtual std::shared_ptr<QVStockModel> searchViewEnterItem(SearchView* view) { (void)view; return nullptr; }
    virtual void searchViewMoveUpItem(SearchView* view) { (void)view; }
    virtual void searchViewMoveDownItem(SearchView* view) { (void)view; }
    virtual void searchViewScrollPageUpItem(SearchView* view) { (void)view; }
    virtual void searchViewScrollPageDownItem(SearchView* view) { (void)view; }
    // Escape in the field.
    virtual void searchViewCancelOperation(SearchView* view) { (void)view; }
    // Asked per entry only while boards or US OTC securities are excluded; false drops the entry.
    virtual bool searchViewValidateStock(SearchView* view, const QVStockModel& entry)
    {
        (void)view, (void)entry;
        return true;
    }
};

// The text-entry half of a stock search box: a field and a clear button. Typing runs the local
// search at once after a pause and then at most once per 0.32 s, with one trailing run for the
// newest text; results are filtered by the box's settings and handed to the delegate, as are the
// arrows, Page Up/Down, Return and Escape. The box owns the view.
class SearchView : public QWidget {
    Q_OBJECT
public:
    using ModelList = QVStockModel::ModelList;
    // The search itself (the local engine unless replaced).
    using SearchEngine = std::function<std::optional<ModelList>(
        const QString& text, qint64 market, const QList<qint64>& stockTypes, bool supportTechIdx,
        const std::optional<qv::DataTypeFilter>& filter)>;

    static constexpr double kThrottleSeconds = 0.32;
    static constexpr int kClearButtonSize = 20;

    explicit SearchView(QWidget* parent = nullptr);
    ~SearchView() override;

    TextFiledCursorSet* searchFiled() const { return m_field; }
    QPushButton* clearBtn() const { return m_clearBtn; }

    void setDelegate(QVSearchFiledDelegate* delegate) { m_delegate.set(delegate); }
    QVSearchFiledDelegate* delegate() const { return m_delegate.get(); }

    // 0, 1 or 2 search one market; any other value all markets.
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 market) { m_marketType = market; }
    QList<qint64> stockTypes() const { return m_stockTypes; }
    void setStockTypes(const QList<qint64>& types) { m_stockTypes = types; }
    bool supportTechIdx() const { return m_supportTechIdx; }
    void setSupportTechIdx(bool on) { m_supportTechIdx = on; }
    // Industry and concept boards (stock types 7 and 8) kept in the results.
    bool supportSectionStocks() const { return m_supportSectionStocks; }
    void setSupportSectionStocks(bool on) { m_supportSectionStocks = on; }
    // US OTC securities (stock type 200) kept in the results.
    bool supportUSOTC() const { return m_supportUSOTC; }
    void setSupportUSOTC(bool on) { m_supportUSOTC = on; }
    // Extra condition on the master table's data type.
    const std::optional<qv::DataTypeFilter>& dataTypeFilter() const { return m_filter; }
    void setDataTypeFilter(const std::optional<qv::DataTypeFilter>& filter) { m_filter = filter; }

    QColor searchViewBacgroundColor() const { return m_bgColor; }
    void setSearchViewBacgroundColor(const QColor& color);

    const std::optional<ModelList>& resultArr() const { return m_results; }
    DelayTimeModel* delayModel();

    // Line feeds, carriage returns, tabs and "|" removed from both ends.
    static QString filtrateString(const QString& text);

    void clearBtnClick();

    // Tests replace the engine and the clock of the throttle.
    void setSearchEngine(SearchEngine engine);
    void setClock(std::function<QDateTime()> clock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTextMargins();
    void controlTextDidChange();
    void searchWithText(const QString& text);
    bool handleKey(QKeyEvent* event);

    TextFiledCursorSet* m_field = nullptr;
    QPushButton* m_clearBtn = nullptr;
    qv::WeakDelegate<QVSearchFiledDelegate> m_delegate;
    qint64 m_marketType = 0;
    QList<qint64> m_stockTypes;
    bool m_supportTechIdx = true;
    bool m_supportSectionStocks = true;
    bool m_supportUSOTC = true;
    std::optional<qv::DataTypeFilter> m_filter;
    QColor m_bgColor;
    std::optional<ModelList> m_results;
    DelayTimeModel* m_delayModel = nullptr;
    std::function<QDateTime()> m_clock;
    SearchEngine m_engine;
    quint64 m_searchGeneration = 0;
    // The text of the last search run (its results are the ones shown).
    QString m_searchedText;
};
