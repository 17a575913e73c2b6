#include "strategy/centre/QVMyStrategyCell.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "strategy/model/QVMyStrategySummary.h"
#include "models/strategy/QVStrategyShareInfo.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QJsonArray>
#include <QtGlobal>


QVMyStrategyCell::QVMyStrategyCell(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    m_contentBgView = new QVBaseView(this);
    m_typeBgView = new QVBaseView(this);
    m_typeNameLabel = new QVLabel(m_typeBgView);
    m_typeNameLabel->setAlignment(Qt::AlignCenter);
    m_typeNameLabel->setTextColor(QColor(Qt::white));
    QFont typeFont;
    qv::setFontPixels(typeFont, 12);
    m_typeNameLabel->setFont(typeFont);
    m_nameLabel = new QVLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("planNameLabel"));
    m_nameLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    QFont nameFont;
    qv::setFontPixels(nameFont, 14);
    m_nameLabel->setFont(nameFont);
    m_conditionLabel = new QVLabel(this);
    m_conditionLabel->setObjectName(QStringLiteral("planConditionLabel"));
    m_conditionLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    QFont condFont;
    qv::setFontPixels(condFont, 12);
    m_conditionLabel->setFont(condFont);
    m_conditionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_conditionLabel->setWordWrap(true);
    // Names and conditions come from the account's store: shown as typed, never as markup.
    for (QVLabel* l : {m_typeNameLabel, m_nameLabel, m_conditionLabel})
        l->setTextFormat(Qt::PlainText);
    // The summary has no blanks and the strip is narrow: both break at any character, so that
    // texts without blanks between their words (other languages) wrap instead of being cut.
    m_conditionLabel->setWrapAnywhere(true);
    // A summary longer than the card holds ends in an ellipsis after its last whole item; the
    // whole of it is the tip.
    m_conditionLabel->setLineBreakMode(Qt::ElideRight);
    m_conditionLabel->setElideAfter(QLatin1Char(','));
    m_typeNameLabel->setWrapAnywhere(true);

    auto makeButton = [this](const char* image, void (QVMyStrategyCell::*action)()) {
        auto* b = new QVButton(QString(), QVSkinThemeManager::shareSkinManager().commonImageForName(QString::fromLatin1(image)).pixmap(16, 16),
                               true, this);
        b->setHoverImage(b->image());
        b->addTarget(this, [this, action](QVButton*) { (this->*action)(); });
        b->hide();
        return b;
    };
    m_editBtn = makeButton("QVCommon_dtbar_edit", &QVMyStrategyCell::editBtnClick);
    m_copiedBtn = makeButton("QVCommon_copy", &QVMyStrategyCell::copiedBtnClick);
    m_deleteBtn = makeButton("QVCommon_btn_rub", &QVMyStrategyCell::deleteBtnClick);
}

void QVMyStrategyCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    m_contentBgView->setGeometry(rect());
    m_typeBgView->setGeometry(0, 0, 22, h);
    m_typeNameLabel->setGeometry(0, 0, 22, h);
    m_typeNameLabel->setWordWrap(true);
    m_nameLabel->setGeometry(32, 8, qMax(0, w - 32 - 90), 20);
    m_conditionLabel->setGeometry(32, 32, qMax(0, w - 40), h - 36);
    int x = w - 24;
    for (QVButton* b : {m_deleteBtn, m_copiedBtn, m_editBtn}) {
        b->setGeometry(x, 8, 18, 18);
        x -= 26;
    }
}

void QVMyStrategyCell::setButtonsHidden(bool hidden)
{
    for (QVButton* b : {m_editBtn, m_copiedBtn, m_deleteBtn}) {
        b->setVisible(!hidden);
        if (!hidden)
            b->raise();
    }
}



