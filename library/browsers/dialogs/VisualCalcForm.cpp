/*
 * Runs the calculator dialog, in which an expression is typed or assembled from buttons and a list
 * of functions, calculated, and then confirmed. Buttons, double clicks and drops all end in
 * InsertExpressionText, which rewrites the edit and places the caret. A calculation that gives an
 * acceptable kind enables OK, and a change of the expression disables it again, so a confirmed
 * value belongs to the expression on screen. The runner at the end sets the mode, history and
 * expression before showing the form, and reads the outcome from it afterwards.
 */
#include "library/browsers/dialogs/VisualCalcForm.h"

#include "library/browsers/dialogs/CalculatorFunctionList.h"
#include "library/browsers/dialogs/ExpressionInsertion.h"
#include "library/browsers/names/DatasetCalculator.h"
#include "library/controls/calculator/CalculatorHistory.h"
#include "library/controls/edits/TextEdit.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Data role on column 0 that holds an entry's template, so the list can show "Abs(X)" and insert
// "Abs($)".
constexpr int TemplateRole = Qt::UserRole;

// The digit and operator buttons by number; 23, 27 and 28 are the comparison signs.
const struct
{
    int number;
    const char *caption;
} ValueButtons[] = {
    {1, "1"},    {2, "2"},    {3, "3"},    {4, "4"},     {5, "5"},     {6, "6"},    {7, "7"},
    {8, "8"},    {9, "9"},    {10, "0"},   {11, "."},    {12, "+"},    {13, "-"},   {14, "*"},
    {15, "/"},   {16, "^"},   {17, "<"},   {18, ">"},    {19, "div"},  {20, "mod"}, {21, "and"},
    {22, "and"}, {24, "xor"}, {25, "shl"}, {26, "shr"},
};

} // namespace

