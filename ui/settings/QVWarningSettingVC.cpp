#include "ui/settings/QVWarningSettingVC.h"

#include "core/base/QVLocalized.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/settings/QVSettingsKit.h"
#include "ui/settings/QVSettingsRequests.h"

#include <QVBoxLayout>

using namespace qv::settings;

QVWarningSettingVC::QVWarningSettingVC(QWidget* parent) : QWidget(parent)
{
    m_client = new qv::SettingsSocketClient(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(10);
    m_segment = segmentBar(this, {QVLocalizedString("风险提示"), QVLocalizedString("股票提醒"),
                                  QVLocalizedString("提醒声音")},
                           360, this);
    outer->addWidget(m_segment, 0, Qt::AlignHCenter);
    auto* panel = new Panel(this);
    outer->addWidget(panel, 1);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(20, 16, 20, 16);
    m_note = label(panel, QVLocalizedString("此页设置暂未开放，请在提醒页面中设置。"), kNoteColor, 10);
    m_note->setWordWrap(true);
    box->addWidget(m_note);
    box->addStretch(1);
    applyPalette(this);
    qv::followTheme(this, [this] { applyPalette(this); });
}

void QVWarningSettingVC::requestUserWarningSetting()
{
    m_client->send(kUserWarningSettingRequest, nullptr, QString::number(kUserWarningSettingRequest),
                   [this](const PBResponse* response) {
                       if (response && response->responsecode() == 0)
                           ++m_answers;
                   });
}

void QVWarningSettingVC::reqTradeFinishedSoundPreference()
{
    MemberPrefGetRequest request;
    request.set_preftype(kTradeFinishedSoundPref);
    m_client->send(84, &request, QString::number(kTradeFinishedSoundPref), [this](const PBResponse* response) {
        if (response && response->responsecode() == 0)
            ++m_answers;
    });
}

void QVWarningSettingVC::jumpTabView(int index)
{
    if (index < 0 || index >= m_segment->count())
        return;
    m_segment->selectSegment(index, false);
}

void QVWarningSettingVC::segmentViewDidSelectIndex(QVSegmentView*, int) {}
