#pragma once

#include "library/browsers/items-dialogs/BrowserLinkFrame.h"

#include <QDialog>
#include <QStringList>

class QComboBox;

// The dialog of one link: the link frame, and for a conditional link the condition above it.
class TBrowserLinkForm : public QDialog
{
    Q_OBJECT
public:
    TBrowserLinkForm(bool conditional, QWidget *parent = nullptr);
    TBrowserLinkFrame &Frame() const { return *frame; }
    void Load(const TDatasetLinkVariant &link, int subMode, const QStringList &conditions,
              const TLinkContext &context);
    void Store(TDatasetLinkVariant &link) const;

private:
    QComboBox *comboCondition = nullptr;
    TBrowserLinkFrame *frame;
};

bool EditDefaultLink(TDatasetLinkVariant &link, int subMode, const TLinkContext &context);
bool EditConditionalLink(TDatasetLinkVariant &link, int subMode, const QStringList &conditions,
                         const TLinkContext &context);
