#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "platform/base/Color.h"
#include "platform/ui/forms/FileDialogs.h"

#include <QString>
#include <memory>

class QTimer;
class TContainer;
class TCustomContainer;
class TPanelEx;
class TPreviewDialogExtension;
class TPreviewDialogFull;

// An open or save dialog with a preview pane on the right: the selected file is previewed
// after a pause of 300 ms while "Авто" is ticked, or on "Просмотр"; the pane can open the
// image in a separate window and show information about the file. Descendants say how a file
// is loaded, described and drawn.
class TCustomPreviewDialog : public TOpenDialog
{
public:
    TCustomPreviewDialog(QWidget *owner, bool saveMode);
    ~TCustomPreviewDialog() override;

    // With AutoDefaultExt the file name loses its extension first; Cancel restores the name
    // it had before.
    bool Execute() override;

    bool AutoDefaultExt() const { return autoDefaultExt; }
    virtual void SetAutoDefaultExt(bool value);
    bool ShowNavigation = true;
    bool AllowFullWindow = true;
    bool SaveMode() const { return saveMode; }
    bool FileAvailable() const { return fileAvailable; }

    // The dialog's events (the desktop dialog calls them; a test runner may call them too).
    QWidget *ExtraPane() override;
    void DoShow() override;
    void DoSelectionChange(const QString &fileName) override;
    void DoTypeChange() override;
    void DoClose() override;

    // Previews the selected file unless it is already shown or was tried since the last
    // selection change.
    void PreviewNow();
    // The default extension from the selected filter entry; the file name takes it.
    void UpdateDefaultExt();
    // The separate window for the selected file, set up and not shown yet; OpenFullWindow
    // shows it modally.
    std::unique_ptr<TPreviewDialogFull> CreateFullWindow();
    void OpenFullWindow();

    TPreviewDialogExtension &Pane() const { return *pane; }
    QTimer &PreviewTimer() const { return *timer; }

protected:
    virtual TColor GetPreviewColor() { return Colors::clWhite; }
    virtual void ShowInformation() {}
    virtual bool HasInformation() { return false; }
    virtual void DrawPreview(TCustomContainer &container) { (void)container; }
    virtual TModelRect GetPreviewExtent() { return {}; }
    virtual QString GetPreviewText() { return {}; }
    virtual void ClearPreview() {}
    // May raise; the file then counts as unavailable.
    virtual void LoadPreview() {}

private:
    void ConnectView(TContainer &view);
    void TakeRememberedAuto();
    void ClearPreviewPane();
    void UpdatePane();

    bool saveMode;
    QString lastPreviewed;
    bool fileAvailable = false;
    std::unique_ptr<TPanelEx> panel;
    TPreviewDialogExtension *pane;
    QTimer *timer;
    bool autoDefaultExt = true;
    bool guard = false;
};

// The default extension a dialog filter entry gives (counting from 1; 0 is the first): the
// first mask's text after its first ".", none when that has a wildcard or the entry is missing.
QString DefaultExtOfFilterEntry(const QString &filter, int index);
