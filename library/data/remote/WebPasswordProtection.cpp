/*
 * Turns a password into a marked base64 text and back with libsodium's secretbox, under one random
 * key held in a file. ProtectWebPassword creates the key when there is none and throws
 * EDataLayerError when it can't go on. UnprotectWebPassword only reads the key and gives its input
 * back unchanged when a step fails. The sealed bytes are the nonce, then the authentication tag
 * and the ciphertext, so reading them needs nothing but the key.
 */
#include "library/data/remote/WebPasswordProtection.h"

#include "library/data/documents/DataLayerErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace {

using TKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

const QString marker = QStringLiteral("secretbox:");

void EnsureSodium()
{
    // sodium_init returns 1 when the library is already set up, so repeated calls pass; only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw EDataLayerError(QStringLiteral("Не удалось подготовить шифрование пароля"));
}

std::optional<TKey> ReadKey()
{
    QFile file(WebPasswordKeyFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than a key has, so that a longer file shows: with 32-byte keys a
    // 40-byte file yields 33 bytes and is turned down.
    const QByteArray bytes = file.read(qint64(sizeof(TKey)) + 1);
    if (bytes.size() != qsizetype(sizeof(TKey)))
        return std::nullopt;
    TKey key;
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// Creates the key file with mode 0600 from the start, so the key is never readable by others.
TKey MakeKey()
{
    const QString path = WebPasswordKeyFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // O_EXCL makes the open fail when the file already exists, so a key made meanwhile by another
    // process isn't overwritten.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        throw EDataLayerError(QStringLiteral("Не удалось создать ключ шифрования пароля"));
    TKey key;
    crypto_secretbox_keygen(key.data());
    const bool written = ::write(fd, key.data(), key.size()) == ssize_t(key.size());
    ::close(fd);
    if (!written)
        throw EDataLayerError(QStringLiteral("Не удалось создать ключ шифрования пароля"));
    return key;
}

} // namespace

QString WebPasswordKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/web-password.key");
}

QString ProtectWebPassword(const QString &password)
{
    // An empty password stays an empty text and creates no key file.
    if (password.isEmpty())
        return {};
    EnsureSodium();
    const std::optional<TKey> stored = ReadKey();
    // A key file that is there but gives no key stops the work: under a new key the texts sealed
    // with the old one could no longer be opened.
    if (!stored && QFile::exists(WebPasswordKeyFile()))
        throw EDataLayerError(QStringLiteral("Ключ шифрования пароля повреждён"));
    const TKey key = stored ? *stored : MakeKey();
    const QByteArray plain = password.toUtf8();
    // Room for nonce, tag and text: a six-byte password takes 24 + 16 + 6 = 46 bytes.
    QByteArray sealed(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under the same key; a random one also makes equal passwords give
    // different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plain.constData()),
                          quint64(plain.size()), nonce, key.data());
    return marker + QString::fromLatin1(sealed.toBase64());
}

QString UnprotectWebPassword(const QString &stored)
{
    if (!stored.startsWith(marker))
        return stored;
    // With this option malformed base64 decodes to an empty array, which the size check below
    // turns away.
    const QByteArray sealed =
        QByteArray::fromBase64(stored.mid(marker.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < overhead || sodium_init() < 0)
        return stored;
    const std::optional<TKey> key = ReadKey();
    if (!key)
        return stored;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    QByteArray plain(sealed.size() - overhead, '\0');
    // Opening fails when the bytes were altered or sealed under another key, since the tag then
    // doesn't match.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(sealed.size() - crypto_secretbox_NONCEBYTES), nonce, key->data()) != 0)
        return stored;
    return QString::fromUtf8(plain);
}
