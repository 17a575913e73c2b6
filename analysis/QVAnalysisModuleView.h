#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>

// The analysis module's page in the main window until the analysis centre exists: it names the
// module, the analysis it was asked for and what will appear, and reports its place like the
// finished page will. The main window owns it.
class QVAnalysisModuleView : public QWidget {
    Q_OBJECT
public:
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;

    explicit QVAnalysisModuleView(QWidget* parent = nullptr);

    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }
    // Reports the current place (module 3, analysis type, sub-type, extra information).
    void savePreferenceData();
    void selectAnalysisModule(int type, const QVariant& subType, const QVariant& info);

    int analysisType() const { return m_type; }
    QVariant subType() const { return m_subType; }
    QVariant info() const { return m_info; }
    QString title() const;
    QString description() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageCacheReport m_report;
    int m_type = 0;
    QVariant m_subType;
    QVariant m_info;
};
