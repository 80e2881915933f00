/*
 * Keeps a text of file names and the list read from it in step, and fills both from the program, a
 * drop or a file dialog. The methods that write the text as the program's change set or rebuild
 * the list themselves; other changes rebuild it in Change. DialogOptions decides how the text is
 * read, so the same text can give different lists.
 */
#include "library/controls/edits/FileEdit.h"

#include "library/core/texts/CommaText.h"

#include <QPainter>

namespace {

bool MultiSelect(TOpenOptions options)
{
    return options & ofAllowMultiSelect;
}

TFileDialogKind DialogKindOf(TFilenameStyle style)
{
    switch (style) {
    case fnsOpenPicture:
        return TFileDialogKind::OpenPicture;
    case fnsSave:
        return TFileDialogKind::Save;
    case fnsSavePicture:
        return TFileDialogKind::SavePicture;
    // Any value outside the enumeration also ends up with the plain open dialog.
    case fnsOpen:
        break;
    }
    return TFileDialogKind::Open;
}

// The lines of a text: line breaks separate, a final one adds no empty line.
QStringList TextLines(const QString &text)
{
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                            .split(QLatin1Char('\n'));
    // A split yields at least one entry, so there is a last one to look at. An empty text gives an
    // empty list.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

DialogStart SplitDialogStart(const QString &fileName)
{
    qsizetype cut = fileName.size();
    while (cut > 0) {
        const QChar c = fileName[cut - 1];
        if (c == u'\\' || c == u'/' || c == u':')
            break;
        --cut;
    }
    return {fileName.left(cut), fileName.mid(cut)};
}

QPixmap OpenDialogButtonGlyph()
{
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int x : {1, 5, 9})
        painter.drawRect(x, 8, 2, 2);
    return glyph;
}

TFileEdit::TFileEdit(QWidget *parent) : TCustomFileDirEdit(parent)
{
    SetArrowsShow(false);
    SetButtonBitmap(OpenDialogButtonGlyph());
    SetButtonWidth(18);
}

void TFileEdit::SetFileName(const QString &value)
{
    WriteTextByProgram(value);
    // The name is read back from the edit and kept as one entry, even when it holds commas and
    // several files are allowed.
    fileNames = QStringList{EditText()};
}

void TFileEdit::SetFileNames(const QStringList &value)
{
    QString text;
    // When only one file is allowed, the names after the first are dropped.
    if (!value.isEmpty())
        text = MultiSelect(DialogOptions) ? ListToCommaText(value) : value.constFirst();
    WriteTextByProgram(text);
    RebuildFileNames();
}

void TFileEdit::AddDroppedFile(const QString &fileName)
{
    QStringList names = fileNames;
    names.append(fileName);
    // An empty text takes the bare name, because after SetFileName with an empty name the list
    // holds one empty entry that would otherwise be joined in.
    WriteTextByProgram(EditText().isEmpty() ? fileName : ListToCommaText(names));
    RebuildFileNames();
}

// CloseUp calls this when a pane closes; here it leaves the name exactly as it stands.
void TFileEdit::ReformatText()
{
}

void TFileEdit::Change()
{
    TCustomFileDirEdit::Change();
    RebuildFileNames();
}

// Several names are comma text only when the dialog may choose several; otherwise the text
// is one name, spaces and commas included.
void TFileEdit::RebuildFileNames()
{
    fileNames = MultiSelect(DialogOptions) ? CommaTextToList(EditText()) : TextLines(EditText());
}

TOpenDialogClass TFileEdit::DialogClass() const
{
    return OpenDialogClass(DialogKindOf(Style));
}

void TFileEdit::ExecuteDialog()
{
    TOpenDialogClass dialogClass = DialogClass();
    if (OnBeforeDialog)
        OnBeforeDialog(this, dialogClass);
    // A handler may clear the class, and the plain open dialog then takes its place.
    if (!dialogClass)
        dialogClass = OpenDialogClass(TFileDialogKind::Open);
    const std::unique_ptr<TOpenDialog> dialog = dialogClass(this);
    dialog->DefaultExt = DefaultExt;
    dialog->Filter = Filter;
    dialog->FilterIndex = FilterIndex;
    dialog->Options = DialogOptions;
    dialog->Title = DialogTitle;
    // A name already in the edit sets the starting folder; InitialDir counts only when the edit is
    // empty.
    if (!EditText().isEmpty()) {
        const DialogStart start = SplitDialogStart(EditText());
        dialog->InitialDir = start.folder;
        dialog->FileName = start.name;
    } else {
        dialog->FileName.clear();
        if (!InitialDir.isEmpty())
            dialog->InitialDir = InitialDir;
    }
    // A cancelled dialog leaves the text and the list untouched.
    if (!dialog->Execute())
        return;
    if (dialog->Files.size() > 1)
        SetFileNames(dialog->Files);
    else
        SetText(dialog->FileName);
}
