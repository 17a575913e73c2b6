/*
 * Shows a bundled text document in a read-only view, choosing the file by interface language. The
 * constructor builds the view and then loads the document once; loadDocument() can be called again
 * with another path and replaces the whole content. A file that cannot be opened is logged and
 * leaves the view empty.
 */
#include "ui/dialogs/QVDisclaimertWinCtrl.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <mutex>

QVDisclaimertWinCtrl::QVDisclaimertWinCtrl(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("disclaimerWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString());
    // The document is shown on white in either skin.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    // Base is the colour a text view fills itself with, Window the one behind the 20-wide margins;
    // both are white so that no edge shows between them.
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    m_txtView = new QTextEdit(this);
    m_txtView->setObjectName(QStringLiteral("txtView"));
    m_txtView->setReadOnly(true);
    m_txtView->setFrameShape(QFrame::NoFrame);
    m_txtView->setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_txtView);
    loadDocument(resourcePath(QVClientConfig::shareClientConfig().localizedType()));
}

QString QVDisclaimertWinCtrl::resourcePath(qint64 localizedType)
{
    static std::once_flag once;
    // A resource linked in from a static library is not registered by itself, so this is done once
    // before the first path is handed out.
    std::call_once(once, [] { Q_INIT_RESOURCE(disclaimer); });
    switch (localizedType) {
    case 0: return QString::fromUtf8(":/disclaimer/瑞曦资本证券免责声明_jt.txt");
    case 2: return QString::fromUtf8(":/disclaimer/瑞曦资本证券免责声明_en.txt");
    // Type 1 and any unknown value end here.
    default: return QString::fromUtf8(":/disclaimer/瑞曦資本證券免責聲明_ft.txt");
    }
}

void QVDisclaimertWinCtrl::loadDocument(const QString& path)
{
    // Emptied before the file is opened, so that a failure does not leave the former document on
    // show.
    m_txtView->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi).noquote() << "disclaimer document not readable:" << path;
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QFont body = QApplication::font();
    qv::setFontPixels(body, kBodyPointSize);
    QTextCharFormat bodyFormat;
    bodyFormat.setFont(body);
    bodyFormat.setForeground(Qt::black);
    QTextCursor cursor(m_txtView->document());
    cursor.insertText(text, bodyFormat);
    const QString heading = QVLocalizedString("免责声明");
    // indexOf() finds an empty string at 0, so an empty heading is turned into "not found"
    // beforehand.
    const qsizetype at = heading.isEmpty() ? -1 : text.indexOf(heading);
    if (at >= 0) {
        QFont big = body;
        qv::setFontPixels(big, kHeadingPointSize);
        QTextCharFormat headingFormat;
        headingFormat.setFont(big);
        cursor.setPosition(int(at));
        // Offsets in the text serve as document positions because the insertion began at 0 in an
        // emptied document. KeepAnchor makes the selection: a heading of 4 characters found at 10
        // selects 10 to 14.
        cursor.setPosition(int(at + heading.size()), QTextCursor::KeepAnchor);
        // Merging changes just the properties that are set, so the heading keeps the black
        // foreground of the body.
        cursor.mergeCharFormat(headingFormat);
    }
    // The view has its own cursor, apart from the local one used for inserting; moving it to the
    // start brings the first line into sight.
    m_txtView->moveCursor(QTextCursor::Start);
}

void QVDisclaimertWinCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
