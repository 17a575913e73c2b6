/*
 * Drives the text input controls as a user would, with key presses, clicks, focus changes and the
 * clipboard, then checks their text, what they report to delegates and the pixels they paint.
 * FieldWindow supplies an active window, which the focus tests depend on, and FocusRecorder writes
 * focus reports into one list so their order can be compared. Steps inside a test build on each
 * other, as the text, selection, clipboard and counters left by one step are the starting point of
 * the next. The clipboard and the skin are shared by the process, so a test sets what it needs
 * before relying on it.
 */
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CursorSecureTxtField.h"
#include "ui/controls/EditingKeys.h"
#include "ui/controls/QVInputView.h"
#include "ui/controls/QVPassWordView.h"
#include "ui/controls/QVPlaceHolderTextView.h"
#include "ui/controls/QVTextViewCursor.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with the given fields, shown and active.
struct FieldWindow {
    // Declared before the layout, because members are built in this order and the layout takes the
    // window's address. The window owns the layout and deletes it.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    // Adding to the layout makes the widget a child of the window, so it is deleted with this
    // struct and callers must not delete it. The same pointer comes back with its own type, which
    // lets a test create and add in one line.
    template <class T>
    T* add(T* widget)
    {
        layout->addWidget(widget);
        return widget;
    }
    // Returns false if the window does not become active in time. Callers assert on it, since a
    // widget only gets keyboard focus in an active window and the later checks would fail for the
    // wrong reason.
    bool show()
    {
        window.resize(240, 160);
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

// Plain fields are recorded with their object name, so a test with several must name them. Secure
// fields are recorded without one.
struct FocusRecorder : QObject, TextFiledCursorSetResponderDelegate, SecurityTxtFieldResponderDelegate {
    QStringList events;
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* f) override { events << "become:" + f->objectName(); }
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* f) override { events << "resign:" + f->objectName(); }
    void securityTxtFieldDidBecomeFirstResponder(CursorSecureTxtField*) override { events << "secure-become"; }
    void securityTxtFieldDidResignFirstResponder(CursorSecureTxtField*) override { events << "secure-resign"; }
};

// Sends the press straight to the widget and tells whether it was taken. A key the widget ignores
// travels on to its parents, so false means that none of them up to the window accepted it.
bool sendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
    return press.isAccepted();
}

} // namespace

TEST(TextFiledCursorSet, FocusLeavesTheCaretAtTheEndAndReportsToTheOwner)
{
    FieldWindow w;
    auto* first = w.add(new TextFiledCursorSet);
    first->setObjectName("first");
    auto* second = w.add(new TextFiledCursorSet);
    second->setObjectName("second");
    // Five characters, so a caret at the end is position 5 below.
    second->setText(QStringLiteral("12345"));
    FocusRecorder recorder;
    first->setResponDelegate(&recorder);
    second->setResponDelegate(&recorder);
    ASSERT_TRUE(w.show());

    first->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(first->hasFocus());
    // Tab moves on (the owner's order), and the second field's text is not left selected.
    QTest::keyClick(first, Qt::Key_Tab);
    // A plain QLineEdit selects all its text when focus arrives by Tab; this field must instead
    // show no selection and put the caret at the end.
    ASSERT_TRUE(second->hasFocus());
    EXPECT_FALSE(second->hasSelectedText());
    EXPECT_EQ(second->cursorPosition(), 5);
    // The first field's resignation comes before the second one's arrival, so an owner never sees
    // two fields focused at once.
    EXPECT_EQ(recorder.events, (QStringList{"become:first", "resign:first", "become:second"}));

    // A field without focus takes no editing shortcut.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // Called directly on the field that has just lost focus, since a key sent through the window
    // would go to the focused one.
    EXPECT_FALSE(first->performKeyEquivalent(&selectAll));
}

