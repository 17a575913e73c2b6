#include "analysis/ccass/QVSearchViewController.h"

#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVButton.h"

#include <QKeyEvent>
#include <QTimer>

#include <exception>

QVSearchViewController::QVSearchViewController(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    m_field = new TextFiledCursorSet(this);
    m_field->setFrame(false);
    // Only a click (or the owner) focuses the field: a window that activates does not hand it the
    // focus, which would empty the participant's label.
    m_field->setFocusPolicy(Qt::ClickFocus);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->setTextColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
    QPalette fieldPal = m_field->palette();
    fieldPal.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(fieldPal);
    m_field->setResponDelegate(this);
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { controlTextDidChange(text); });

    const QPixmap closed =
        QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVPanel_closed")).pixmap(12, 12);
    m_cleanBtn = new QVButton(QString(), closed, false, this);
    m_cleanBtn->addTarget(this, [this](QVButton*) { cleanBtnClickAction(); });
    m_cleanBtn->hide();

    setTextFieldCursorColor(qv::ThemeColor::named(QStringLiteral("kTheme_edit_cursor")));
    m_placeholderColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_edit_def"));
    m_resultBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    setTextFieldPlaceholder(QVLocalizedString("输入股票代码/名称/拼音"));
    qv::followTheme(this, [this] {
        m_field->setTextColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
        m_field->setCursorColor(m_cursorColor.color());
        applyPlaceholder();
    });
}

QVSearchViewController::~QVSearchViewController()
{
    m_field->setResponDelegate(nullptr);
    m_field->removeEventFilter(this);
    if (m_resultVc)
        m_resultVc->setMouseDownCallback({});
    if (m_popWindow) {
        m_popWindow->setPopDelegate(nullptr);
        delete m_popWindow.data();
    }
}

std::unique_ptr<QVSearchViewController> QVSearchViewController::searchViewController(QWidget* parent)
{
    return std::make_unique<QVSearchViewController>(parent);
}

void QVSearchViewController::setCurrentText(const QString& text)
{
    m_currentText = text;
    if (!text.isNull())
        m_field->setText(text);
}

void QVSearchViewController::setTextFieldCursorColor(const qv::ThemeColor& color)
{
    m_cursorColor = color;
    m_field->setCursorColor(color.color());
}

void QVSearchViewController::setTextFieldPlaceholder(const QString& text)
{
    if (text.isNull())
        return;
    m_placeholder = text;
    applyPlaceholder();
}

void QVSearchViewController::setTextFieldPlaceholderColor(const qv::ThemeColor& color)
{
    m_placeholderColor = color;
    if (!m_placeholder.isNull())
        applyPlaceholder();
}

void QVSearchViewController::applyPlaceholder()
{
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::PlaceholderText, m_placeholderColor.color());
    m_field->setPalette(pal);
    m_field->setPlaceholderText(m_placeholder);
}

void QVSearchViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // The field takes the width less the clear button and 6 points.
    const int fieldWidth = std::max(0, width() - kCleanBtnWidth - 6);
    m_field->setGeometry(4, 0, std::max(0, fieldWidth - 4), height());
    m_cleanBtn->setGeometry(width() - kCleanBtnWidth - 3, (height() - kCleanBtnWidth) / 2, kCleanBtnWidth, kCleanBtnWidth);
}

// ---------------------------------------------------------------- typing and searching

void QVSearchViewController::controlTextDidChange(const QString& text)
{
    if (!text.isEmpty()) {
        m_cleanBtn->show();
        showResultViewWithSearchKey(text);
    } else {
        m_cleanBtn->hide();
        dismissResultView();
    }
}

void QVSearchViewController::showResultViewWithSearchKey(const QString& key)
{
    if (key.isEmpty()) {
        dismissResultView();
        return;
    }
    popResultViewWithResultArray(QVCountingQueryParticipantHandle::searchWithParticipantString(key, kMaxResults));
}

