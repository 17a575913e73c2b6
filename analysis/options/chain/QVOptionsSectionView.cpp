/*
 * Supplies two pieces of the option chain's section table: the strip that heads an expiry and the
 * row that draws a coloured frame. The strip takes its text and colour from a date model and
 * reports a press with its section index, leaving the folding to whoever set the block. The row
 * keeps no colour of its own and asks its table for one at each paint.
 */
#include "analysis/options/chain/QVOptionsSectionView.h"

#include "models/analysis/options/QVOptionChainModels.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/section/QVSectionTableView.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kArrowLeft = 10;
constexpr int kArrowSize = 7;

} // namespace

QVOptionsSectionView::QVOptionsSectionView(QWidget* parent) : QVSectionTableViewSectionHeader(parent)
{
    setObjectName(QStringLiteral("QVOptionsSectionView"));
    m_expandImgView = new QLabel(this);
    // Makes the picture fill the small arrow square whatever the pixmap's own size.
    m_expandImgView->setScaledContents(true);
    m_dateLabel = new QVLabel(this);
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    m_dateLabel->setFont(f);
    m_dateLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_dateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A press anywhere on the strip opens or folds the expiry, also on its arrow and its date.
    m_expandImgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_line = new QWidget(this);
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_line->setAttribute(Qt::WA_StyledBackground);
    // The style sheet holds the colour as fixed text, so it has to be rebuilt on each theme
    // change.
    qv::followTheme(m_line, [this] {
        m_line->setStyleSheet(QStringLiteral("background: %1;").arg(qv::skinColor(QStringLiteral("kTheme_l_grid")).name()));
    });
    m_line->setStyleSheet(QStringLiteral("background: %1;").arg(qv::skinColor(QStringLiteral("kTheme_l_grid")).name()));
}

QVOptionsSectionView::~QVOptionsSectionView() = default;

void QVOptionsSectionView::resizeEvent(QResizeEvent* event)
{
    QVSectionTableViewSectionHeader::resizeEvent(event);
    m_expandImgView->setGeometry(kArrowLeft, (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    // The date starts at 10 + 7 + 2 = 19 and leaves 4 points free on the right: a 200 wide strip
    // gives it 177. The lower bound of 0 covers strips narrower than 23.
    const int x = kArrowLeft + kArrowSize + 2;
    m_dateLabel->setGeometry(x, 0, qMax(0, width() - x - 4), height());
    m_line->setGeometry(0, height() - 1, width(), 1);
}

void QVOptionsSectionView::setModel(const std::shared_ptr<QVOptionDateModel>& model)
{
    // A null model is allowed and leaves a blank title in the main colour. Font, text and colour
    // are all set on each call, so nothing of the previous model remains.
    m_model = model;
    const QString text = model ? model->title : QString();
    QFont f = m_dateLabel->font();
    // Long titles get a smaller font: 18 characters still use 12 pixels, 19 use 10.
    qv::setFontPixels(f, text.size() < 19 ? 12 : 10);
    m_dateLabel->setFont(f);
    m_dateLabel->setText(text);
    m_dateLabel->setTextColor(qv::ThemeColor::named(model && model->priceHadSelect ? QStringLiteral("kTheme_t_focus")
                                                                                  : QStringLiteral("kTheme_t_main")));
}

void QVOptionsSectionView::mousePressEvent(QMouseEvent* event)
{
    QVSectionTableViewSectionHeader::mousePressEvent(event);
    // The index is read at the press, so it is the section the strip stands for at that moment.
    // The mouse button is not checked.
    if (m_clickBlock)
        m_clickBlock(sectionIdx());
}

QVOptsChainRowView::QVOptsChainRowView(QWidget* parent)
    : QVSectionTableRowView(QString::fromLatin1(QVSectionTableView::kRowReuseIdentifier), parent)
{
}

void QVOptsChainRowView::paintEvent(QPaintEvent* event)
{
    QVSectionTableRowView::paintEvent(event);
    QVSectionTableView* table = tableView();
    // The base class has painted by now, so the frame lies on top. Without a table the colour is a
    // default QColor, which is invalid, and an invalid colour means no frame.
    const QColor colour = table ? table->borderColorForIndexPath(indexPath()) : QColor();
    if (!colour.isValid())
        return;
    QPainter p(this);
    p.setPen(QPen(colour, 1.5));
    const double W = width(), H = height();
    p.drawLine(QPointF(0, 0), QPointF(W, 0));
    p.drawLine(QPointF(W, 0), QPointF(W, H));
    p.drawLine(QPointF(W, H), QPointF(0, H));
    // The pen is 1.5 wide and centred on its line, so a line on the widget's edge loses its outer
    // half. At x 1 the left line spans 0.25 to 1.75 and fits inside.
    p.drawLine(QPointF(1, 0), QPointF(1, H));
}