TEST(TextFiledCursorSet, EditingShortcutsPasteKeepsTheFirstLine)
{
    FieldWindow w;
    auto* field = w.add(new TextFiledCursorSet);
    ASSERT_TRUE(w.show());
    field->setFocus();

    // Mixes both kinds of line break. The text is cut before the "\r", so no stray carriage return
    // stays in the field.
    QApplication::clipboard()->setText(QStringLiteral("600519\r\nsecond line\nthird"));
    EXPECT_TRUE(sendKey(field, Qt::Key_V, Qt::ControlModifier)) << "the paste is consumed";
    EXPECT_EQ(field->text(), QStringLiteral("600519"));

    // Select, copy, cut and undo run as one chain: the selection feeds the copy and the cut, the
    // cut empties the field, and the undo brings the same text back.
    EXPECT_TRUE(sendKey(field, Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(field->selectedText(), QStringLiteral("600519"));
    EXPECT_TRUE(sendKey(field, Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("600519"));
    EXPECT_TRUE(sendKey(field, Qt::Key_X, Qt::ControlModifier));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(sendKey(field, Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(field->text(), QStringLiteral("600519"));

    // Ctrl+Q is the application's.
    EXPECT_FALSE(sendKey(field, Qt::Key_Q, Qt::ControlModifier));
    EXPECT_TRUE(w.window.isVisible());
    // Ctrl+W closes the field's window.
    sendKey(field, Qt::Key_W, Qt::ControlModifier);
    // This comes last among the key presses because the window is gone from the screen afterwards.
    EXPECT_FALSE(w.window.isVisible());

    // A multi-line drop keeps its first line too.
    EXPECT_EQ(qv::firstLine(u"a\u2028b"), QStringLiteral("a"));
    EXPECT_EQ(qv::firstLine(u"no break"), QStringLiteral("no break"));
}

TEST(CursorSecureTxtField, TheTextNeverLeavesTheField)
{
    FieldWindow w;
    auto* field = w.add(new CursorSecureTxtField);
    FocusRecorder recorder;
    field->setResponDelegate(&recorder);
    ASSERT_TRUE(w.show());
    field->setFocus();
    EXPECT_EQ(recorder.events, QStringList{"secure-become"});
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(field->dragEnabled());

    // Pasting in works, under the same first-line rule as the plain field; the direction tested
    // next is the way out.
    QApplication::clipboard()->setText(QStringLiteral("pa55\nnot this"));
    sendKey(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("pa55"));

    // A marker text: if copy or cut wrote anything to the clipboard, it would no longer read
    // "before".
    QApplication::clipboard()->setText(QStringLiteral("before"));
    sendKey(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(field->hasSelectedText());
    sendKey(field, Qt::Key_C, Qt::ControlModifier);
    sendKey(field, Qt::Key_X, Qt::ControlModifier);
    // The cast reaches QLineEdit's own copy(), even if the derived class declares a function of
    // that name.
    static_cast<QLineEdit*>(field)->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    // The field is unchanged too, so Ctrl+X did not delete the selection that it could not put on
    // the clipboard.
    EXPECT_EQ(field->text(), QStringLiteral("pa55"));
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    // False tells the caller that the field did not handle the copy key, although it has focus and
    // a selection.
    EXPECT_FALSE(field->performKeyEquivalent(&copy));

    // The context menu offers no copy or cut.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menuEvent);
    QMenu* menu = nullptr;
    // The field does not hand out its menu, so the menu is looked up among the visible top-level
    // windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* a : menu->actions())
        names << a->objectName();
    EXPECT_FALSE(names.contains("edit-copy"));
    EXPECT_FALSE(names.contains("edit-cut"));
    // Finding paste proves that the actions carry these names; without it, the two checks above
    // would also pass on a menu with unnamed actions.
    EXPECT_TRUE(names.contains("edit-paste"));
    menu->close();

    // Input methods learn nothing of the text.
    EXPECT_TRUE(field->inputMethodQuery(Qt::ImSurroundingText).toString().isEmpty());
}

TEST(TextFields, CaretAndSelectionInTheSkinsColours)
{
    for (int skin : {0, 1}) {
        ctltest::useSkin(skin);
        FieldWindow w;
        auto* field = w.add(new TextFiledCursorSet);
        auto* secure = w.add(new CursorSecureTxtField);
        // A colour set on the field takes precedence over the skin's caret colour, so the last
        // check in the loop expects it in both skins.
        secure->setCursorColor(QColor(255, 0, 255));
        // Blanks give the selection some width without any glyphs, so the pixels read below show
        // pure background.
        field->setText(QStringLiteral("        "));
        ASSERT_TRUE(w.show());
        field->setFocus();
        // Asserted before the picture is taken, because a blinking caret in its off phase would
        // make the pixel check fail.
        ASSERT_TRUE(field->isCaretShown());
        QImage image = ctltest::shot(*field, QStringLiteral("field_caret_%1.png").arg(ctltest::skinName(skin)));
        const QPoint caret = field->caretRect().center();
        EXPECT_TRUE(ctltest::near(image.pixel(caret), ctltest::skinColor("kTheme_edit_cursor")))
            << ctltest::hex(image.pixel(caret)).toStdString();
        // Four pixels to the right is clear of the caret, which shows that the caret is a narrow
        // bar and not a wide fill.
        EXPECT_TRUE(ctltest::near(image.pixel(caret + QPoint(4, 0)), ctltest::skinColor("kTheme_edit_bg")))
            << "the field's background beside the caret";

        field->selectAll();
        image = ctltest::shot(*field, QStringLiteral("field_selection_%1.png").arg(ctltest::skinName(skin)));
        // After selecting all, the caret rectangle serves only to find the vertical middle of the
        // text line.
        const QRect sel = field->caretRect();
        EXPECT_TRUE(ctltest::near(image.pixel(10, sel.center().y()), ctltest::skinColor("kTheme_TextView_BgColor")))
            << ctltest::hex(image.pixel(10, sel.center().y())).toStdString();
        EXPECT_FALSE(field->isCaretShown()) << "no caret over a selection";

        // Moves focus to the secure field, whose caret is drawn only now that it is focused.
        secure->setFocus();
        image = ctltest::shot(*secure, QStringLiteral("secure_caret_%1.png").arg(ctltest::skinName(skin)));
        EXPECT_TRUE(ctltest::near(image.pixel(secure->caretRect().center()), QColor(255, 0, 255)));
    }
}

TEST(QVTextViewCursor, OneCaretReportPerPosition)
{
    // Keeps the reported rectangles in order, so both their number and their movement can be
    // checked.
    struct Caret : QObject, QVTextViewDelegate {
        QList<QRect> rects;
        int clicks = 0;
        void insertionPointInRect(const QRect& r) override { rects << r; }
        void mouseDownClick(QVTextViewCursor*, QMouseEvent*) override { ++clicks; }
    } caret;
    FieldWindow w;
    auto* view = w.add(new QVTextViewCursor);
    view->setTextViewDelegate(&caret);
    ASSERT_TRUE(w.show());
    view->setFocus();
    // Grabbing forces a paint, and the caret's position is reported from painting; that yields the
    // first report without waiting for the event loop.
    view->grab();
    ASSERT_EQ(caret.rects.size(), 1);
    QTest::keyClicks(view, QStringLiteral("ab"));
    view->grab();
    EXPECT_EQ(caret.rects.size(), 2) << "one report for the new position, whatever was painted between";
    for (int i = 0; i < 3; ++i)
        view->grab();
    EXPECT_EQ(caret.rects.size(), 2) << "repainting (blinking) at the same place reports nothing";
    EXPECT_EQ(view->lastInsertionRect(), caret.rects.last());
    // Two typed letters must have moved the caret to the right.
    EXPECT_GT(caret.rects.last().x(), caret.rects.first().x());

    // In a scrolling text view the mouse events arrive at the viewport, not at the view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(caret.clicks, 1);

    // Multi-line paste is kept whole here.
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    sendKey(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("x\ny")));

    ctltest::useSkin(0);
    view->moveCursor(QTextCursor::End);
    const QImage image = ctltest::shot(*view, QStringLiteral("textview_caret.png"));
    // The caret rectangle is in viewport coordinates while the picture shows the whole view, so
    // the viewport's offset is added.
    const QRect c = view->caretRect().translated(view->viewport()->pos());
    EXPECT_TRUE(ctltest::near(image.pixel(c.center()), ctltest::skinColor("kTheme_edit_cursor")));
}

TEST(QVPlaceHolderTextView, PlaceholderOnlyWhileEmpty)
{
    FieldWindow w;
    auto* view = w.add(new QVPlaceHolderTextView);
    QPalette red = view->palette();
    // Red text keeps the typed "x" from being counted as placeholder pixels below.
    red.setColor(QPalette::Text, Qt::red);
    view->setPalette(red);
    view->setPlaceholderString(QStringLiteral("备注"));
    ASSERT_TRUE(w.show());
    EXPECT_TRUE(view->isShowingPlaceholder());
    // Counts pixels close to the placeholder's colour in columns 5 to 59 and rows 1 to 19, the
    // area that begins at the placeholder's top left corner (5, 1). The size checks keep the loops
    // inside a smaller image.
    auto greyPixels = [view] {
        const QImage image = view->viewport()->grab().toImage();
        int n = 0;
        for (int y = 1; y < 20 && y < image.height(); ++y)
            for (int x = 5; x < 60 && x < image.width(); ++x)
                n += ctltest::near(image.pixel(x, y), view->placeholderColor(), 40) ? 1 : 0;
        return n;
    };
    // Only "more than none" is required, as the exact number depends on the font.
    EXPECT_GT(greyPixels(), 0);
    view->setPlainText(QStringLiteral("x"));
    EXPECT_FALSE(view->isShowingPlaceholder());
    EXPECT_EQ(greyPixels(), 0);
    view->clear();
    EXPECT_TRUE(view->isShowingPlaceholder());
    // The rectangle's origin is what the columns and rows in greyPixels start from, so both change
    // together.
    EXPECT_EQ(view->placeholderRect().topLeft(), QPoint(5, 1));
}

TEST(QVPassWordView, EmptyShowsOnlyItsBackgroundAndTextIsCentred)
{
    QVPassWordView box;
    box.resize(30, 36);
    box.setBackgroundColor(QColor(10, 20, 30));
    const QImage empty = box.grab().toImage();
    // Samples every fifth pixel in both directions. ASSERT ends the test at the first wrong one
    // instead of reporting each.
    for (int y = 0; y < empty.height(); y += 5)
        for (int x = 0; x < empty.width(); x += 5)
            ASSERT_EQ(empty.pixel(x, y), QColor(10, 20, 30).rgb());
    box.setStringValue(QStringLiteral("7"));
    const QRectF r = box.textRect();
    // The box is 30x36, so the text's centre must be at (15, 18); the small tolerance absorbs
    // floating-point rounding.
    EXPECT_NEAR(r.center().x(), 15.0, 0.01);
    EXPECT_NEAR(r.center().y(), 18.0, 0.01);
}

TEST(QVInputView, KeepsTheLastNumberAndReportsButtons)
{
    // Records what the view reports: button tags and rejected texts in order, clicks and changes
    // as counts.
    struct Owner : QObject, QVInputViewDelegate {
        QList<int> tags;
        QStringList rejected;
        int clicks = 0, changes = 0;
        void btnClickEvent(QVInputView*, int tag) override { tags << tag; }
        void inputViewDidRejectText(QVInputView*, const QString& text) override { rejected << text; }
        void textfieldDidClick(QVInputView*, TextFiledCursorSet*) override { ++clicks; }
        void textfieldTextDidChange(QVInputView*, TextFiledCursorSet*) override { ++changes; }
    } owner;
    FieldWindow w;
    auto* input = w.add(QVInputView::inputView());
    auto* other = w.add(new TextFiledCursorSet);
    input->setDelegate(&owner);
    input->titleLabel()->setText(QStringLiteral("价格"));
    input->setText(QStringLiteral("12.50"));
    ASSERT_TRUE(w.show());

    struct Case {
        QString typed;
        // The cases run in sequence on one field, so "kept" is the last valid number so far: "abc"
        // falls back to "13.2" and not to the initial "12.50". A sign and a missing leading digit
        // are accepted, and ".5" stays as typed, without being rewritten to "0.5".
        QString kept;
    } cases[] = {{"13.2", "13.2"}, {"abc", "13.2"}, {"-0.5", "-0.5"}, {"1.2.3", "-0.5"}, {"", "-0.5"}, {".5", ".5"}};
    for (const auto& c : cases) {
        input->textfield()->setFocus();
        input->textfield()->selectAll();
        // Inserting replaces the selection, and inserting an empty string just deletes it, which
        // is how the "" case empties the field.
        input->textfield()->insert(c.typed);
        // Moving the focus away ends the edit, and the check or the return to the old number must
        // be done by then.
        other->setFocus();
        EXPECT_EQ(input->textfield()->text(), c.kept) << c.typed.toStdString();
    }
    // An empty field counts as rejected as well, and the delegate receives the text as typed, not
    // the number put back.
    EXPECT_EQ(owner.rejected, (QStringList{"abc", "1.2.3", ""}));
    EXPECT_GT(owner.changes, 0);

    QTest::mouseClick(input->minusBtn(), Qt::LeftButton);
    QTest::mouseClick(input->addBtn(), Qt::LeftButton);
    EXPECT_EQ(owner.tags, (QList<int>{QVInputView::kMinusTag, QVInputView::kPlusTag}));
    // A click on a disabled button must report nothing, so the number of tags stays at 2.
    input->disableAddAndMinusBtn();
    QTest::mouseClick(input->addBtn(), Qt::LeftButton);
    EXPECT_EQ(owner.tags.size(), 2);

    input->addClickGesture();
    QTest::mouseClick(input->textfield(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(owner.clicks, 1);
    // Disabling the field also stops the click reports that addClickGesture turned on, so an owner
    // need not filter them itself.
    input->textfield()->setEnabled(false);
    QTest::mouseClick(input->textfield(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(owner.clicks, 1) << "a disabled field sends no click";
}
