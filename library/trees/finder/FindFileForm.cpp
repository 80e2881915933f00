/*
 * Runs the dialog that looks for a missing file while the user waits. PrepareSearch makes the
 * worker thread, the first showEvent starts it, and its hits come in through AddFoundFile. The
 * form and the worker share one control object, through which the buttons pause, hold or stop the
 * search. Each choice or cancel made in the form goes through CloseWith, which requests the stop
 * and sets the modal result; the destructor then waits for the thread.
 */
#include "library/trees/finder/FindFileForm.h"

#include "library/core/files/FileNames.h"
#include "library/core/storage/Storage.h"
#include "library/trees/finder/FoundFileTexts.h"
#include "library/trees/finder/SearchAnimation.h"
#include "library/trees/finder/SearchControl.h"
#include "library/trees/statusbar/ExStatusBar.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The order is shared by the header labels, the designed widths and the numbered storage keys.
// Moving a column would give it the width saved for another one.
enum Column { NameColumn, FolderColumn, SizeColumn, TypeColumn, ModifiedColumn, ColumnCount };

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Enter is handled in eventFilter, so no button may claim it as the automatic default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFindFileForm::TFindFileForm(QWidget *owner)
    : TForm(owner), control(std::make_shared<TSearchControl>())
{
    beginLoading();
    // A sizeable dialog with the system menu only: no minimize or maximize box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Отсутствует файл"));
    setMinimumSize(340, 227);
    SetPosition(poOwnerFormCenter);
    BuildControls();
    // Created after BuildControls, so the StorageRestore call made there finds Storage null and
    // applies the designed widths.
    Storage = new TStorage(this);
    Storage->setObjectName(QStringLiteral("Storage"));
    Storage->OnSave = [this](QObject *) { StorageSave(); };
    Storage->OnRestore = [this](QObject *) { StorageRestore(); };
    loaded();
}

TFindFileForm::~TFindFileForm()
{
    // The worker was given a reference to this form, so it has to end before the controls and
    // members it reports to are destroyed.
    StopSearch();
    DoDestroy();
}

