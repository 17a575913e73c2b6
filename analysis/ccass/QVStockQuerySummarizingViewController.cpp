#include "analysis/ccass/QVStockQuerySummarizingViewController.h"

#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVThemeColor.h"

QVStockQuerySummarizingViewController::QVStockQuerySummarizingViewController(QWidget* parent)
    : QVBaseView(parent), m_model(new QVStockQuerySummarizingModel(this))
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_scrollView = new QVScrollView(this);
    m_document = new QWidget;
    m_scrollView->setDocumentView(m_document);
    m_summarizingInfoVc = new QVSummarizingInfoTableViewContrller(0, m_document);
    m_model->setChangedHandler([this] { reloadTables(); });
    qv::followTheme(this);
}

QVStockQuerySummarizingViewController::~QVStockQuerySummarizingViewController() = default;

void QVStockQuerySummarizingViewController::selectStockItem(const QVStockItem& item, const QDate& date)
{
    m_summarizingInfoVc->setDateWithDateString(date.toString(QStringLiteral("yyyy/MM/dd")));
    m_model->selectStockItem(item, date);
}

void QVStockQuerySummarizingViewController::reloadTables()
{
    m_summarizingInfoVc->setDataArray(m_model->summaryRows());
    auto place = [this](QPointer<QVSummarizingInfoTableViewContrller>& table, quint64 kind,
                        const QList<QVSummarizingInfoModel>& rows) {
        if (rows.isEmpty()) {
            delete table.data(); // a later need makes a new one
            return;
        }
        if (!table) {
            table = new QVSummarizingInfoTableViewContrller(kind, m_document);
            table->show();
        }
        table->setDataArray(rows);
    };
    place(m_transferOutVc, 1, m_model->transferOutRows());
    place(m_notMarketTransferVc, 2, m_model->notMarketTransferRows());
    layoutTables();
}

void QVStockQuerySummarizingViewController::layoutTables()
{
    const int w = width();
    int y = 0;
    m_summarizingInfoVc->setGeometry(0, y, w, kSummaryHeight);
    y += kSummaryHeight;
    for (QVSummarizingInfoTableViewContrller* t : {m_transferOutVc.data(), m_notMarketTransferVc.data()})
        if (t) {
            t->setGeometry(0, y, w, kTransferHeight);
            y += kTransferHeight;
        }
    m_document->resize(w, y);
}

void QVStockQuerySummarizingViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_scrollView->setGeometry(rect());
    layoutTables();
}
