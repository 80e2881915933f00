#pragma once

#include <QString>

// The web connection's password as it is kept in documents: encrypted for the current user
// with a random key kept in the user's configuration folder (file mode 0600), stored as a
// marked base64 text. A stored value that does not decrypt is an old plain password.
QString ProtectWebPassword(const QString &password);
QString UnprotectWebPassword(const QString &stored);
// Where the key lives; made on the first ProtectWebPassword.
QString WebPasswordKeyFile();
