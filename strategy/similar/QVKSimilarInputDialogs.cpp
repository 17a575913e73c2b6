/*
 * Builds the two input closures that QVKSimilarListWC calls when it needs a day count or a pattern
 * name. Each closure finds its dialog among the window's direct children by object name, creates
 * it if it is not there, places it and waits in exec for the answer. The name dialog also gets a
 * rules object, which is the window's child too and so lives as long as the dialog may ask it. An
 * empty result means that nothing was chosen.
 */
#include "strategy/similar/QVKSimilarInputDialogs.h"

#include "core/base/QVLocalized.h"
#include "strategy/similar/CustomInputWC.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

namespace qv {

namespace {

// The name rules of a saved pattern, for the name dialog only.
class SimilarPatternNameRules : public QObject, public CustomInputWCDelegate {
public:
    explicit SimilarPatternNameRules(QObject* parent) : QObject(parent) {}
    std::optional<QString> inputDescription(CustomInputWC*) override { return QVLocalizedString("请输入形态名称"); }
    std::optional<QString> inputTxtPlaceHolder(CustomInputWC*) override { return QVLocalizedString("最多10个汉字"); }
    // A present but empty text, because nullopt would bring back the dialog's own days-ago tip.
    std::optional<QString> inputTxtTips(CustomInputWC*) override { return QString(); }
    std::optional<bool> inputWcVerifyValueErrorTips(CustomInputWC*, const QString& value, QString* tips) override
    {
        // The same test that clickBtnSave repeats on the returned name, so the dialog and the save
        // cannot disagree. The tip is written in both cases, which clears an earlier error.
        const bool ok = QVKSimilarListWC::isValidPatternName(value);
        *tips = ok ? QString() : QVLocalizedString("最多10个汉字");
        return ok;
    }
};

// These names are the lookup keys. They must differ, since both dialogs have the same type and the
// same parent.
const char* const kDayDialogName = "similarDayInput";
const char* const kNameDialogName = "similarPatternNameInput";

// The delegate counts only when the dialog is created; a dialog found again keeps the one it was
// made with. Whoever passes one must therefore keep it alive along with the window.
CustomInputWC* similarInputDialogOf(QWidget* window, const char* name, CustomInputWCDelegate* delegate)
{
    auto* dialog = window->findChild<CustomInputWC*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = delegate ? new CustomInputWC(delegate, window) : new CustomInputWC(window);
        dialog->setObjectName(QString::fromLatin1(name));
    }
    return dialog;
}

} // namespace

QVKSimilarListWC::DayInput similarDayInput(QWidget* window)
{
    // The closure may outlive the window, so it holds a guarded pointer and answers nothing once
    // the window is gone.
    QPointer<QWidget> owner(window);
    return [owner]() -> std::optional<int> {
        if (!owner)
            return std::nullopt;
        CustomInputWC* dialog = similarInputDialogOf(owner, kDayDialogName, nullptr);
        const QRect frame = owner->frameGeometry();
        // Placed anew before each use, as the window may have moved. A 560×640 frame at (200, 100)
        // has its centre at (479, 419), which puts a 360×174 dialog at (299, 332).
        dialog->move(frame.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        const std::optional<QString> text = dialog->exec();
        // OK on an empty field chooses no day count: the selector goes back as on Cancel.
        if (!text || text->isEmpty())
            return std::nullopt;
        // A text such as "07" gives 7; toInt would answer 0 for anything that is no number.
        return text->toInt();
    };
}

QVKSimilarListWC::NameInput similarPatternNameInput(QWidget* window)
{
    QPointer<QWidget> owner(window);
    return [owner](const QString& prefill) -> std::optional<QString> {
        if (!owner)
            return std::nullopt;
        // Not a Q_OBJECT class: found by its name, then by its type.
        auto* rules = dynamic_cast<SimilarPatternNameRules*>(
            owner->findChild<QObject*>(QStringLiteral("similarPatternNameRules"), Qt::FindDirectChildrenOnly));
        if (!rules) {
            rules = new SimilarPatternNameRules(owner);
            rules->setObjectName(QStringLiteral("similarPatternNameRules"));
        }
        CustomInputWC* dialog = similarInputDialogOf(owner, kNameDialogName, rules);
        // The window's own screen comes first, the primary one second; with neither, the dialog
        // stays where it is.
        if (const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
            dialog->move(screen->availableGeometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        // The dialog is reused, so the text is set on every call; an empty prefill removes what an
        // earlier use left.
        dialog->textField()->setText(prefill);
        return dialog->exec();
    };
}

} // namespace qv
