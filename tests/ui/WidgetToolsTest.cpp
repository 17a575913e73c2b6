// The widget operations of the generic utilities, headless.
#include "tests/support/TestEnvironment.h"
#include "ui/common/WidgetTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using qv::WidgetTools;

namespace {
// Once `ready` holds and a modal file panel is open, runs `answer` on it once. Polls the event
// loop's state rather than guessing when the panel will be up, so a loaded machine only waits.
void whenPanelOpen(std::function<bool()> ready, std::function<void(QFileDialog*)> answer)
{
    // The timer belongs to the application and not to the calling scope, so it keeps firing from
    // inside the panel's nested event loop after this function has returned.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    // Using the timer as the context object ties the connection to its lifetime. The lambda owns
    // both callables after the moves, but whatever they captured by reference must still be alive
    // when the panel opens.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready = std::move(ready), answer = std::move(answer)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // All three conditions are tried again at the next tick, 10 ms later. With two polls
        // waiting on one panel, `ready` decides which of them may act.
        if (!dialog || !dialog->isVisible() || !ready())
            return;
        // Stopping comes before the answer because closing the dialog can run more events, and a
        // second tick would then answer twice. The deletion is deferred because this code runs
        // inside the timer's own signal, and the lambda that holds `answer` goes with the timer.
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start();
}

// Answers the next modal file panel: picks `name` in `folder` and accepts, or cancels.
void answerNextPanel(const QString& folder, const QString& name, bool accept)
{
    // Captured by value, because the panel opens after this function has returned and the caller's
    // strings may be temporaries.
    whenPanelOpen([] { return true; }, [=](QFileDialog* dialog) {
        if (!accept) {
            dialog->reject();
            return;
        }
        // The directory is set before the name so that the bare name is resolved inside `folder`.
        dialog->setDirectory(folder);
        // Type the name, as a user would.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(name);
        // QFileDialog declares accept() protected while QDialog has it public. The call is
        // virtual, so the file dialog's own checks still run.
        static_cast<QDialog*>(dialog)->accept();
    });
}
} // namespace

TEST(WidgetTools, FocusTrainIsChainedAndReadBack)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* a = new QLineEdit(&window);
    auto* b = new QLineEdit(&window);
    auto* c = new QLineEdit(&window);
    // The widgets are created and laid out as a, b, c. The train below uses c, a, b, so Qt's
    // default tab order can't satisfy the check by chance.
    for (QWidget* w : {a, b, c})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);

    WidgetTools::windowSetFirstResponderTrain(&window, {c, a, b});
    EXPECT_EQ(window.focusWidget(), c);
    EXPECT_EQ(WidgetTools::firstResponderTrainForWindow(&window), (QList<QWidget*>{c, a, b}));
    // An empty train must leave the focus where the previous call put it, on c.
    WidgetTools::windowSetFirstResponderTrain(&window, {});  // nothing happens
    EXPECT_EQ(window.focusWidget(), c);
}

