/*
 * Runs an open or save dialog whose side pane previews the selected file. A selection change
 * either restarts a timer or, without automatic preview, blanks the pane; the timer, the view
 * button and the information button lead to PreviewNow, which has the descendant load the file and
 * then refreshes the pane. lastPreviewed names the file tried last, guard blocks repeated
 * attempts, and fileAvailable says whether the load succeeded. Alongside, the extension of
 * FileName follows the selected filter entry.
 */
#include "library/map/dialogs/PreviewDialog.h"

#include "library/controls/panels/PanelEx.h"
#include "library/controls/panels/TextLabel.h"
#include "library/map/dialogs/PreviewDialogExtension.h"
#include "library/map/dialogs/PreviewDialogFull.h"
#include "library/map/modes/StandardContainer.h"
#include "platform/base/Format.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// "Авто" keeps its state from one showing of a preview dialog to the next.
bool &AutoPreview()
{
    static bool autoPreview = true;
    return autoPreview;
}

// The name with its extension replaced by ".ext".
QString ReplaceExtension(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // With "png" as the new extension, "map.jpg", "map." and "map" all become "map.png": the stem
    // drops the suffix with its dot, or a bare trailing dot.
    const QString stem = suffix.isEmpty() && !fileName.endsWith(QLatin1Char('.'))
                             ? fileName
                             : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + QLatin1Char('.') + extension;
}

QString WithoutExtension(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
}

} // namespace

QString DefaultExtOfFilterEntry(const QString &filter, int index)
{
    // Labels and masks alternate, so entry n has its mask at index 2n - 1. In
    // "Images|*.jpg;*.jpeg|All|*.*" entry 1 gives "jpg", entry 2 gives nothing because of the
    // wildcard, and entry 3 would need index 5 of four parts and gives nothing either.
    const QStringList parts = filter.split(QLatin1Char('|'));
    const int entry = std::max(index, 1);
    if (2 * entry - 1 >= parts.size())
        return {};
    const QString mask = parts[2 * entry - 1].trimmed().section(QLatin1Char(';'), 0, 0).trimmed();
    const int dot = mask.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const QString extension = mask.mid(dot + 1);
    if (extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return {};
    return extension;
}

TCustomPreviewDialog::TCustomPreviewDialog(QWidget *owner, bool saveMode)
    : TOpenDialog(owner, saveMode ? TFileDialogKind::SavePicture : TFileDialogKind::OpenPicture),
      saveMode(saveMode), panel(std::make_unique<TPanelEx>())
{
    panel->setObjectName(QStringLiteral("PreviewPanel"));
    panel->SetBorderStyle(bsNone);
    panel->SetBorderWidth(6);
    panel->resize(200, 169);
    pane = new TPreviewDialogExtension(panel.get());
    (new QHBoxLayout(panel.get()))->addWidget(pane);
    timer = new QTimer(panel.get());
    timer->setObjectName(QStringLiteral("PreviewTimer"));
    timer->setInterval(300);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, panel.get(), [this] { PreviewNow(); });
    ConnectView(*pane->Container);
    TakeRememberedAuto();
    pane->OnView = [this] { PreviewNow(); };
    pane->OnFullWindow = [this] { OpenFullWindow(); };
    // Previews first, since with the timer still pending the pane would hold the file selected
    // before.
    pane->OnInformation = [this] {
        PreviewNow();
        ShowInformation();
    };
}

// Defined here, where TPanelEx is complete, because the unique_ptr has to delete it.
TCustomPreviewDialog::~TCustomPreviewDialog() = default;

void TCustomPreviewDialog::TakeRememberedAuto()
{
    // setChecked does not emit clicked, so the pane's own handler does not run and the button has
    // to be set here.
    pane->CheckBoxPreview->setChecked(AutoPreview());
    pane->ButtonView->setEnabled(!AutoPreview());
}

void TCustomPreviewDialog::ConnectView(TContainer &view)
{
    view.OnAfterContentDraw = [this, &view](QObject *) { DrawPreview(view); };
    view.OnGetFullExtent = [this](QObject *, TFlatRect &extent) { extent = GetPreviewExtent(); };
}

bool TCustomPreviewDialog::Execute()
{
    const QString before = FileName;
    if (autoDefaultExt)
        FileName = WithoutExtension(FileName);
    const bool accepted = TOpenDialog::Execute();
    AutoPreview() = pane->CheckBoxPreview->isChecked();
    if (!accepted)
        FileName = before;
    return accepted;
}

