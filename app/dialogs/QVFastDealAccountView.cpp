#include "app/dialogs/QVFastDealAccountView.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "trade/model/facade/QVTradeDataRequest.h"
#include "trade/model/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"

#include <QApplication>
#include <QtGlobal>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QColor themed(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

// The rows as the scroller's content.
class RowsCanvas : public QWidget {
public:
    RowsCanvas(const QVFastDealAccountView* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_owner->paintRows(p, width(), height());
    }

private:
    const QVFastDealAccountView* m_owner;
};

} // namespace

QVFastDealAccountView::QVFastDealAccountView(int tradeType, QWidget* parent)
    : QWidget(parent), m_tradeType(tradeType), m_viewModel(std::make_unique<QVAccountInfoViewModel>())
{
    setObjectName(QStringLiteral("QVFastDealAccountView"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(false);
    m_canvas = new RowsCanvas(this, m_scroll);
    m_canvas->setObjectName(QStringLiteral("accountRows"));
    m_scroll->setWidget(m_canvas);

    QVAccountInfoViewModel& model = *m_viewModel;
    model.environment().color = [](const QString& name) { return themed(name.toLatin1().constData()); };
    auto holdings = model.requests().holdings;
    model.requests().holdings = [this, holdings](const QString& exchange, bool needShort, bool ignoreUnitPower,
                                                 bool force) {
        ++m_holdingsRequests;
        holdings(exchange, needShort, ignoreUnitPower, force);
    };
    model.updateViewBlock = [this] { rowsBuilt(); };
    model.setIsFastDeal(true);
    model.setTradeType(tradeType);
    // A skin switch colours the values again at once (the rows keep the colours they were built in).
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            [this] { m_viewModel->reloadData(); });
    // The lock state decides between figures and placeholders for as long as the view lives.
    model.addObserver();
    QVNotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(QVDealLockScreenKey),
                                                      [this](const QVNotification&) {
                                                          m_viewModel->lockIconUI();
                                                          m_viewModel->requestDataAction(true);
                                                      });
}

QVFastDealAccountView::~QVFastDealAccountView()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
    m_viewModel->removeObserver();
    m_viewModel->viewDisappearRemoveObserver();
    m_viewModel->updateViewBlock = {};
}

void QVFastDealAccountView::setGate(std::function<bool(int tradeType)> gate)
{
    m_viewModel->environment().allowShowData = [gate = std::move(gate)](int type) { return !gate || gate(type); };
    m_viewModel->lockIconUI();
}

void QVFastDealAccountView::rowsBuilt()
{
    resizeEvent(nullptr);
    m_canvas->update();
    emit rowsChanged();
}

void QVFastDealAccountView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_viewModel->viewAppearAddObserver();
    m_viewModel->reloadData();
    m_viewModel->requestDataAction(true);
}

void QVFastDealAccountView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_viewModel->viewDisappearRemoveObserver();
}

void QVFastDealAccountView::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    const int rowsHeight = int(rows().size() + (m_viewModel->unconvertedNote().isEmpty() ? 0 : 1)) * kRowHeight;
    const bool scrolls = rowsHeight > height();
    const int barWidth = scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    m_canvas->resize(std::max(0, width() - barWidth), std::max(rowsHeight, height()));
}

void QVFastDealAccountView::paintRows(QPainter& p, int w, int h) const
{
    p.fillRect(QRect(0, 0, w, h), themed("kTheme_kmain_bg"));
    const QColor grid = themed("kTheme_l_grid");
    QFont f = QApplication::font();
    f.setPointSizeF(12);
    p.setFont(f);
    const QList<QVAccountBalanceModel>& shown = rows();
    for (int i = 0; i < shown.size(); ++i) {
        const QVAccountBalanceModel& row = shown.at(i);
        const int y = i * kRowHeight;
        p.setPen(themed("kTheme_t_secondary"));
        // A long title (the net-assets title with its currency) takes a smaller font to fit.
        QFont titleFont = f;
        while (QFontMetrics(titleFont).horizontalAdvance(row.title()) > kTitleWidth - 10 && titleFont.pointSizeF() > 8)
            titleFont.setPointSizeF(titleFont.pointSizeF() - 0.5);
        p.setFont(titleFont);
        p.drawText(QRect(6, y, kTitleWidth - 8, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, row.title());
        p.setFont(f);
        p.setPen(row.textColor());
        p.drawText(QRect(kTitleWidth + 4, y, w - kTitleWidth - 12, kRowHeight), Qt::AlignVCenter | Qt::AlignRight,
                   row.detailInfo());
        p.fillRect(QRect(0, y + kRowHeight - 1, w, 1), grid);
    }
    p.fillRect(QRect(kTitleWidth, 0, 1, h), grid);
    // Futures positions without a rate into the display currency are not in the totals.
    const QString note = m_viewModel->unconvertedNote();
    if (!note.isEmpty()) {
        p.setPen(themed("kTheme_t_secondary"));
        p.drawText(QRect(6, int(shown.size()) * kRowHeight, w - 12, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, note);
    }
}