TEST(WidgetTools, ControlsAndViews)
{
    QWidget view;
    auto* field = new QLineEdit(QStringLiteral("hello world"), &view);
    field->setObjectName(QStringLiteral("name"));
    WidgetTools::setTextField(field, QColor(Qt::red));
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::red));
    // A TextRange is a start and a length: in "hello world" position 6 with length 5 selects
    // "world".
    WidgetTools::setTextField(field, qv::TextRange{6, 5});
    EXPECT_EQ(WidgetTools::selectionForTextField(field), (qv::TextRange{6, 5}));
    // Length 0 means a bare caret. QLineEdit reports no selection start in that state, so the
    // range read back has to come from the cursor position, here 3.
    WidgetTools::setTextField(field, qv::TextRange{3, 0});
    EXPECT_EQ(WidgetTools::selectionForTextField(field), (qv::TextRange{3, 0}));

    QPushButton button(QStringLiteral("OK"));
    WidgetTools::setButton(&button, QColor(Qt::blue));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::blue));

    // The returned label is a child of `view`, as is `field`, so the view deletes both and the
    // test must not.
    QLineEdit* label = WidgetTools::makeATextFieldInLabelAppearance(&view);
    EXPECT_TRUE(label->isReadOnly());
    EXPECT_FALSE(label->hasFrame());
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label->parent(), &view);

    // The identifier is matched against the object name set on the field above. An unknown name
    // and a null root both give nullptr.
    EXPECT_EQ(WidgetTools::subViewWithIdentifier(QStringLiteral("name"), &view), field);
    EXPECT_EQ(WidgetTools::subViewWithIdentifier(QStringLiteral("none"), &view), nullptr);
    EXPECT_EQ(WidgetTools::subViewWithIdentifier(QStringLiteral("name"), nullptr), nullptr);

    WidgetTools::constraintWithTargetWidth(field, 120);
    WidgetTools::constraintWithTargetHeight(field, 30);
    // One bound is read per axis: the lower one for the width and the upper one for the height.
    EXPECT_EQ(field->minimumWidth(), 120);
    EXPECT_EQ(field->maximumHeight(), 30);

    view.resize(50, 40);
    // The picture is measured in device pixels: at a ratio of 2 the 50 x 40 view gives 100 x 80.
    EXPECT_EQ(WidgetTools::screenshotPdfForView(&view).size(), QSize(50, 40) * view.devicePixelRatioF());
}

TEST(WidgetTools, TableColumnTitlesByIdentifier)
{
    // The model needs its two columns before the headers are set, since QStandardItemModel refuses
    // header data for a section it doesn't have.
    QStandardItemModel model(1, 2);
    // A column's identifier is kept in the header under Qt::UserRole, apart from the visible
    // title. "price" therefore leads to section 1 and changes the display text there.
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("code"), Qt::UserRole);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("price"), Qt::UserRole);
    QTableView table;
    table.setModel(&model);
    WidgetTools::setTableView(&table, QStringLiteral("price"), QStringLiteral("最新价"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("最新价"));
    // An identifier that matches no column must not fall back to the first one, so column 0 is the
    // one examined.
    WidgetTools::setTableView(&table, QStringLiteral("missing"), QStringLiteral("x"));
    EXPECT_NE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("x"));
}

TEST(WidgetTools, TextViewScrollsToItsEnd)
{
    QPlainTextEdit text;
    text.resize(200, 60);
    // A hundred lines are far more than 60 points can show. With text that fitted, the scroll
    // bar's maximum would be 0 and the final check would prove nothing.
    for (int i = 0; i < 100; ++i)
        text.appendPlainText(QStringLiteral("line %1").arg(i));
    text.show();
    // Appending can carry the view along to the bottom, so it is put back to the top to make the
    // call do the scrolling.
    text.verticalScrollBar()->setValue(0);
    WidgetTools::textViewScrollToEnd(&text);
    EXPECT_EQ(text.verticalScrollBar()->value(), text.verticalScrollBar()->maximum());
}

TEST(WidgetTools, PopoverHandsItsContentBack)
{
    QWidget window;
    window.resize(300, 200);
    auto* anchor = new QWidget(&window);
    anchor->setGeometry(100, 100, 40, 20);
    window.show();
    // The test owns the content throughout and lends it to the popover through a plain pointer.
    auto content = std::make_unique<QWidget>();
    content->setFixedSize(60, 30);

    // Without a window or without content no popover is made and nullptr comes back.
    EXPECT_EQ(WidgetTools::popoverWindow(nullptr, anchor, content.get(), WidgetTools::Edge::Bottom, {}), nullptr);
    EXPECT_EQ(WidgetTools::popoverWindow(&window, anchor, nullptr, WidgetTools::Edge::Bottom, {}), nullptr);

    bool closed = false;
    // The QPointer turns null when the popover is destroyed, which lets the test watch its
    // deletion without touching a dangling pointer.
    QPointer<QWidget> popover =
        WidgetTools::popoverWindow(&window, anchor, content.get(), WidgetTools::Edge::Bottom, QPoint(0, 0), [&] { closed = true; });
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isVisible());
    // While the popover is open the content sits inside it, so its top-level window is the
    // popover.
    EXPECT_EQ(content->window(), popover.data());
    // Below the anchor rectangle.
    EXPECT_GE(popover->geometry().top(), anchor->mapToGlobal(QPoint(0, anchor->height())).y());

    // The callback runs within close() itself, so `closed` can be read straight away.
    popover->close();
    EXPECT_TRUE(closed);
    // The parent has to be cleared before the popover is deleted. Otherwise the popover would
    // delete its child and the unique_ptr would delete it a second time.
    EXPECT_EQ(content->parent(), nullptr);  // handed back, not destroyed
    // No event loop is running here to carry out a deferred deletion, so those events are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popover.isNull());
}