void TCustomPreviewDialog::SetAutoDefaultExt(bool value)
{
    if (autoDefaultExt == value)
        return;
    autoDefaultExt = value;
    UpdateDefaultExt();
}

QWidget *TCustomPreviewDialog::ExtraPane()
{
    return panel.get();
}

void TCustomPreviewDialog::DoShow()
{
    // DoClose blanks the pane, so a file shown last time must count as new.
    lastPreviewed.clear();
    TakeRememberedAuto();
    pane->CheckBoxPreview->setText(QStringLiteral("Авто"));
    pane->ButtonView->setText(QStringLiteral("Просмотр"));
    pane->setVisible(true);
    UpdateDefaultExt();
}

void TCustomPreviewDialog::DoSelectionChange(const QString &fileName)
{
    FileName = fileName;
    // With automatic preview, going from A to B and back to A within 300 ms ends here with the
    // timer still running; PreviewNow then finds A already shown and leaves it.
    if (fileName == lastPreviewed)
        return;
    guard = false;
    timer->stop();
    if (pane->CheckBoxPreview->isChecked()) {
        // Each new selection starts the wait anew: changes at 0, 100 and 200 ms give one preview
        // at 500 ms.
        timer->start();
        return;
    }
    // What was previewed is gone: coming back to that file previews it again.
    lastPreviewed.clear();
    ClearPreviewPane();
    UpdatePane();
}

void TCustomPreviewDialog::DoTypeChange()
{
    UpdateDefaultExt();
}

void TCustomPreviewDialog::DoClose()
{
    UpdateDefaultExt();
    // A pending preview must not fire once the dialog has closed.
    timer->stop();
    QToolTip::hideText();
    ClearPreviewPane();
}

void TCustomPreviewDialog::PreviewNow()
{
    if (guard)
        return;
    guard = true;
    if (FileName == lastPreviewed)
        return;
    ClearPreviewPane();
    // Set before loading, so a file that fails counts as tried and selecting it again straight
    // away does not load it a second time.
    lastPreviewed = FileName;
    const QFileInfo info(FileName);
    fileAvailable = !FileName.isEmpty() && info.exists() && info.isFile() && info.isReadable();
    if (fileAvailable) {
        // This runs from Qt signal handlers, through which an exception must not escape.
        try {
            LoadPreview();
        } catch (...) {
            fileAvailable = false;
        }
    }
    UpdatePane();
}

void TCustomPreviewDialog::UpdateDefaultExt()
{
    if (!autoDefaultExt)
        return;
    DefaultExt = DefaultExtOfFilterEntry(Filter, FilterIndex);
    // Without a default extension the name keeps its own.
    if (!DefaultExt.isEmpty() && !FileName.isEmpty())
        FileName = ReplaceExtension(FileName, DefaultExt);
    if (Window())
        Window()->setDefaultSuffix(DefaultExt);
}

void TCustomPreviewDialog::ClearPreviewPane()
{
    fileAvailable = false;
    TContainer &view = *pane->Container;
    view.SetColor(Colors::clBtnFace);
    view.setEnabled(false);
    view.update();
    ClearPreview();
}

void TCustomPreviewDialog::UpdatePane()
{
    TContainer &view = *pane->Container;
    view.setEnabled(fileAvailable);
    if (fileAvailable) {
        pane->TextLabel->SetCaption(GetPreviewText());
        view.SetColor(GetPreviewColor());
        view.ZoomToFullExtent(0);
    } else {
        pane->TextLabel->SetCaption(QStringLiteral("(файл недоступен)"));
        view.SetColor(Colors::clBtnFace);
    }
    pane->SetState(fileAvailable, ShowNavigation, AllowFullWindow);
    // Has to follow SetState, which enables this button for an available file whether or not there
    // is information.
    pane->ToolButtonInfo->setEnabled(fileAvailable && HasInformation());
}

std::unique_ptr<TPreviewDialogFull> TCustomPreviewDialog::CreateFullWindow()
{
    auto window = std::make_unique<TPreviewDialogFull>(Window() ? static_cast<QWidget *>(Window()) : Owner());
    window->setWindowTitle(Format(TPreviewDialogFull::CaptionText(), {QFileInfo(FileName).fileName()}));
    window->Container->SetColor(GetPreviewColor());
    // Connected before the zoom, so that the full extent already comes from GetPreviewExtent.
    ConnectView(*window->Container);
    window->Container->ZoomToFullExtent(0);
    return window;
}

void TCustomPreviewDialog::OpenFullWindow()
{
    // The temporary owns the window until ShowModal returns, and then destroys it.
    CreateFullWindow()->ShowModal();
}
