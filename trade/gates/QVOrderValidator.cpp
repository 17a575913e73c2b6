/*
 * Takes one order through the overnight agreement check and reports a single yes or no.
 * validatedModel starts it and either answers at once or sends the query, whose verdict ends the
 * check or opens the agreement page. Results go through finish, where m_done blocks a second
 * report.
 */
#include "trade/gates/QVOrderValidator.h"

#include "core/base/QVLocalized.h"
#include "trade/gates/QVOrderGateServices.h"
#include "trade/model/gates/QVOrderGateRules.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcOrderValidator, "qv.trade.gates.validator")

using Rules = QVOvernightAgreementRules;

QVOrderValidator::QVOrderValidator(QWidget* owner, Completion completion)
    : QObject(owner), m_owner(owner), m_completion(std::move(completion))
{
}

QVOrderValidator::~QVOrderValidator()
{
    m_done = true; // the agreement window's close reports nothing any more
    // The member is emptied before the closer runs, so nothing reached while the window closes can
    // call it again.
    if (m_closeAgreement)
        std::exchange(m_closeAgreement, nullptr)();
}

QVOrderValidator* QVOrderValidator::validatedModel(const StockEntrustRequest& order, const QVStockItem& item,
                                                   Completion completion, QWidget* owner)
{
    auto* v = new QVOrderValidator(owner, std::move(completion));
    // When no query is needed, the completion runs inside this call, before the caller has the
    // returned pointer to store.
    if (!Rules::needsQuery(order.sessiontype()))
        v->finish(true);
    else
        v->queryOverNightDealSignState(item);
    return v;
}

void QVOrderValidator::finish(bool goOn, const QString& message)
{
    if (m_done)
        return;
    // Set before the alert and the completion: the alert is modal, and its event loop could
    // otherwise deliver another result that would be reported too.
    m_done = true;
    if (!goOn && !message.isEmpty()) {
        auto& s = QVOrderGateServices::current();
        if (s.alert)
            s.alert(message, QVLocalizedString("交易操作失败!"), {QVLocalizedString("确认")});
    }
    if (m_completion)
        m_completion(goOn);
}

void QVOrderValidator::queryOverNightDealSignState(const QVStockItem& item)
{
    // A blank security code stops the order without a message or a query.
    if (item.securityCode().trimmed().isEmpty()) {
        finish(false);
        return;
    }
    auto& s = QVOrderGateServices::current();
    if (!s.httpGet) {
        finish(false, QVLocalizedString(Rules::kQueryFailed));
        return;
    }
    // The validator may be replaced while the request is under way; the guarded pointer then drops
    // the late answer.
    QPointer<QVOrderValidator> self(this);
    s.httpGet(Rules::kQueryPath, {{QStringLiteral("bizType"), Rules::kBizType}},
              [self](bool transportOk, const QJsonValue& answer) {
                  if (!self)
                      return;
                  const auto r = Rules::judgeAnswer(transportOk, answer);
                  switch (r.verdict) {
                  case Rules::Verdict::Go: self->finish(true); break;
                  case Rules::Verdict::ShowAgreement: self->showAgreement(); break;
                  case Rules::Verdict::Stop:
                      qCInfo(lcOrderValidator) << "overnight agreement state unknown: the order stops";
                      self->finish(false, QVLocalizedString(r.message.toUtf8().constData()));
                      break;
                  }
              });
}

void QVOrderValidator::showAgreement()
{
    auto& s = QVOrderGateServices::current();
    m_link = s.overnightAgreementLink ? s.overnightAgreementLink() : QString();
    if (!Rules::linkUsable(m_link) || !s.showAgreement) {
        finish(false, QVLocalizedString(Rules::kNoAgreementPage));
        return;
    }
    QPointer<QVOrderValidator> self(this);
    QVOrderGateServices::AgreementPage page;
    page.onMessage = [self](const QVariant& message, const QString& pageUrl) {
        if (!self)
            return;
        const auto verdict = Rules::bridgeMessage(message, pageUrl, self->m_link);
        if (verdict == Rules::Bridge::Ignore)
            return;
        // The answer is settled before the window closes, so its close reports nothing more.
        self->finish(verdict == Rules::Bridge::Signed);
        if (self->m_closeAgreement)
            self->m_closeAgreement();
    };
    // Closing the page without signing counts as a refusal. After a settled answer this does
    // nothing, because m_done is already set.
    page.onClosed = [self] {
        if (self)
            self->finish(false);
    };
    m_closeAgreement = s.showAgreement(m_owner, m_link, page);
}
