/*
 * Shows the statistics of a chosen K-line range in a small tool window that is built once and then
 * shown and hidden. refreshData fills in the texts at hand and requests the share count; the
 * turnover is filled in when chartDataHandlerDidRecvFlowStockIssue is called with the answer. The
 * signs of change and amplitude are kept so that a skin change can colour them again. Closing by
 * code, by Escape or by the window itself ends in the event filter, which runs
 * closeActionCallback.
 */
#include "chart/overlays/KLineStatisticsVC.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/windows/QMSimpleWindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {

// HexArgb writes the alpha as well, so a translucent skin colour keeps its transparency in the
// style sheet.
QString statColourSheet(const QString& theme)
{
    return QStringLiteral("color: %1;").arg(qv::skinColor(theme).name(QColor::HexArgb));
}

} // namespace

KLineStatisticsVC::KLineStatisticsVC(QWidget* mainWindow) : m_mainWindow(mainWindow)
{
    m_reqHandel = std::make_unique<ChartVIewDataRequestHandel>();
    m_reqHandel->setDelegate(this);

    m_window = new QMSimpleWindow(mainWindow);
    m_window->setObjectName(QStringLiteral("klineStatisticsWindow"));
    m_window->setWindowFlag(Qt::Tool, true);
    // Closing must only hide the window: the labels live inside it and are written again by the
    // next refreshData.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->resize(kWidth, kHeight);
    m_window->setFixedSize(kWidth, kHeight);
    m_window->installEventFilter(this);

    m_view = new QWidget(m_window->contentArea());
    m_view->setObjectName(QStringLiteral("klineStatisticsView"));
    auto* outer = new QVBoxLayout(m_window->contentArea());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_view);
    auto* grid = new QGridLayout(m_view);
    grid->setContentsMargins(12, 8, 12, 10);
    grid->setVerticalSpacing(6);
    m_lblWinTitle = new QLabel(m_window);
    m_lblWinTitle->hide(); // the strip draws the window title
    const QStringList captions = {QVLocalizedString("起始时间"), QVLocalizedString("截止时间"),
                                  QVLocalizedString("周期数"),   QVLocalizedString("成交量"),
                                  QVLocalizedString("成交额"),   QVLocalizedString("区间换手"),
                                  QVLocalizedString("区间涨幅"), QVLocalizedString("区间振幅")};
    // Captions and object names are paired by index, so both lists must keep the same order: row 3
    // joins "成交量" with lblVolume, row 7 "区间振幅" with lblZf.
    static const char* const names[8] = {"lblStartDate", "lblEndDate", "lblPeriodCount", "lblVolume",
                                         "lblAmout",     "lblTurnOver", "lblZdf",        "lblZf"};
    for (int i = 0; i < 8; ++i) {
        m_captions[i] = new QLabel(captions[i], m_view);
        m_values[i] = new QLabel(QStringLiteral("--"), m_view);
        m_values[i]->setObjectName(QLatin1String(names[i]));
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_captions[i], i, 0);
        grid->addWidget(m_values[i], i, 1);
    }
    applyColours();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &KLineStatisticsVC::applyColours);
    // Centred on the screen at first.
    if (QScreen* s = QGuiApplication::primaryScreen())
        m_window->move(s->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

KLineStatisticsVC::~KLineStatisticsVC()
{
    // The window pointer may already be null here. The filter is taken off before the deletion so
    // that events sent during the teardown no longer reach this object.
    if (m_window) {
        m_window->removeEventFilter(this);
        delete m_window.data();
    }
}

// The order matters: the loop gives each value label the neutral colour, including change and
// amplitude, so their signed colours are put back at the end from m_signs.
void KLineStatisticsVC::applyColours()
{
    m_window->setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_pop_bg")));
    for (QLabel* l : m_values)
        l->setStyleSheet(statColourSheet(QStringLiteral("kTheme_t_kinterval_item_value")));
    for (QLabel* l : m_captions)
        l->setStyleSheet(statColourSheet(QStringLiteral("kTheme_t_kinterval_item_title")));
    m_lblWinTitle->setStyleSheet(statColourSheet(QStringLiteral("kTheme_t_kinterval_item_value")));
    m_window->setTitleColor(qv::skinColor(QStringLiteral("kTheme_t_kinterval_item_value")));
    setSignedColour(lblZdf(), m_signs[0]);
    setSignedColour(lblZf(), m_signs[1]);
}

void KLineStatisticsVC::setSignedColour(QLabel* label, int sign)
{
    // A positive sign takes the rise colour, zero the stop colour and a negative one the fall
    // colour.
    const QString theme = sign > 0 ? QStringLiteral("kTheme_main_rise")
                                   : (sign == 0 ? QStringLiteral("kTheme_main_stop") : QStringLiteral("kTheme_main_fall"));
    label->setStyleSheet(statColourSheet(theme));
}

void KLineStatisticsVC::refreshData(const KLineStatisticsItem& item)
{
    // Stored before the request below, because the answer works out the turnover from m_item's
    // volume.
    m_item = item;
    const QString title = item.stockCode + QLatin1Char(' ') + QVLocalizedString("区间统计");
    m_lblWinTitle->setText(title);
    m_window->setWindowTitle(title);
    m_window->redrawHeaderView();
    const qv::KLineStatisticsTexts t = qv::KLineStatisticsTexts::of(item);
    lblStartDate()->setText(item.startDate);
    lblEndDate()->setText(item.endDate);
    lblPeriodCount()->setText(t.periodCount);
    lblVolume()->setText(t.volume);
    lblAmout()->setText(t.amount);
    lblZdf()->setText(t.change);
    lblZf()->setText(t.amplitude);
    m_signs[0] = t.changeSign;
    m_signs[1] = t.amplitudeSign;
    setSignedColour(lblZdf(), t.changeSign);
    setSignedColour(lblZf(), t.amplitudeSign);
    // The turnover keeps its text until the share count arrives.
    m_reqHandel->reqQueryFlowStockIssues(item.stockCode, item.dataType, item.endDate);
}

// Completes what refreshData began: the share count arrives as text and is combined with the
// stored volume, and the result goes into both the item and the label.
void KLineStatisticsVC::chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel*, const QString& totShr)
{
    const QString text = qv::KLineStatisticsTexts::turnOverText(m_item.volume, totShr);
    m_item.turnOver = text;
    lblTurnOver()->setText(text);
}

void KLineStatisticsVC::showStatisticsView()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
}

void KLineStatisticsVC::closeStatisticsView()
{
    // The visibility test makes a repeated call do nothing, so closeActionCallback is not run for
    // a window that is already hidden.
    if (m_window && m_window->isVisible())
        m_window->close();
}

bool KLineStatisticsVC::isShown() const
{
    return m_window && m_window->isVisible();
}

bool KLineStatisticsVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        // The close event is only observed: it goes on to the base filter below, and the window
        // then handles it as usual.
        if (event->type() == QEvent::Close) {
            if (closeActionCallback) {
                const auto callback = closeActionCallback; // the callback may replace itself
                callback();
            }
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // close() sends the window a Close event, which comes back through this filter and
            // runs the callback there, so it is not called here as well. Returning true keeps the
            // key press from going further.
            closeStatisticsView();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