void TFindFileForm::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *top = new QHBoxLayout(Panel1);
    AnimateSearch = new TSearchAnimation(Panel1);
    AnimateSearch->setObjectName(QStringLiteral("AnimateSearch"));
    LabelMessage = new QLabel(Panel1);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setWordWrap(true);
    top->addWidget(AnimateSearch);
    top->addWidget(LabelMessage, 1);
    layout->addWidget(Panel1);

    SearchedFilesLView = new QTreeWidget(this);
    SearchedFilesLView->setObjectName(QStringLiteral("SearchedFilesLView"));
    SearchedFilesLView->setRootIsDecorated(false);
    SearchedFilesLView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SearchedFilesLView->setSelectionBehavior(QAbstractItemView::SelectRows);
    SearchedFilesLView->setSelectionMode(QAbstractItemView::SingleSelection);
    SearchedFilesLView->setHeaderLabels({QStringLiteral("Имя        "), QStringLiteral("Путь        "),
                                         QStringLiteral("Размер    "), QStringLiteral("Тип        "),
                                         QStringLiteral("Модифицирован  ")});
    SearchedFilesLView->headerItem()->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Has to come after the header labels are set, because columns without a fixed width take
    // theirs from the header's size hint.
    StorageRestore();
    connect(SearchedFilesLView, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseBtnClick(); });
    connect(SearchedFilesLView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateChooseButton(); });
    layout->addWidget(SearchedFilesLView, 1);

    auto *buttons = new QHBoxLayout;
    MyselfBtn = Button(this, "MyselfBtn", QStringLiteral("Обзор..."));
    ChooseBtn = Button(this, "ChooseBtn", QStringLiteral("Выбрать"));
    ChooseBtn->setEnabled(false);
    StopBtn = Button(this, "StopBtn", QStringLiteral("Остановить"));
    StopBtn->setEnabled(false);
    ButtonCancel = Button(this, "ButtonCancel", QStringLiteral("Отмена"));
    connect(MyselfBtn, &QPushButton::clicked, this, [this] { MyselfBtnClick(); });
    connect(ChooseBtn, &QPushButton::clicked, this, [this] { ChooseBtnClick(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { CloseWith(mrCancel); });
    buttons->addWidget(MyselfBtn);
    buttons->addStretch(1);
    buttons->addWidget(ChooseBtn);
    buttons->addWidget(StopBtn);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    StatusBar1 = new TExStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->SetSimplePanel(true);
    layout->addWidget(StatusBar1);

    OpenDialog = std::make_unique<TOpenDialog>(this, TFileDialogKind::Open);
    OpenDialog->Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofNoReadOnlyReturn | ofEnableSizing;

    // The form sees the keys first (Enter chooses, Esc cancels), whatever control has focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TFindFileForm::ShowRequiredName(const QString &fullName)
{
    LabelMessage->setText(QStringLiteral("Программе требуется файл \"%1\".").arg(fullName) + u'\n' +
                          QStringLiteral("Чтобы найти его самостоятельно, нажмите кнопку \"Обзор...\".") + u'\n' +
                          QStringLiteral("Для прекращения поиска нажмите кнопку \"Отмена\"."));
}

void TFindFileForm::PrepareSearch(TSearchPlan plan)
{
    SearchedFilesLView->clear();
    // The control is passed as a shared pointer, so requests made by the form reach the worker and
    // the object outlives whichever of them goes first.
    thread = std::make_unique<TSearchThread>(*this, control, std::move(plan));
    // However the worker ends (its last report, a stop, the hit limit), the dialog shows it.
    connect(thread.get(), &QThread::finished, this, [this] { SearchFinished(); }, Qt::QueuedConnection);
    AnimateSearch->SetActive(true);
    StopBtn->setEnabled(true);
}

// Can run twice for one search, from ShowFoundCount and again from the thread's finished signal,
// so it only sets fixed states. The caption is reset because a search that ends after a pause may
// have left "Продолжить" on the button.
void TFindFileForm::SearchFinished()
{
    AnimateSearch->SetActive(false);
    StopBtn->setText(QStringLiteral("Остановить"));
    StopBtn->setEnabled(false);
}

bool TFindFileForm::SearchEnded() const
{
    // No thread counts as ended, but a prepared thread that has not been started yet does not.
    return !thread || thread->isFinished();
}

void TFindFileForm::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // A form can receive several show events, for instance when it is hidden and shown again; the
    // flag lets only the first one with a prepared thread start the search.
    if (!started && thread) {
        started = true;
        thread->start();
    }
}

void TFindFileForm::StopSearch()
{
    // The request has to come before the wait, otherwise the wait would last until the search ran
    // its full course.
    control->RequestStop();
    if (thread)
        thread->wait();
}

void TFindFileForm::closeEvent(QCloseEvent *event)
{
    // Only asks for the stop and does not wait, so closing stays quick; the destructor does the
    // waiting.
    control->RequestStop();
    TForm::closeEvent(event);
}

void TFindFileForm::CloseWith(int result)
{
    control->RequestStop();
    SetModalResult(result);
    close();
}

// Installed on the child widgets that exist when BuildControls ends. A control added later needs
// the filter installed on it too, or Enter and Esc will bypass this handling while it has the
// focus.
bool TFindFileForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            CloseWith(mrCancel);
            return true;
        }
        // Enter on the other three buttons is left to them. Anywhere else it is consumed even when
        // nothing can be chosen, so the focused control does not see it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != ButtonCancel &&
            watched != MyselfBtn && watched != StopBtn) {
            if (ChooseBtn->isEnabled())
                ChooseBtnClick();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TFindFileForm::AddFoundFile(const TFoundFile &file)
{
    if (file.Name == QLatin1String(".") || file.Name == QLatin1String(".."))
        return;
    // Constructing the item with the view as parent appends it to the list and gives the view
    // ownership.
    auto *row = new QTreeWidgetItem(SearchedFilesLView);
    row->setText(NameColumn, file.Name);
    row->setText(FolderColumn, file.Folder);
    row->setText(SizeColumn, FoundSizeText(file.Bytes));
    row->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Folder and name are joined without a separator, here and in ChooseBtnClick, so Folder has to
    // end with a slash.
    row->setText(TypeColumn, FoundTypeText(file.Folder + file.Name));
    row->setText(ModifiedColumn, FoundTimeText(file.Modified));
    const int count = SearchedFilesLView->topLevelItemCount();
    // The first hit is selected and the choose button focused, so Enter accepts it at once. Later
    // hits leave the user's selection and focus alone.
    if (count == 1) {
        SearchedFilesLView->setCurrentItem(row);
        row->setSelected(true);
        ChooseBtn->setEnabled(true);
        ChooseBtn->setFocus();
    }
    // Checked after the row is added: 1000 rows are accepted quietly, and the 1001st brings the
    // message and the stop request but stays in the list.
    if (count > MaxFoundFiles) {
        MessageDlg(QStringLiteral("Обнаружено более %1 файлов. Поиск прекращен").arg(MaxFoundFiles), mtInformation,
                   mbOK);
        ShowFoundCount();
        control->RequestStop();
    }
}

void TFindFileForm::ShowSearchFolder(const QString &folder)
{
    // Remembered because pausing overwrites the status bar; StopBtnClick shows this folder again
    // on resuming.
    currentFolder = folder;
    StatusBar1->SetSimpleText(SearchFolderText(folder));
}

void TFindFileForm::ShowFoundCount()
{
    // Settles the animation and the stop button at once instead of waiting for the thread's
    // finished signal.
    SearchFinished();
    StatusBar1->SetSimpleText(FoundCountText(SearchedFilesLView->topLevelItemCount()));
}

void TFindFileForm::UpdateChooseButton()
{
    ChooseBtn->setEnabled(!SearchedFilesLView->selectedItems().isEmpty());
}

void TFindFileForm::ChooseBtnClick()
{
    const QList<QTreeWidgetItem *> selected = SearchedFilesLView->selectedItems();
    // The button, a double click and Enter all lead here, so an empty selection is possible and
    // does nothing.
    if (selected.isEmpty())
        return;
    chosenName = selected.first()->text(FolderColumn) + selected.first()->text(NameColumn);
    CloseWith(mrOk);
}

void TFindFileForm::MyselfBtnClick()
{
    OpenDialog->Filter = Filter;
    // The open dialog is given the extension without its dot: ".txt" becomes "txt".
    OpenDialog->DefaultExt = DefaultExt.startsWith(u'.') ? DefaultExt.mid(1) : DefaultExt;
    OpenDialog->FileName = FileName;
    OpenDialog->Title = FileName.isEmpty() ? ChooseTitle : NotFoundTitle;
    // The hold spans the time the browse dialog is open and is lifted whether or not a file was
    // chosen. It is set apart from the pause, which belongs to the stop button.
    control->SetHeld(true);
    const bool chosen = OpenDialog->Execute();
    control->SetHeld(false);
    if (!chosen)
        return;
    chosenName = ExpandFileName(OpenDialog->FileName);
    CloseWith(mrOk);
}

void TFindFileForm::StopBtnClick()
{
    // The button is enabled as soon as the search is prepared, so a click may come before the
    // thread runs, or after a stop was requested; both are ignored.
    if (!thread || !thread->isRunning() || control->Stopped())
        return;
    if (control->Paused()) {
        control->SetPaused(false);
        StopBtn->setText(QStringLiteral("Остановить"));
        ShowSearchFolder(currentFolder);
    } else {
        control->SetPaused(true);
        StopBtn->setText(QStringLiteral("Продолжить"));
        StatusBar1->SetSimpleText(QStringLiteral("Поиск приостановлен"));
    }
}

void TFindFileForm::StorageSave()
{
    // Widths are stored by column number, as "LView_Width0" to "LView_Width4", the same keys that
    // StorageRestore reads.
    for (int column = 0; column < ColumnCount; ++column)
        Storage->WriteInteger(QStringLiteral("LView_Width%1").arg(column), SearchedFilesLView->columnWidth(column));
}

void TFindFileForm::StorageRestore()
{
    // A negative width means "fit the header". Once Storage exists, its default of -2 does the
    // same for a column with no saved value, while a saved 0 is kept as it is.
    static const int designed[ColumnCount] = {110, 140, -2, 85, -2};
    QHeaderView *header = SearchedFilesLView->header();
    for (int column = 0; column < ColumnCount; ++column) {
        int width = Storage ? Storage->ReadInteger(QStringLiteral("LView_Width%1").arg(column), -2)
                            : designed[column];
        if (width < 0)
            width = header->sectionSizeHint(column);
        SearchedFilesLView->setColumnWidth(column, width);
    }
}