void QVSearchViewController::popResultViewWithResultArray(const std::optional<QList<QVParticipantModel>>& results)
{
    QVSearchViewControllerDatasource* source = m_datasource.get();
    const std::optional<QRect> frame = source ? source->frameForSearchView(this) : std::nullopt;
    if (!frame)
        return;
    const QSize size = frame->size().isEmpty() ? QSize(kDefaultListWidth, kDefaultListHeight) : frame->size();
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(frame->topLeft(), size), window());
        m_popWindow->setPopDelegate(this);
    }
    if (!m_resultVc) {
        m_resultVc = new QVSearchResultController;
        if (m_resultBgColor.isSet())
            m_resultVc->setBackgroudColor(m_resultBgColor);
        m_resultVc->setMouseDownCallback([this](const QVParticipantModel& picked) {
            if (auto* d = m_delegate.get())
                d->searchViewSelectParticipant(this, picked);
            endEditingAfterChoice();
            dismissResultView();
        });
        m_popWindow->setContentView(m_resultVc);
    }
    m_popWindow->resize(size);
    m_popWindow->setFrameTopLeftPoint(frame->topLeft());
    m_resultVc->setGeometry(QRect(QPoint(0, 0), size));
    if (results && !results->isEmpty()) {
        m_resultVc->setResultArray(results);
        m_resultVc->selectTableViewWithRow(0);
        m_popWindow->popUpWindow();
        m_isPopWindowShow = true;
    } else {
        m_resultVc->setResultArray(std::nullopt);
        // Closing releases the list and the window (the will-close callback).
        m_popWindow->popDownWindow();
    }
}

void QVSearchViewController::dismissResultView()
{
    if (!m_popWindow || !m_isPopWindowShow)
        return;
    // Queued, so that a choice is handled before its window goes.
    QTimer::singleShot(0, this, [this] {
        if (!m_popWindow)
            return;
        if (m_resultVc)
            m_resultVc->setResultArray(std::nullopt);
        m_popWindow->popDownWindow();
        releaseResultWindow();
    });
}

void QVSearchViewController::releaseResultWindow()
{
    if (m_resultVc)
        m_resultVc->setMouseDownCallback({});
    if (m_popWindow) {
        m_popWindow->setPopDelegate(nullptr);
        m_popWindow->hide();
        // It may be closing from inside its own call: gone on the next turn.
        m_popWindow->deleteLater();
    }
    m_popWindow = nullptr;
    m_resultVc = nullptr;
    m_isPopWindowShow = false;
}

void QVSearchViewController::qvPopWindowWillClosed(QVPopWindow* window)
{
    if (window == m_popWindow)
        releaseResultWindow();
}

// ---------------------------------------------------------------- keys, focus, clear button

bool QVSearchViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress && doCommand(static_cast<QKeyEvent*>(event)))
        return true;
    return QVBaseView::eventFilter(watched, event);
}

bool QVSearchViewController::doCommand(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseSelected();
        return true;
    case Qt::Key_Up:
        if (m_resultVc)
            m_resultVc->selectTableViewWithRow(m_resultVc->currentSelecRow() - 1);
        return false;
    case Qt::Key_Down:
        if (m_resultVc)
            m_resultVc->selectTableViewWithRow(m_resultVc->currentSelecRow() + 1);
        return false;
    case Qt::Key_Escape:
        // As the pop window itself does for a key it sees: Escape closes the list.
        dismissResultView();
        return false;
    default:
        return false;
    }
}

void QVSearchViewController::chooseSelected()
{
    std::optional<QVParticipantModel> picked;
    if (m_resultVc) {
        const qint64 row = m_resultVc->currentSelecRow();
        if (row >= 0 && row < m_resultVc->resultArray().size())
            picked = m_resultVc->resultArray().at(row);
    }
    if (auto* d = m_delegate.get())
        d->searchViewSelectParticipant(this, picked);
    if (picked)
        endEditingAfterChoice();
    dismissResultView();
}

void QVSearchViewController::endEditingAfterChoice()
{
    // The field shows the chosen participant's label: it gives up the keyboard, so that the next
    // click into it empties it for a new search instead of typing behind the label.
    if (m_field->hasFocus())
        m_field->clearFocus();
}

void QVSearchViewController::txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field)
{
    if (field == m_field)
        m_field->clear();
}

void QVSearchViewController::txtFieldDidResignFirstResponder(TextFiledCursorSet* field)
{
    if (field != m_field)
        return;
    if (auto* d = m_delegate.get())
        d->searchViewResignFirstResponse(this);
}

void QVSearchViewController::cleanBtnClickAction()
{
    try {
        if (m_field->hasFocus())
            m_field->clearFocus();
        m_field->clear();
        m_cleanBtn->hide();
        dismissResultView();
    } catch (const std::exception& e) {
        qCWarning(lcAnalysis) << "[QVSearchViewController cleanBtnClickAction] 异常捕获：" << e.what();
    }
}
