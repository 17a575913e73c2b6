#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>

// The strategy module's page in the main window until the strategy centre exists: it names the
// module, the strategy menu it was asked for and what will appear, and reports its place like
// the finished page will. The main window owns it.
class QVStrategyModuleView : public QWidget {
    Q_OBJECT
public:
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;

    explicit QVStrategyModuleView(QWidget* parent = nullptr);

    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }
    // Reports the current place (module 2, strategy type, the remembered item).
    void savePreferenceData();
    // Opens a strategy menu with its extra information.
    void selectMenuWithType(int type, const QVariant& extraInfo);

    int strategyType() const { return m_type; }
    QVariant extraInfo() const { return m_extraInfo; }
    QString title() const;
    QString description() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageCacheReport m_report;
    int m_type = 0;
    QVariant m_extraInfo;
};
