#pragma once

#include <QByteArray>
#include <QString>

// The default configuration streams of form classes, kept from the unit's start-up to its
// finalization.
void RegisterDefaultToolbarLayout(const QString &formClassName, const QByteArray &configuration);
// The stream registered for the class (exact name); false when there is none.
bool FindDefaultToolbarLayout(const QString &formClassName, QByteArray &configuration);
void InitializeDefaultToolbarLayouts();
void FinalizeDefaultToolbarLayouts();
