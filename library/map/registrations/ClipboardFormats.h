#pragma once

#include <QString>
#include <cstdint>

// Registered clipboard formats: each name gets a number from 0xC000 on, the same number for
// the same name for the life of the process, and a MIME type of this program's own under
// which its data go onto the clipboard.
std::uint32_t RegisterClipboardFormat(const QString &name);
// The MIME type of a registered number; empty for a number never handed out.
QString ClipboardFormatMimeType(std::uint32_t format);
