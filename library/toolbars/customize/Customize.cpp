/*
 * Runs the toolbar dialog modally on the live configuration. Its edits take effect at once, so
 * cancelling means reloading the snapshot the dialog took when it was built.
 */
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/customize/ToolbarOptionsForm.h"

#include "platform/base/Application.h"

#include <QApplication>

bool TDocToolbars::Customize()
{
    bool accepted = false;
    {
        TToolbarOptionsForm form(*this, QApplication::activeWindow());
        try {
            accepted = form.exec() == QDialog::Accepted;
            if (accepted)
                form.StoreHintSettings();
        } catch (const Exception &error) {
            // StoreHintSettings may throw after accepted became true; the reset makes that count
            // as a cancel.
            accepted = false;
            if (TApplication *application = Application())
                application->ShowException(error);
        }
        if (!accepted) {
            // Writing left the stream at its end, so it is rewound before reading.
            form.Snapshot.SetPosition(0);
            LoadFromStream(form.Snapshot);
        }
    }
    Apply();
    return accepted;
}
