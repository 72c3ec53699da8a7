/*
 * Turns texts into encrypted, authenticated strings for the application's settings and back, under
 * a random key kept in a file in the user's configuration folder. Protect encrypts with an
 * HMAC-SHA256 keystream, adds a tag and encodes the result as Base64 behind a version prefix;
 * Unprotect checks prefix, length and tag before it decrypts. Both derive separate encryption and
 * tag keys from the one in the file, so losing that file makes stored values unreadable. Failures
 * come back as an empty string.
 */
#include <Jov3DImport/SecretStore.h>

#include <Journal/CGlobalLog.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace
{
// These sizes and the prefix fix the stored layout: prefix, then Base64 of 16 bytes of nonce, the
// cipher text and 32 bytes of tag. Changing one makes existing values unreadable.
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 16;
constexpr int kTagBytes = 32;
const char* const kPrefix = "v1:";

QByteArray Mac(const QByteArray& key, const QByteArray& data)
{
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

std::string KeyPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::string();
    return QDir(folder).filePath(QStringLiteral("credentials.key")).toStdString();
}

// The key of the file, read only when it is a plain file of ours that no one else can read.
bool ReadKey(const std::string& path, QByteArray& key)
{
    // O_NOFOLLOW refuses a symbolic link, and the checks run on the open descriptor, so they
    // describe the very file that is then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    // 077 covers the permission bits of group and others: mode 0600 passes, 0640 does not.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
              (info.st_mode & 077) == 0 && info.st_size == kKeyBytes;
    if (ok)
    {
        key.resize(kKeyBytes);
        ok = ::read(fd, key.data(), kKeyBytes) == kKeyBytes;
    }
    ::close(fd);
    return ok;
}

bool MakeKey(const std::string& path, QByteArray& key)
{
    // O_EXCL fails when the file exists, so an existing key is never overwritten and only one of
    // two processes creates it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    key.resize(kKeyBytes);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(key.data()),
                                         reinterpret_cast<quint32*>(key.data() + kKeyBytes));
    const bool ok = ::write(fd, key.constData(), kKeyBytes) == kKeyBytes && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written key would fail ReadKey's size check and, through O_EXCL, block every later
    // attempt to make one.
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

// The user's key, made on first use; empty when there is none to be had.
QByteArray UserKey(bool create)
{
    const std::string path = KeyPath();
    QByteArray key;
    if (path.empty())
        return QByteArray();
    if (ReadKey(path, key))
        return key;
    // The second ReadKey covers another process that created the file after the first read; its
    // key is then used.
    if (create && (MakeKey(path, key) || ReadKey(path, key)))
        return key;
    JOV_LOG(nsCLog::WARNING, "SecretStore", "No usable credentials key");
    return QByteArray();
}

// The value XOR HMAC(key, nonce | block number), block after block.
QByteArray Crypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& data)
{
    // XOR undoes itself, so the same call encrypts and decrypts. One MAC covers 32 bytes: 40 bytes
    // of data use all of block 0 and 8 bytes of block 1.
    QByteArray out = data;
    for (int offset = 0, block = 0; offset < out.size(); ++block)
    {
        QByteArray counter = nonce;
        // The block number is appended as four bytes, highest first: block 258 adds 0, 0, 1, 2.
        for (int shift = 24; shift >= 0; shift -= 8)
            counter.append(static_cast<char>((static_cast<uint32_t>(block) >> shift) & 0xFF));
        const QByteArray stream = Mac(key, counter);
        for (int i = 0; i < stream.size() && offset < out.size(); ++i, ++offset)
            out[offset] = static_cast<char>(out[offset] ^ stream[i]);
    }
    return out;
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length, so the time taken does not tell how many
    // leading bytes matched.
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

namespace SecretStore
{
std::string Protect(const std::string& plain)
{
    if (plain.empty())
        return std::string();
    const QByteArray key = UserKey(true);
    if (key.isEmpty())
        return std::string();
    // A nonce repeated under one key would repeat the keystream, so each call draws a new one, and
    // equal texts give different strings.
    QByteArray nonce(kNonceBytes, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(nonce.data()),
                                         reinterpret_cast<quint32*>(nonce.data() + kNonceBytes));
    const QByteArray cipher = Crypt(Mac(key, "encrypt"), nonce, QByteArray::fromStdString(plain));
    // The tag covers prefix and nonce as well as the cipher text, so a change to any of them is
    // noticed.
    const QByteArray tag = Mac(Mac(key, "authenticate"), kPrefix + nonce + cipher);
    return kPrefix + (nonce + cipher + tag).toBase64().toStdString();
}

std::string Unprotect(const std::string& stored)
{
    if (stored.rfind(kPrefix, 0) != 0)
        return std::string();
    // The 3 is the length of kPrefix and has to follow it.
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(stored.substr(3)));
    // Keeps the length of the cipher text below from going negative; exactly 48 bytes pass as an
    // empty one.
    if (bytes.size() < kNonceBytes + kTagBytes)
        return std::string();
    // No key is created for reading, since a new one could not match an existing tag.
    const QByteArray key = UserKey(false);
    if (key.isEmpty())
        return std::string();
    const QByteArray nonce = bytes.left(kNonceBytes);
    const QByteArray cipher = bytes.mid(kNonceBytes, bytes.size() - kNonceBytes - kTagBytes);
    const QByteArray tag = bytes.right(kTagBytes);
    if (!SameBytes(tag, Mac(Mac(key, "authenticate"), kPrefix + nonce + cipher)))
        return std::string();
    return Crypt(Mac(key, "encrypt"), nonce, cipher).toStdString();
}

std::string ReadSetting(const char* key)
{
    return Unprotect(QSettings().value(QLatin1String(key)).toString().toStdString());
}

// An empty text, or one that could not be protected, replaces the former value by an empty string.
void WriteSetting(const char* key, const std::string& plain)
{
    QSettings().setValue(QLatin1String(key), QString::fromStdString(Protect(plain)));
}
} // namespace SecretStore
