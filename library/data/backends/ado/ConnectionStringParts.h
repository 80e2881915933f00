#pragma once

#include <QString>

#include <vector>

// A part of a connection string as its page row shows it: the text before the part's first
// "=" as caption, the text after it as value (a part without "=" is all caption).
struct TConnectionStringPart
{
    QString Caption;
    QString Value;
    // A password part: its row shows PasswordMask in place of the value.
    bool Secret = false;
};

// What a password row shows.
QString PasswordMask();

// The parts of text, split at every ";" outside quotes; a text that does not read as a
// connection string is one part. A blank text has none.
std::vector<TConnectionStringPart> ConnectionStringPartRows(const QString &text);

// text with part index replaced by caption "=" value, all else unchanged. A secret part whose
// value comes back as the mask keeps its stored value. Raises EDatabaseError for a text that
// does not read or an index it does not have.
QString ReplaceConnectionStringPart(const QString &text, int index, const QString &caption, const QString &value);