namespace {
class OnlyTxt : public qv::FilePanelDelegate {
public:
    bool validateUrl(const QUrl& url) override
    {
        // Refused URLs are counted as well as accepted ones. The open panel test uses the count to
        // tell when a refusal has happened.
        ++validations;
        return url.toLocalFile().endsWith(QLatin1String(".txt"));
    }
    int validations = 0;
};
} // namespace

TEST(WidgetTools, SavePanelAddsTheExtensionAndCanBeCancelled)
{
    const QString folder = qvtest::testHome() + QStringLiteral("/panels");
    QDir().mkpath(folder);

    // No extension: no panel at all.
    EXPECT_TRUE(WidgetTools::fileSaveURLWithExtension(QString()).isEmpty());
    // No answer is queued for this call or the one before it, so a panel that opened by mistake
    // would block the test.
    EXPECT_TRUE(WidgetTools::fileSaveURLWithExtension(QStringLiteral("\ncsv")).isEmpty());

    // The answer is queued first because the next call doesn't return until the panel is closed.
    answerNextPanel(folder, QStringLiteral("report"), true);
    const QUrl chosen = WidgetTools::fileSaveURLWithExtension(QStringLiteral(".csv"));
    // The extension was passed with its dot, yet the result holds a single dot: "report" and
    // ".csv" give "report.csv".
    EXPECT_EQ(chosen.toLocalFile(), folder + QStringLiteral("/report.csv"));

    // The name is ignored when the panel is cancelled, and a cancelled panel yields an empty URL.
    answerNextPanel(folder, QString(), false);
    EXPECT_TRUE(WidgetTools::fileSaveURLWithExtension(QStringLiteral("csv")).isEmpty());
}

TEST(WidgetTools, OpenPanelsAskTheDelegate)
{
    const QString folder = qvtest::testHome() + QStringLiteral("/open");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    // The files must exist, since an open panel doesn't accept a name that isn't there. The names
    // carry their own slash because they are appended directly to `folder`.
    for (const char* name : {"/a.txt", "/b.dat"}) {
        QFile f(folder + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    OnlyTxt delegate;
    answerNextPanel(folder, QStringLiteral("a.txt"), true);
    EXPECT_EQ(WidgetTools::fileOpenURLWithDelegate(&delegate).toLocalFile(), folder + QStringLiteral("/a.txt"));
    EXPECT_EQ(delegate.validations, 1);

    // A refused choice keeps the panel open; the next answer (cancel) ends it.
    answerNextPanel(folder, QStringLiteral("b.dat"), true);
    // Two polls now wait for the same panel. The first enters b.dat at once and raises the count
    // from 1 to 2. This one holds back until it reads 2, so it can't cancel before the refusal has
    // taken place.
    whenPanelOpen([&delegate] { return delegate.validations == 2; }, [](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(WidgetTools::fileOpenURLWithDelegate(&delegate).isEmpty());
    // One further validation was made, for b.dat. Cancelling doesn't ask the delegate.
    EXPECT_EQ(delegate.validations, 2);

    answerNextPanel(folder, QStringLiteral("sub"), true);
    const QUrl dir = WidgetTools::fileOpenURLDirectoryWithBeginDirectory(folder, false);
    // Both paths go through QDir, so a trailing slash in the returned URL makes no difference.
    EXPECT_EQ(QDir(dir.toLocalFile()).absolutePath(), QDir(folder + QStringLiteral("/sub")).absolutePath());
}