void QVMyStrategyCell::setPlanModel(const QVStrataryMyPlanModel& plan)
{
    setButtonsHidden(true);
    m_planModel = plan;
    const qint64 kind = plan.pickType();
    const QString strip = configVerticalString(kind);
    m_typeNameLabel->setText(strip);
    QFont stripFont = m_typeNameLabel->font();
    qv::setFontPixels(stripFont, strip.size() >= 6 ? 10 : 12);
    m_typeNameLabel->setFont(stripFont);
    // Ideographs stand one under the other in the narrow strip; a title in letters would break a
    // letter or two to a line there, so it is turned on its side and reads whole along the strip.
    m_typeNameLabel->setSideways(stripReadsSideways(strip));
    m_nameLabel->setText(plan.name());
    const QJsonObject dict = plan.conditionDict().value_or(QJsonObject());
    const QString color = stripColorName(kind);
    if (color.isEmpty()) {
        // A kind this list does not know: no colour and no summary, whatever the row showed before.
        m_typeBgView->setBackgroundColor(qv::ThemeColor());
        showSummary(QString());
        return;
    }
    m_typeBgView->setBackgroundColor(qv::ThemeColor::named(color));
    switch (kind) {
    case 1: configWarrantConditionLabel(dict); break;
    case 8: configUsOptionLabelWithConditionInfo(dict); break;
    default: configStockPickerConditionLabel(dict, QVStrategyShareInfo::marketForPickType(kind)); break;
    }
}

void QVMyStrategyCell::setIsSelected(bool selected)
{
    m_isSelected = selected;
    m_contentBgView->setBackgroundColor(selected ? m_selectedColor : m_defaultColor);
}

void QVMyStrategyCell::editBtnClick()
{
    if (m_editBlock)
        m_editBlock(m_planModel);
}

void QVMyStrategyCell::copiedBtnClick()
{
    if (m_copyBlock)
        m_copyBlock(m_planModel);
}

void QVMyStrategyCell::deleteBtnClick()
{
    if (m_deleteBlock)
        m_deleteBlock(m_planModel, m_currentRow);
}

void QVMyStrategyCell::mouseEntered()
{
    setButtonsHidden(false);
    m_contentBgView->setBackgroundColor(m_isSelected ? m_selectedColor : m_hoverColor);
}

void QVMyStrategyCell::mouseExited()
{
    setButtonsHidden(true);
    m_contentBgView->setBackgroundColor(m_isSelected ? m_selectedColor : m_defaultColor);
}

void QVMyStrategyCell::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void QVMyStrategyCell::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

void QVMyStrategyCell::configStockPickerConditionLabel(const QJsonObject& dict, qint64 marketType)
{
    showSummary(QVStrategyShareInfo::getMyStrategyBaseStringWithDict(dict, marketType));
}

void QVMyStrategyCell::configWarrantConditionLabel(const QJsonObject& dict)
{
    showSummary(warrantSummary(dict));
}

void QVMyStrategyCell::configUsOptionLabelWithConditionInfo(const QJsonObject& dict)
{
    showSummary(usOptionSummary(dict));
}

void QVMyStrategyCell::showSummary(const QString& summary)
{
    // A summary's last item carries no separator (an option plan without a strike count, a
    // picker plan, end theirs with one).
    QString text = summary;
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    m_conditionLabel->setText(text);
    // The tip reads the whole summary, a condition to a line (all on one line, a long summary ran
    // past the screen's edges).
    QString tip = text;
    tip.replace(QLatin1Char(','), QStringLiteral(",\n"));
    tip.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    m_conditionLabel->setToolTip(tip);
}

bool QVMyStrategyCell::stripReadsSideways(const QString& title)
{
    for (const QChar c : title) {
        // Letters below the CJK blocks (Latin, Greek, Cyrillic and the like) are written across.
        if (c.isLetterOrNumber() && c.unicode() < 0x2E80)
            return true;
    }
    return false;
}

QString QVMyStrategyCell::configVerticalString(qint64 pickType) { return qv::plansummary::kindTitle(pickType); }
QString QVMyStrategyCell::stripColorName(qint64 pickType) { return qv::plansummary::kindColorName(pickType); }
QString QVMyStrategyCell::formatStringWithMin(const QString& min, const QString& max) { return qv::plansummary::rangeText(min, max); }
QString QVMyStrategyCell::updatePublisherLabel(const QStringList& codes) { return qv::plansummary::issuerNames(codes); }
QString QVMyStrategyCell::warrantSummary(const QJsonObject& dict) { return qv::plansummary::warrantSummary(dict); }
QString QVMyStrategyCell::usOptionSummary(const QJsonObject& dict) { return qv::plansummary::usOptionSummary(dict); }
