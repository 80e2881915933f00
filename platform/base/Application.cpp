/*
 * Brings exceptions from event handlers and from RunHandled's actions to one handler, turning a
 * std::exception into an Exception first so that the hook and the error box see a single type.
 */
#include "platform/base/Application.h"

#include <QMessageBox>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

TApplication::~TApplication() = default;

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &error) {
        HandleException(receiver, error);
    } catch (const std::exception &error) {
        HandleException(receiver, Exception(QString::fromLocal8Bit(error.what())));
    }
    // After a caught exception the event counts as not handled.
    return false;
}

void TApplication::HandleException(QObject *sender, const Exception &error)
{
    // The error arrives by reference, so its dynamic type survives and EAbort is recognised here,
    // before the hook sees it.
    if (dynamic_cast<const EAbort *>(&error))
        return;
    if (OnException) {
        OnException(sender, error);
        return;
    }
    ShowException(error);
}

void TApplication::ShowException(const Exception &error)
{
    QString text = error.Message();
    // "Disk full" is shown as "Disk full."; an empty message stays empty.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox::critical(activeWindow(), applicationDisplayName(), text);
}

void TApplication::FixPixelsPerInch()
{
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

TApplication *Application()
{
    // Also nullptr when the running application object is of another class.
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

void RunHandled(QObject *sender, const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        if (TApplication *application = Application())
            application->HandleException(sender, error);
    } catch (const std::exception &error) {
        if (TApplication *application = Application())
            application->HandleException(sender, Exception(QString::fromLocal8Bit(error.what())));
    }
}