TVisualCalcForm::TVisualCalcForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VisualCalcForm"));
    setWindowTitle(QStringLiteral("Калькулятор"));
    Calculator = new TDatasetCalculator(this);
    Calculator->setObjectName(QStringLiteral("Calculator"));

    LabelMain = new QLabel(QStringLiteral("Выражение:"), this);
    LabelMain->setObjectName(QStringLiteral("LabelMain"));
    EditExpression = new TTextEdit(this);
    EditExpression->setObjectName(QStringLiteral("EditExpression"));
    EditExpression->SetComboMode(true);
    EditExpression->SetButtonShow(true);
    EditExpression->SetAutoSelect(false);
    EditExpression->setAcceptDrops(true);
    // Sends the edit's events through eventFilter first, which is where the selection is kept on
    // focus loss and drops from the list are handled.
    EditExpression->installEventFilter(this);
    ButtonCalc = new QPushButton(QStringLiteral("Вычислить"), this);
    ButtonCalc->setObjectName(QStringLiteral("ButtonCalc"));
    ButtonCalc->setDefault(true);
    Label2 = new QLabel(QStringLiteral("Значение:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditResult = new QLineEdit(this);
    EditResult->setObjectName(QStringLiteral("EditResult"));
    // Disabled for input, yet its text matters: it is what ButtonOkClick checks and what the
    // dialog returns.
    EditResult->setEnabled(false);
    LabelUvailable = new QLabel(QStringLiteral("Доступные функции и константы:"), this);
    LabelUvailable->setObjectName(QStringLiteral("LabelUvailable"));
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setRootIsDecorated(false);
    ListView->setHeaderLabels({QStringLiteral("Название"), QStringLiteral("Описание")});
    ListView->header()->setSectionsClickable(false);
    ListView->setColumnWidth(0, 84);
    ListView->setColumnWidth(1, 170);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setDragEnabled(true);
    ListView->setDragDropMode(QAbstractItemView::DragOnly);
    // The number is captured by value, as the loop variable is gone by the time of a click; the
    // button is then looked up at number - 1.
    for (const auto &button : ValueButtons)
        connect(AddSpeedButton(button.number, QString::fromUtf8(button.caption)), &QToolButton::clicked, this,
                [this, number = button.number] { ValueButtonClick(SpeedButtons[number - 1]); });
    // These three show one sign but insert a two-character operator, so they cannot go through
    // ValueButtonClick, which inserts the caption itself.
    connect(AddSpeedButton(23, QStringLiteral("≠")), &QToolButton::clicked, this, [this] { SpeedButton23Click(); });
    connect(AddSpeedButton(27, QStringLiteral("≤")), &QToolButton::clicked, this, [this] { SpeedButton27Click(); });
    connect(AddSpeedButton(28, QStringLiteral("≥")), &QToolButton::clicked, this, [this] { SpeedButton28Click(); });
    ButtonOk = new QPushButton(QStringLiteral("ОК"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setEnabled(false);
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    SetStatus(QStringLiteral("Выражение не вычислено"));
    BuildLayout();

    connect(EditExpression, &QLineEdit::textChanged, this, [this] { EditExpressionChange(); });
    connect(ButtonCalc, &QPushButton::clicked, this, [this] { ButtonCalcClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { ListViewMouseDown(item); });
}

QToolButton *TVisualCalcForm::AddSpeedButton(int number, const QString &caption)
{
    // Button n is kept at index n - 1, whatever the order of the calls. Adding 24 straight after
    // 22 leaves index 22 null until button 23 arrives.
    if (SpeedButtons.size() < std::size_t(number))
        SpeedButtons.resize(std::size_t(number), nullptr);
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
    button->setText(caption);
    // A click must not take the focus from the expression edit, where the user goes on typing at
    // the caret.
    button->setFocusPolicy(Qt::NoFocus);
    SpeedButtons[std::size_t(number - 1)] = button;
    return button;
}

void TVisualCalcForm::BuildLayout()
{
    auto *expressionRow = new QHBoxLayout;
    expressionRow->addWidget(EditExpression, 1);
    expressionRow->addWidget(ButtonCalc);
    auto *buttons = new QGridLayout;
    constexpr int columns = 4;
    int index = 0;
    // The grid position counts the buttons placed, not their numbers, so an empty slot would leave
    // no hole. The fifth button placed has index 4 and goes to row 1, column 0.
    for (QToolButton *button : SpeedButtons)
        if (button) {
            buttons->addWidget(button, index / columns, index % columns);
            ++index;
        }
    auto *middle = new QHBoxLayout;
    auto *list = new QVBoxLayout;
    list->addWidget(LabelUvailable);
    list->addWidget(ListView, 1);
    middle->addLayout(list, 1);
    middle->addLayout(buttons);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(ButtonOk);
    closing->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelMain);
    layout->addLayout(expressionRow);
    layout->addWidget(Label2);
    layout->addWidget(EditResult);
    layout->addLayout(middle, 1);
    layout->addLayout(closing);
    layout->addWidget(StatusBar);
}

void TVisualCalcForm::SetExpression(const QString &text)
{
    EditExpression->SetText(text);
    // With everything selected, typing replaces the expression, and a function chosen from the
    // list wraps the whole of it.
    EditExpression->selectAll();
}

void TVisualCalcForm::SetHistory(const QStringList &value)
{
    // The form's copy and the edit's drop-down are set together; ButtonCalcClick must refresh the
    // drop-down likewise when it adds to the copy.
    history = value;
    EditExpression->SetComboItems(history);
}

void TVisualCalcForm::SetStatus(const QString &text)
{
    StatusBar->showMessage(text);
}

void TVisualCalcForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TVisualCalcForm::FormShow()
{
    // A show event can come more than once for the same form, and a second filling would double
    // the entries. The list therefore reflects the dataset as it was at the first show, so a
    // dataset has to be set before that.
    if (listFilled)
        return;
    listFilled = true;
    EditExpression->setFocus();
    for (const CalculatorListEntry &entry : CalculatorListEntries(Calculator->Dataset())) {
        auto *item = new QTreeWidgetItem(ListView, {entry.Caption, entry.Description});
        item->setData(0, TemplateRole, entry.Template);
    }
}

void TVisualCalcForm::InsertExpressionText(const QString &text)
{
    // QLineEdit gives -1 as the selection start when nothing is selected, so the caret position
    // stands in for it, with length 0.
    const bool selected = EditExpression->hasSelectedText();
    const ExpressionEditState state{EditExpression->text(),
                                    selected ? EditExpression->selectionStart() : EditExpression->cursorPosition(),
                                    selected ? int(EditExpression->selectedText().size()) : 0};
    // The leading "::" picks the free function; without it the name would resolve to this member.
    const ExpressionEditState inserted = ::InsertExpressionText(state, text);
    EditExpression->SetText(inserted.Text);
    // Placed after the text is set, because the position counts in the new text and may lie beyond
    // the end of the old one.
    EditExpression->setCursorPosition(inserted.SelStart);
}

void TVisualCalcForm::ValueButtonClick(QToolButton *button)
{
    // The caption is the inserted text, so changing a caption in ValueButtons changes what enters
    // the expression.
    InsertExpressionText(button->text());
}

void TVisualCalcForm::SpeedButton23Click()
{
    InsertExpressionText(QStringLiteral("<>"));
}

void TVisualCalcForm::SpeedButton27Click()
{
    InsertExpressionText(QStringLiteral("<="));
}

void TVisualCalcForm::SpeedButton28Click()
{
    InsertExpressionText(QStringLiteral(">="));
}

void TVisualCalcForm::ListViewMouseDown(QTreeWidgetItem *item)
{
    // A drop passes the list's current item, which may be null; nothing is inserted then.
    if (item)
        InsertExpressionText(item->data(0, TemplateRole).toString());
}

// Has three outcomes: a failed calculation, a value of a kind the mode rejects, and an accepted
// value. Only the last enables OK. The focus returns to the expression in every case.
void TVisualCalcForm::ButtonCalcClick()
{
    const QString text = EditExpression->text();
    Calculator->SetExpression(text);
    Calculator->Calculate();
    const TExpResult &result = Calculator->LastResult;
    if (result.Kind == erError) {
        EditResult->setText(QStringLiteral("Ошибка"));
        SetStatus(result.ErrorText);
        // Error positions count from 1 and caret positions from 0: position 5 puts the caret at 4,
        // and position 0 is held at 0 instead of going to -1.
        EditExpression->setCursorPosition(std::max(result.ErrorPos - 1, 0));
    } else if (const QString rejected = RejectedResultMessage(ResultMode, result.Kind); !rejected.isEmpty()) {
        EditResult->setText(QStringLiteral("Ошибка"));
        SetStatus(rejected);
    } else {
        QString shown;
        Calculator->GetResultText(shown);
        EditResult->setText(shown);
        SetStatus(QString());
        // Enter now confirms instead of calculating again; EditExpressionChange turns this back at
        // the next edit.
        ButtonCalc->setDefault(false);
        ButtonOk->setDefault(true);
        ButtonOk->setEnabled(true);
    }
    // An expression that calculated is remembered even when its kind was rejected, as with a real
    // in integer mode; failed and empty ones are not.
    if (result.Kind != erError && !text.isEmpty()) {
        AddToCalculatorHistory(history, text);
        EditExpression->SetComboItems(history);
    }
    EditExpression->setFocus();
}

// The shown value no longer belongs to the edited text, so OK stays off until the next successful
// calculation. The old value itself remains visible until then.
void TVisualCalcForm::EditExpressionChange()
{
    SetStatus(QString());
    ButtonOk->setDefault(false);
    ButtonCalc->setDefault(true);
    ButtonOk->setEnabled(false);
}

void TVisualCalcForm::ButtonOkClick()
{
    // Throws EConvertError when the text does not read as a number of the mode; accept() is then
    // not reached and the dialog is not confirmed.
    CheckConfirmedResult(ResultMode, EditResult->text());
    accept();
}

// Returning true keeps the event from the edit's own handling. That is how drags from anywhere but
// the list are refused, even though the edit accepts drops.
bool TVisualCalcForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != EditExpression)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut: {
        // The selection stays when the focus goes, so that the list can wrap it.
        const int start = EditExpression->selectionStart();
        const int length = int(EditExpression->selectedText().size());
        // The direct call bypasses event filters, so it does not come back here. The edit handles
        // the loss of focus first, and only then is the selection restored; returning true
        // prevents a second delivery.
        static_cast<QObject *>(EditExpression)->event(event);
        // A start of -1 means nothing was selected, so there is nothing to restore.
        if (start >= 0)
            EditExpression->setSelection(start, length);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // A drag-enter event is also a drag-move event in Qt, so one handler serves both.
        if (!EditExpressionDragOver(static_cast<QDragMoveEvent *>(event)))
            event->ignore();
        return true;
    case QEvent::Drop:
        if (static_cast<QDropEvent *>(event)->source() == ListView) {
            // No position is taken from the drop itself: the caret already stands where the last
            // drag move put it.
            EditExpressionDragDrop();
            static_cast<QDropEvent *>(event)->acceptProposedAction();
        }
        return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

bool TVisualCalcForm::EditExpressionDragOver(QDragMoveEvent *event)
{
    if (event->source() != ListView)
        return false;
    EditExpression->setFocus();
    // Without this, the drop would replace or wrap an old selection instead of inserting at the
    // caret under the mouse.
    EditExpression->deselect();
    EditExpression->setCursorPosition(EditExpression->cursorPositionAt(event->position().toPoint()));
    event->acceptProposedAction();
    return true;
}

void TVisualCalcForm::EditExpressionDragDrop()
{
    // Relies on the dragged entry being the list's current item; the dragged data is not read.
    // From here a drop works just like a double click.
    ListViewMouseDown(ListView->currentItem());
}

std::optional<CalculatorResult> RunVisualCalculatorDialog(CalculatorRequest &request)
{
    TVisualCalcForm form(QApplication::activeWindow());
    // Outside integer mode both integers and reals are accepted, so the result also tells whether
    // the value was a real.
    form.ResultMode = request.integerMode ? IntegerResultMode : NumberResultMode;
    form.SetHistory(request.history);
    form.SetExpression(request.expression);
    const bool confirmed = form.exec() == QDialog::Accepted;
    // Taken back before the outcome is tested, so expressions calculated in a cancelled dialog
    // still reach the caller's history.
    request.history = form.History();
    if (!confirmed)
        return std::nullopt;
    // The text and the kind agree because an edit after the last calculation would have disabled
    // OK.
    return CalculatorResult{form.EditResult->text(), form.Calculator->LastResult.Kind == erReal};
}

void InitializeVisualCalculator()
{
    // Registers the runner only; a form is created anew at each run, so nothing but the history in
    // the request carries over.
    SetCalculatorDialogRunner(RunVisualCalculatorDialog);
}
