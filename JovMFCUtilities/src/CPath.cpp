/*
 * Holds a path as text in Windows form (drives, shares, URLs, backslashes) and cuts, joins,
 * compares and cleans that text. Questions about real files go through ToNative, which turns the
 * text into a path of this machine. Much of the cutting rests on two helpers: RootOf classifies
 * the start of the text, and SkipRoot says where the components begin. Text given to a constructor
 * or assigned passes through Clean, while FromStoredText and FromNative bypass its steps so that
 * exact text stays as it is.
 */
#include <JovMFCUtilities/CPath.h>

#include <QMimeDatabase>
#include <QSettings>
#include <QString>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace nsPath
{
namespace
{
bool IsSep(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Works on ASCII letters alone and ignores the locale, so the bytes of UTF-8 sequences pass
// through unchanged.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case and separator kind do not count when two path texts are compared.
bool SamePathChar(char a, char b)
{
    if (IsSep(a) && IsSep(b))
        return true;
    return AsciiLower(a) == AsciiLower(b);
}

bool SamePathText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SamePathChar);
}

bool StartsWithPathText(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SamePathChar);
}

bool EndsWithSep(const std::string& s) { return !s.empty() && IsSep(s.back()); }

// Characters that end a server, share or scheme name.
bool IsRootStop(char c)
{
    return c == '\\' || c == '/' || c == ':' || c == '*' || c == '"' || c == '<' || c == '>' || c == '|';
}

size_t FindRootStop(const std::string& s, size_t from)
{
    for (size_t i = from; i < s.size(); ++i)
        if (IsRootStop(s[i]))
            return i;
    return std::string::npos;
}

ERootType SchemeRoot(const std::string& s, size_t& length)
{
    const size_t stop = FindRootStop(s, 0);
    if (stop != std::string::npos && stop > 0 && s[stop] == ':')
    {
        if (s.compare(stop + 1, 2, "//") == 0)
        {
            length = stop + 3;
            return ertFullyQualifiedURL;
        }
        length = stop + 1;
        return ertURL;
    }
    length = 0;
    return ertNone;
}

// Classifies the start of the text and gives its length. shareWanted decides how far a server path
// reaches: "\\server\share\x" gives "\\server\share\" (15 characters) with it and "\\server" (8)
// without.
ERootType RootOf(const std::string& s, bool shareWanted, size_t& length)
{
    length = 0;
    if (s.empty())
        return ertNone;
    // Tested before the schemes, because "C:" would otherwise pass for a URL scheme of one letter.
    if (s.size() >= 2 && IsAsciiLetter(s[0]) && s[1] == ':')
    {
        const bool withBackslash = s.size() >= 3 && s[2] == '\\';
        length = withBackslash ? 3 : 2;
        return withBackslash ? ertDriveAbs : ertDriveRel;
    }
    if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\')
    {
        if (s.compare(2, 2, "?\\") == 0)
        {
            // The root behind the prefix is added to the length: "\\?\C:\a" gives 4 + 3 = 7.
            size_t inner = 0;
            RootOf(s.substr(4), true, inner);
            length = 4 + inner;
            return ertLongPathPrefix;
        }
        const size_t serverEnd = FindRootStop(s, 2);
        if (serverEnd == std::string::npos)
        {
            length = s.size();
            return ertServerOnly;
        }
        if (s[serverEnd] == '\\')
        {
            // A trailing backslash with nothing after it names no share, so "\\server\" is still a
            // server alone.
            if (serverEnd + 1 == s.size())
            {
                length = s.size();
                return ertServerOnly;
            }
            if (!shareWanted)
            {
                length = serverEnd;
                return ertServerPart;
            }
            const size_t shareEnd = FindRootStop(s, serverEnd + 1);
            if (shareEnd == std::string::npos)
            {
                length = s.size();
                return ertServerShare;
            }
            if (s[shareEnd] == '\\')
            {
                length = shareEnd + 1;
                return ertServerShare;
            }
        }
    }
    // Reached as well by text with two leading backslashes that fits no server form; its first
    // stop is at 0, so it comes out as having no root.
    return SchemeRoot(s, length);
}

// Where the root ends for splitting and walking components: drive ("C:\" or "C:"), server and
// share, a lone leading separator, and the same after the long-path prefix. URLs have none.
size_t SkipRoot(const std::string& s)
{
    size_t length = 0;
    switch (RootOf(s, true, length))
    {
    case ertDriveAbs:
    case ertDriveRel:
    case ertServerOnly:
    case ertServerShare:
        return length;
    case ertLongPathPrefix:
        // The kind of root was found on the whole text, but its length has to be found again on
        // the text after the four prefix characters.
        return 4 + SkipRoot(s.substr(4));
    case ertNone:
        return (!s.empty() && IsSep(s[0])) ? 1 : 0;
    default:
        return 0;
    }
}

// Start of the file name: after the last separator or colon that is followed by a non-separator,
// so that "C:\a\b\" names "b\".
size_t FindFileName(const std::string& s)
{
    size_t start = 0;
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if ((IsSep(s[i]) || s[i] == ':') && !IsSep(s[i + 1]))
            start = i + 1;
    return start;
}

// Position of the extension's dot in the last component, npos when there is none.
size_t FindExtensionDot(const std::string& s)
{
    for (size_t i = s.size(); i-- > 0;)
    {
        // A separator ends the search, so the dot of a folder does not count: "C:\a.b\c" has no
        // extension.
        if (IsSep(s[i]))
            return std::string::npos;
        if (s[i] == '.')
            return i;
    }
    return std::string::npos;
}

// This machine's environment holds native paths; inside path text their separators become '\'.
bool GetEnvAsPathText(const std::string& name, std::string& value)
{
    const char* v = std::getenv(name.c_str());
    if (!v)
        return false;
    value = v;
    std::replace(value.begin(), value.end(), '/', '\\');
    return true;
}

// Resolves "." and ".." after the root. ".." above a root is dropped; in a relative path it stays,
// since there it still names a real folder.
std::string ResolveDots(const std::string& s)
{
    const size_t rootLen = SkipRoot(s);
    // A component with the separator that stood before it, so that the original mix of separators
    // is put back.
    struct Part
    {
        char sep;
        std::string name;
    };
    std::vector<Part> kept;
    size_t pos = rootLen;
    char sep = 0;
    while (true)
    {
        size_t next = pos;
        while (next < s.size() && !IsSep(s[next]))
            ++next;
        std::string name = s.substr(pos, next - pos);
        if (name == ".")
        {
        }
        else if (name == "..")
        {
            // A ".." cancels the component before it, unless that is a kept ".." itself: "..\..\x"
            // stays whole.
            if (!kept.empty() && kept.back().name != "..")
                kept.pop_back();
            else if (rootLen == 0)
                kept.push_back({sep, name});
        }
        else
            kept.push_back({sep, name});
        // The last component is handled before the loop ends, even when it is empty; that keeps
        // the trailing separator of "C:\a\".
        if (next >= s.size())
            break;
        sep = s[next];
        pos = next + 1;
    }
    std::string out = s.substr(0, rootLen);
    for (size_t i = 0; i < kept.size(); ++i)
    {
        // The first kept component gets no separator, since the root brings its own: "C:\a\..\b"
        // becomes "C:\b".
        if (i > 0)
            out += kept[i].sep;
        out += kept[i].name;
    }
    // A relative path that cancels itself out, such as "a\..", means the current folder, and an
    // empty text would not say so.
    if (out.empty() && !s.empty())
        out = ".";
    return out;
}

std::string TrimBlanks(const std::string& s)
{
    static const char* ws = " \t\n\v\f\r";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return std::string();
    const size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Cuts at the first space outside quotes: "C:\a b.exe" in quotes followed by /x keeps the quoted
// part and loses " /x".
void RemoveArgs(std::string& s)
{
    bool inQuotes = false;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '"')
            inQuotes = !inQuotes;
        else if (s[i] == ' ' && !inQuotes)
        {
            s.erase(i);
            return;
        }
    }
}

// ",3" or ",-12" after a path; a comma followed by anything else belongs to the file name.
void RemoveIconLocation(std::string& s)
{
    const size_t comma = s.rfind(',');
    if (comma == std::string::npos)
        return;
    const std::string index = TrimBlanks(s.substr(comma + 1));
    // A minus sign alone is not an index, so at least one digit must follow it.
    size_t i = (!index.empty() && index[0] == '-') ? 1 : 0;
    if (i >= index.size())
        return;
    for (; i < index.size(); ++i)
        if (index[i] < '0' || index[i] > '9')
            return;
    s.erase(comma);
    s.erase(s.find_last_not_of(" \t") + 1);
}

// A path cut into its root and the components after it (empty ones left out); ends[i] is where
// component i ends in the text.
struct PathComponents
{
    explicit PathComponents(const std::string& s) : rootLen(SkipRoot(s)), root(s.substr(0, rootLen))
    {
        size_t pos = rootLen;
        while (pos < s.size())
        {
            size_t next = pos;
            while (next < s.size() && !IsSep(s[next]))
                ++next;
            if (next > pos)
            {
                names.push_back(s.substr(pos, next - pos));
                ends.push_back(next);
            }
            pos = next + 1;
        }
    }

    // Must stay declared before root, whose initialiser reads it: members are initialised in the
    // order of declaration.
    size_t rootLen;
    std::string root;
    std::vector<std::string> names;
    std::vector<size_t> ends;
};

// How many leading components two paths share (without regard to case); npos when their roots differ.
size_t CommonCount(const PathComponents& a, const PathComponents& b)
{
    if (!SamePathText(a.root, b.root))
        return std::string::npos;
    size_t common = 0;
    // Whole components are compared, so "C:\ab" and "C:\abc" share none and the count is 0. Two
    // relative paths have equal, empty roots and can still be compared.
    while (common < a.names.size() && common < b.names.size() && SamePathText(a.names[common], b.names[common]))
        ++common;
    return common;
}

// '*' any run, '?' one character, without regard to case; linear backtracking to the last star.
bool WildcardMatch(const std::string& text, const std::string& pattern)
{
    size_t t = 0, p = 0, star = std::string::npos, mark = 0;
    while (t < text.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(text[t])))
        {
            ++t;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            mark = t;
        }
        else if (star != std::string::npos)
        {
            // The last star takes one more character and matching resumes after it. For "ab.b"
            // against "*b" the star first takes "a", then, as text is left over after the first
            // "b", grows to "ab" and "ab.", and the last "b" matches. Earlier stars need no retry,
            // since the last one can take up the slack.
            p = star + 1;
            t = ++mark;
        }
        else
            return false;
    }
    // Stars left over at the end may stand for nothing.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Cuts never fall inside a UTF-8 sequence.
size_t Utf8Floor(const std::string& s, size_t n)
{
    n = std::min(n, s.size());
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts it.
    while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// Shortens in stages until fits accepts: the whole text, then the folder cut from its end with the
// name kept, then the name cut from its end, then nothing. For "C:\folder\file.txt" the tries run
// from "C:\folder...\file.txt" down to "...\file.txt", then from "file.txt..." down to "...".
std::string Compact(const std::string& text, const std::function<bool(const std::string&)>& fits)
{
    if (fits(text))
        return text;
    static const std::string ellipsis = "...";
    const size_t nameStart = FindFileName(text);
    const std::string name = text.substr(nameStart > 0 ? nameStart - 1 : 0); // with its separator
    if (nameStart > 0)
        for (size_t k = Utf8Floor(text, nameStart - 1);; k = Utf8Floor(text, k - 1))
        {
            const std::string candidate = text.substr(0, k) + ellipsis + name;
            if (fits(candidate))
                return candidate;
            if (k == 0)
                break;
        }
    const std::string bare = text.substr(nameStart);
    for (size_t k = Utf8Floor(bare, bare.size());; k = Utf8Floor(bare, k - 1))
    {
        const std::string candidate = bare.substr(0, k) + ellipsis;
        if (fits(candidate))
            return candidate;
        if (k == 0)
            break;
    }
    return std::string();
}

uint64_t ToFileTime(const struct statx_timestamp& t)
{
    // 100-ns ticks between 1601-01-01 and 1970-01-01.
    static const uint64_t epochDelta = 116444736000000000ull;
    const int64_t ticks = static_cast<int64_t>(t.tv_sec) * 10000000 + t.tv_nsec / 100;
    // Times before 1601 cannot be expressed in this unsigned count and become 0.
    return ticks + static_cast<int64_t>(epochDelta) < 0 ? 0 : static_cast<uint64_t>(ticks + epochDelta);
}

bool StatPath(const std::filesystem::path& p, struct statx& st)
{
    if (p.empty())
        return false;
    return statx(AT_FDCWD, p.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) == 0;
}

uint32_t AttributesOf(const std::filesystem::path& native, const struct statx& st)
{
    uint32_t a = 0;
    if (S_ISDIR(st.stx_mode))
        a |= efaDirectory;
    // Judged by the owner's write bit alone, which does not tell whether this process may write.
    if (!(st.stx_mode & S_IWUSR))
        a |= efaReadOnly;
    const std::string name = native.filename().string();
    if (name.size() > 1 && name[0] == '.' && name != "..")
        a |= efaHidden;
    // The normal flag stands alone: it is given when no other attribute applies.
    return a == 0 ? efaNormal : a;
}
} // namespace

CPath::CPath(const char* text) : m_path(text ? text : "") { Clean(epcDefault); }

CPath::CPath(const wchar_t* text) : CPath(text ? QString::fromWCharArray(text).toStdString() : std::string()) {}

CPath::CPath(const std::string& text) : m_path(text) { Clean(epcDefault); }

CPath::CPath(const std::string& text, uint32_t cleanFlags) : m_path(text) { Clean(cleanFlags); }

CPath& CPath::operator=(const char* text)
{
    // Assigning the path's own buffer is left out, so the text is not cleaned a second time.
    if (text != m_path.c_str())
        Assign(text ? text : "", epcDefault);
    return *this;
}

CPath& CPath::operator=(const std::string& text)
{
    if (&text != &m_path)
        Assign(text, epcDefault);
    return *this;
}

CPath& CPath::operator=(const wchar_t* text)
{
    return Assign(text ? QString::fromWCharArray(text).toStdString() : std::string(), epcDefault);
}

// With no flags set, none of Clean's steps runs and the text is kept byte for byte.
CPath CPath::FromStoredText(const std::string& text) { return CPath(text, 0); }

CPath CPath::FromNative(const std::filesystem::path& native)
{
    std::string s = native.string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return CPath(s, 0);
}

std::filesystem::path CPath::ToNative() const
{
    size_t length = 0;
    switch (RootOf(m_path, true, length))
    {
    case ertNone:
        break;
    case ertLongPathPrefix:
        return FromStoredText(m_path.substr(4)).ToNative();
    default:
        return std::filesystem::path();
    }
    std::string s = m_path;
    std::replace(s.begin(), s.end(), '\\', '/');
    return std::filesystem::path(s);
}

CPath& CPath::Assign(const std::string& text, uint32_t cleanFlags)
{
    m_path = text;
    return Clean(cleanFlags);
}

CPath& CPath::Trim()
{
    m_path = TrimBlanks(m_path);
    return *this;
}

CPath& CPath::Unquote()
{
    // Removes the quotes as a pair, from both ends at once. A text that is one single quote is its
    // own first and last character and becomes empty.
    if (!m_path.empty() && m_path.front() == '"' && m_path.back() == '"')
        m_path = m_path.size() >= 2 ? m_path.substr(1, m_path.size() - 2) : std::string();
    return *this;
}

CPath& CPath::ExpandEnvStrings()
{
    std::string out;
    size_t pos = 0;
    while (pos < m_path.size())
    {
        const size_t open = m_path.find('%', pos);
        const size_t close = open == std::string::npos ? std::string::npos : m_path.find('%', open + 1);
        if (close == std::string::npos)
        {
            out.append(m_path, pos, std::string::npos);
            break;
        }
        out.append(m_path, pos, open - pos);
        std::string value;
        // An unknown name, or the empty one in "%%", stays in the text with its percent signs. A
        // value that is inserted is not searched again, so variables inside it are not expanded.
        if (close > open + 1 && GetEnvAsPathText(m_path.substr(open + 1, close - open - 1), value))
            out += value;
        else
            out.append(m_path, open, close - open + 1);
        pos = close + 1;
    }
    m_path = out;
    return *this;
}

CPath& CPath::Canonicalize()
{
    // A cheap test first: without "\." there is nothing to resolve. A name such as "\.git" passes
    // it too, but ResolveDots gives it back unchanged.
    if (m_path.find("\\.") != std::string::npos)
        m_path = ResolveDots(m_path);
    return *this;
}

// "\\?\C:\a" becomes "C:\a", and "\\?\UNC\server\share" becomes "\\server\share". Other text after
// the prefix keeps it.
CPath& CPath::ShrinkXXLPath()
{
    if (m_path.size() >= 6 && m_path.compare(0, 4, "\\\\?\\") == 0)
    {
        if (IsAsciiLetter(m_path[4]) && m_path[5] == ':')
            m_path.erase(0, 4);
        else if (m_path.size() >= 8 && SamePathText(m_path.substr(4, 4), "UNC\\") && m_path[7] == '\\')
            m_path.replace(0, 8, "\\\\");
    }
    return *this;
}

CPath& CPath::MakePretty()
{
    // One lower-case letter anywhere keeps the text as it is; "C:\DATA" becomes "c:\data", but
    // "C:\Data" stays.
    const bool hasLower = std::any_of(m_path.begin(), m_path.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!hasLower)
        std::transform(m_path.begin(), m_path.end(), m_path.begin(), AsciiLower);
    return *this;
}

// Runs the steps chosen by the flags in a fixed order, because several of them rely on what an
// earlier one did.
CPath& CPath::Clean(uint32_t f)
{
    if (f & epcRemoveArgs)
    {
        // Leading blanks go before the arguments are cut, since RemoveArgs would stop at the first
        // of them and leave nothing.
        if (f & epcTrim)
            m_path.erase(0, std::min(m_path.size(), m_path.find_first_not_of(" \t\n\v\f\r")));
        RemoveArgs(m_path);
    }
    if (f & epcRemoveIconLocation)
        RemoveIconLocation(m_path);
    if (f & epcTrim)
        Trim();
    // Comes after trimming, because Unquote looks at the very first and last characters, and after
    // RemoveArgs, which needs the quotes to tell a space in a name from the end of the path.
    if (f & epcUnquote)
    {
        Unquote();
        if (f & epcTrimInQuote)
            Trim();
    }
    if (f & epcExpandEnvStrings)
        ExpandEnvStrings();
    // Comes after the expansion, so that dots brought in by a variable's value are resolved as
    // well.
    if (f & epcCanonicalize)
        Canonicalize();
    if (f & epcRemoveXXL)
        ShrinkXXLPath();
    if (f & epcSlashToBackslash)
        std::replace(m_path.begin(), m_path.end(), '/', '\\');
    if (f & epcMakePretty)
        MakePretty();
    return *this;
}

std::string CPath::GetStr(uint32_t f) const
{
    std::string s = m_path;
    if ((f & epsQuoteSpaces) && s.find(' ') != std::string::npos)
        s = "\"" + s + "\"";
    if (f & epsSlashes)
        std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::wstring CPath::GetBStr(uint32_t f) const { return QString::fromStdString(GetStr(f)).toStdWString(); }

CPath& CPath::AddBackslash()
{
    // An empty path stays empty: a backslash alone would turn it into a root.
    if (!m_path.empty() && !EndsWithSep(m_path))
        m_path += '\\';
    return *this;
}

CPath& CPath::RemoveBackslash()
{
    // A drive root or a lone separator would turn relative without its backslash.
    const bool isDriveRoot = m_path.size() == 3 && GetRootType() == ertDriveAbs;
    if (EndsWithSep(m_path) && m_path.size() > 1 && !isDriveRoot)
        m_path.pop_back();
    return *this;
}

// Joins with one backslash between the two parts. Leading separators of the added text are
// dropped, so "C:\a" plus "\b" is "C:\a\b"; an empty addition just ends the path with a backslash.
// The added text must not point into this path's own buffer, which may move when the backslash is
// added.
CPath& CPath::Append(const char* more)
{
    if (!more || !*more)
        return AddBackslash();
    if (m_path.empty())
    {
        m_path = more;
        return *this;
    }
    while (IsSep(*more))
        ++more;
    AddBackslash();
    m_path += more;
    return *this;
}

// Drops the last component with the separators before it but leaves the root whole: "C:\a\b"
// becomes "C:\a", then "C:\", and stays there. On "C:\a\" it removes the trailing backslash.
CPath& CPath::RemoveFileSpec()
{
    const size_t rootLen = SkipRoot(m_path);
    size_t lastSep = std::string::npos;
    for (size_t i = m_path.size(); i-- > rootLen;)
        if (IsSep(m_path[i]))
        {
            lastSep = i;
            break;
        }
    size_t end = lastSep == std::string::npos ? rootLen : lastSep;
    while (end > rootLen && IsSep(m_path[end - 1]))
        --end;
    m_path.erase(end);
    return *this;
}

// The folder with its trailing separator: "C:\a\b.txt" gives "C:\a\", or "a\" without the root. A
// path that is nothing but a drive root is its own folder.
CPath CPath::GetPath(bool withRoot) const
{
    // Already cleaned (or deliberately literal) text: the part is taken as it stands, so a path read
    // from a file does not get its variables expanded here.
    const size_t nameStart = FindFileName(m_path);
    const size_t rootLen = SkipRoot(m_path);
    std::string dir;
    if (nameStart > 0)
        dir = m_path.substr(0, nameStart);
    else if (rootLen > 0 && rootLen == m_path.size())
        dir = m_path;
    if (!withRoot)
        dir.erase(0, std::min(rootLen, dir.size()));
    return FromStoredText(dir);
}

std::string CPath::GetName() const
{
    if (EndsWithSep(m_path))
        return std::string();
    return m_path.substr(FindFileName(m_path));
}

// Cuts at the last dot: "a.tar.gz" gives "a.tar", and ".profile" gives an empty title.
std::string CPath::GetTitle() const
{
    const std::string name = GetName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CPath::GetExtension() const
{
    const size_t dot = FindExtensionDot(m_path);
    return dot == std::string::npos ? std::string() : m_path.substr(dot + 1);
}

// Adds an extension where there is none; "a.b" stays as it is. The dot may be given or left out,
// and a length of 0 or more limits the characters taken: "txtfoo" with 3 gives ".txt".
CPath& CPath::AddExtension(const char* extension, int length)
{
    std::string ext = extension ? extension : "";
    if (length >= 0 && static_cast<size_t>(length) < ext.size())
        ext.erase(static_cast<size_t>(length));
    if (ext.empty() || ext[0] != '.')
        ext.insert(ext.begin(), '.');
    // A lone dot is no extension, and a folder path has no file name to extend.
    if (ext.size() > 1 && FindExtensionDot(m_path) == std::string::npos && !GetName().empty())
        m_path += ext;
    return *this;
}

CPath& CPath::RemoveExtension()
{
    const size_t dot = FindExtensionDot(m_path);
    if (dot != std::string::npos)
        m_path.erase(dot);
    return *this;
}

CPath& CPath::RenameExtension(const char* extension)
{
    if (extension && extension[0] == '.')
    {
        // Appended directly instead of through AddExtension, because "a.b.txt" still shows the
        // extension "b" after the cut; ".c" then gives "a.b.c".
        RemoveExtension();
        if (!GetName().empty())
            m_path += extension;
        return *this;
    }
    RemoveExtension();
    return AddExtension(extension);
}

// Judges a single file name, not a path: a separator or a colon makes it invalid.
bool CPath::IsValid() const
{
    if (m_path.empty())
        return false;
    for (char c : m_path)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        // The range starts at 1, yet a zero character is refused too, because strchr finds the
        // terminator of its own list.
        if ((u >= 1 && u <= 31) || std::strchr("\\/:*?\"<>|", c))
            return false;
    }
    if (m_path.back() == '.')
        return IsDotty();
    return true;
}

ERootType CPath::GetRootType(int* length, bool shareWanted) const
{
    size_t len = 0;
    const ERootType kind = RootOf(m_path, shareWanted, len);
    if (length)
        *length = static_cast<int>(len);
    return kind;
}

std::string CPath::GetRoot(ERootType* kind, bool shareWanted) const
{
    int len = 0;
    const ERootType k = GetRootType(&len, shareWanted);
    if (kind)
        *kind = k;
    return m_path.substr(0, static_cast<size_t>(len));
}

// Takes the first piece off the front and returns it, so repeated calls walk down the path:
// "\\server\share\x" gives "\\server", then "share", then "x". Once the path is empty it returns
// an empty string and leaves kind unset.
std::string CPath::SplitRoot(ERootType* kind)
{
    if (m_path.empty())
        return std::string();
    int len = 0;
    const ERootType k = GetRootType(&len, false);
    if (kind)
        *kind = k;
    std::string first;
    if (k != ertNone)
    {
        first = m_path.substr(0, static_cast<size_t>(len));
        size_t rest = static_cast<size_t>(len);
        if (rest < m_path.size() && m_path[rest] == '\\')
            ++rest;
        m_path.erase(0, rest);
        return first;
    }
    const size_t start = m_path[0] == '\\' ? 1 : 0;
    const size_t end = m_path.find('\\', start);
    if (end == std::string::npos)
    {
        first = m_path.substr(start);
        m_path.clear();
    }
    else
    {
        first = m_path.substr(start, end - start);
        m_path.erase(0, end + 1);
    }
    return first;
}

// Differs from GetRoot in two cases: a lone leading separator counts as a root here, and a URL has
// none.
std::string CPath::ShellGetRoot() const { return m_path.substr(0, SkipRoot(m_path)); }

// Counts from 0 for A, also behind a long-path prefix; -1 when the path has no drive.
int CPath::GetDriveNumber() const
{
    const std::string s = m_path.compare(0, 4, "\\\\?\\") == 0 ? m_path.substr(4) : m_path;
    if (s.size() >= 2 && IsAsciiLetter(s[0]) && s[1] == ':')
        return AsciiLower(s[0]) - 'a';
    return -1;
}

char CPath::GetDriveLetter() const
{
    const int n = GetDriveNumber();
    return n < 0 ? 0 : static_cast<char>('A' + n);
}

// A test on the text alone: a leading separator or a drive makes it false, even for "C:a", which
// has no backslash. A URL has neither and counts as relative.
bool CPath::IsRelative() const
{
    if (!m_path.empty() && IsSep(m_path[0]))
        return false;
    return !(m_path.size() >= 2 && IsAsciiLetter(m_path[0]) && m_path[1] == ':');
}

bool CPath::IsRoot() const
{
    size_t len = 0;
    switch (RootOf(m_path, true, len))
    {
    case ertNone:
        return m_path.size() == 1 && IsSep(m_path[0]);
    case ertDriveAbs:
    case ertServerShare:
        // The root must be the entire text: "C:\" and "\\server\share" are roots, "C:\a" is not.
        // "C:" alone falls to the default and is none.
        return len == m_path.size();
    case ertServerOnly:
        return true;
    case ertLongPathPrefix:
        return FromStoredText(m_path.substr(4)).IsRoot();
    default:
        return false;
    }
}

bool CPath::IsUNC() const
{
    size_t len = 0;
    const ERootType k = RootOf(m_path, true, len);
    if (k == ertServerOnly || k == ertServerShare || k == ertServerPart)
        return true;
    // The long form of a server path, "\\?\UNC\server\share", is recognised by the text after the
    // prefix.
    return k == ertLongPathPrefix && m_path.size() >= 8 && SamePathText(m_path.substr(4, 4), "UNC\\");
}

bool CPath::IsUNCServer() const { return GetRootType() == ertServerOnly; }

bool CPath::IsUNCServerShare() const
{
    int len = 0;
    return GetRootType(&len) == ertServerShare && static_cast<size_t>(len) == m_path.size() && !EndsWithSep(m_path);
}

bool CPath::IsURL() const
{
    const ERootType k = GetRootType();
    return k == ertFullyQualifiedURL || k == ertURL;
}

bool CPath::IsFileSpec() const { return m_path.find_first_of("\\/:") == std::string::npos; }

bool CPath::IsSameRoot(const char* other) const
{
    if (!other)
        return false;
    const std::string mine = ShellGetRoot();
    const std::string theirs = FromStoredText(other).ShellGetRoot();
    // Two relative paths both have an empty root, and that does not count as the same one.
    return !mine.empty() && SamePathText(mine, theirs);
}

bool CPath::IsPrefix(const char* other) const
{
    if (!other || m_path.empty())
        return false;
    std::string prefix = m_path;
    const size_t rootLen = SkipRoot(prefix);
    // Trailing separators go because a common prefix ends with a component, not a separator; the
    // lengths compared below would differ otherwise. The root keeps its own.
    while (prefix.size() > rootLen && EndsWithSep(prefix))
        prefix.pop_back();
    return FromStoredText(prefix).GetCommonPrefix(other).Text().size() == prefix.size();
}

bool CPath::IsContentType(const char* contentType) const
{
    if (!contentType || !*contentType)
        return false;
    const QString wanted = QString::fromUtf8(contentType);
    // Decided by the extension of the name; the file is not opened and need not exist. Types that
    // Qt does not know, or knows just as the default, match nothing.
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(QString::fromStdString(GetName()), QMimeDatabase::MatchExtension);
    if (!mime.isValid() || mime.isDefault())
        return false;
    if (mime.name().compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    const QStringList aliases = mime.aliases();
    return std::any_of(aliases.begin(), aliases.end(),
                       [&](const QString& a) { return a.compare(wanted, Qt::CaseInsensitive) == 0; });
}

bool CPath::MatchSpec(const char* spec) const
{
    if (!spec)
        return false;
    const std::string specs = spec;
    size_t pos = 0;
    while (pos <= specs.size())
    {
        size_t end = specs.find(';', pos);
        if (end == std::string::npos)
            end = specs.size();
        const std::string one = TrimBlanks(specs.substr(pos, end - pos));
        // The pattern must cover the whole path, not just the file name: "*.png" matches
        // "C:\a\b.png" because a star also runs over separators, while "b.*" does not. "*.*"
        // accepts names without a dot too.
        if (one == "*.*" || (!one.empty() && WildcardMatch(m_path, one)))
            return true;
        pos = end + 1;
    }
    return false;
}

// Goes up from this folder to the last shared component and down again to the target. From
// "C:\a\b\f.txt" to "C:\a\c\g.txt" the shared part is "a", one "..\" leaves "b", and the result is
// "..\c\g.txt". Different roots give an empty path.
CPath CPath::RelativePathTo(const char* target, bool thisIsDirectory) const
{
    if (!target)
        return CPath();
    CPath fromDir = *this;
    if (!thisIsDirectory)
        fromDir.RemoveFileSpec();
    const std::string to = target;
    const PathComponents from(fromDir.m_path), dest(to);
    const size_t common = CommonCount(from, dest);
    if (common == std::string::npos)
        return CPath();
    std::string out;
    for (size_t i = common; i < from.names.size(); ++i)
    {
        if (from.names[i] == "..")
            return CPath(); // the folder above is not known from the text
        out += "..\\";
    }
    if (out.empty())
        out = ".\\";
    size_t restStart = common == 0 ? dest.rootLen : dest.ends[common - 1];
    while (restStart < to.size() && IsSep(to[restStart]))
        ++restStart;
    out += to.substr(restStart);
    // The target is a folder on the way up, with nothing to go down to, so the trailing backslash
    // goes: "..\" becomes "..".
    if (restStart >= to.size())
        out.pop_back();
    return FromStoredText(out);
}

bool CPath::MakeRelative(const CPath& base)
{
    CPath b = base;
    // The added backslash makes the match end at a component: "C:\ab\x" is not below "C:\a". A
    // path equal to the base is not shortened either, as it must be longer.
    b.AddBackslash();
    if (m_path.size() > b.m_path.size() && StartsWithPathText(m_path, b.m_path))
    {
        m_path.erase(0, b.m_path.size());
        return true;
    }
    return false;
}

// Joins the text to the base without resolving dots or touching the disk; false, with the path
// unchanged, when it is not relative.
bool CPath::MakeAbsolute(const CPath& base)
{
    if (!IsRelative())
        return false;
    CPath joined = base;
    joined.Append(m_path.c_str());
    *this = joined;
    return true;
}

CPath CPath::GetCommonPrefix(const char* other) const
{
    if (!other)
        return CPath();
    const PathComponents mine(m_path), theirs(other);
    const size_t common = CommonCount(mine, theirs);
    if (common == std::string::npos)
        return CPath();
    // Taken from this path's text, so its spelling wins: "C:\A\b" and "c:\a\c" give "C:\A".
    // Without a common component the shared root is left.
    return FromStoredText(m_path.substr(0, common == 0 ? mine.rootLen : mine.ends[common - 1]));
}

// In the folder "/home/u", "..\x" becomes "\home\x". The path stays as it was when the current
// folder cannot be read.
CPath& CPath::MakeFullPath()
{
    if (m_path.empty() || !IsRelative())
        return *this;
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec || cwd.empty())
        return *this;
    CPath full = FromNative(cwd);
    full.Append(m_path.c_str());
    m_path = ResolveDots(full.m_path);
    return *this;
}

CPath& CPath::SearchAndQualify()
{
    // No output buffer to grow: the path is qualified in one step, or left as it is.
    if (m_path.empty() || IsURL())
        return *this;
    if (IsRelative())
        return MakeFullPath();
    m_path = ResolveDots(m_path);
    return *this;
}

// Looks for a relative name in the extra folders (a list ended by null) first, then in PATH, and
// takes the first match that is not a folder. When nothing is found the path is unchanged, so the
// caller tells success by whether it has become absolute.
CPath& CPath::FindOnPath(const char** extraFolders)
{
    if (m_path.empty() || !IsRelative())
        return *this;
    const std::filesystem::path name = ToNative();
    std::vector<std::filesystem::path> folders;
    for (const char** f = extraFolders; f && *f; ++f)
        folders.push_back(FromStoredText(*f).ToNative());
    if (const char* env = std::getenv("PATH"))
    {
        const std::string path = env;
        size_t pos = 0;
        while (pos <= path.size())
        {
            size_t end = path.find(':', pos);
            if (end == std::string::npos)
                end = path.size();
            // Empty entries of PATH, as in "/bin::/usr/bin", are skipped.
            if (end > pos)
                folders.emplace_back(path.substr(pos, end - pos));
            pos = end + 1;
        }
    }
    for (const std::filesystem::path& folder : folders)
    {
        if (folder.empty())
            continue;
        std::error_code ec;
        const std::filesystem::path candidate = folder / name;
        if (std::filesystem::exists(candidate, ec) && !std::filesystem::is_directory(candidate, ec))
        {
            const std::filesystem::path full = std::filesystem::absolute(candidate, ec);
            if (ec)
                continue;
            *this = FromNative(full.lexically_normal());
            errno = 0;
            return *this;
        }
    }
    return *this;
}

bool CPath::EnvUnexpandRoot(const char* variableName)
{
    if (!variableName || !*variableName)
        return false;
    std::string value;
    // An empty value is refused because it would match the start of any path.
    if (!GetEnvAsPathText(variableName, value) || value.empty() || !StartsWithPathText(m_path, value))
        return false;
    m_path = "%" + std::string(variableName) + "%" + m_path.substr(value.size());
    return true;
}

bool CPath::EnvUnexpandDefaultRoots()
{
    // The first match wins, so folders that usually lie inside others come earlier: APPDATA before
    // USERPROFILE, and SystemDrive, the shortest, last.
    static const char* const roots[] = {"APPDATA",    "USERPROFILE", "ALLUSERSPROFILE", "ProgramFiles",
                                        "SystemRoot", "WinDir",      "SystemDrive"};
    for (const char* name : roots)
        if (EnvUnexpandRoot(name))
            return true;
    return false;
}

// Stores the path through QSettings, with the subkey cut into its parts:
// "Software\Vendor\App\Main\Files" gives the organisation "Vendor", the application "App" and the
// group "Main/Files". Fewer than two names after "Software" is an invalid parameter.
long CPath::ToRegistry(ERegistryRoot root, const char* subkey, const char* valueName, bool unexpand) const
{
    if (!subkey || !valueName || !*valueName)
        return eregInvalidParameter;
    std::vector<std::string> names = PathComponents(subkey).names;
    if (!names.empty() && SamePathText(names[0], "Software"))
        names.erase(names.begin());
    if (names.size() < 2)
        return eregInvalidParameter;
    QString group;
    for (size_t i = 2; i < names.size(); ++i)
        group += (group.isEmpty() ? QString() : QString("/")) + QString::fromStdString(names[i]);

    // Works on a copy, so this path keeps its expanded text.
    CPath value = *this;
    if (unexpand)
    {
        value.Clean(epcDefault);
        value.EnvUnexpandDefaultRoots();
    }
    QSettings settings(root == ERegistryRoot::CurrentUser ? QSettings::UserScope : QSettings::SystemScope,
                       QString::fromStdString(names[0]), QString::fromStdString(names[1]));
    if (!group.isEmpty())
        settings.beginGroup(group);
    settings.setValue(QString::fromUtf8(valueName), QString::fromStdString(value.m_path));
    if (!group.isEmpty())
        settings.endGroup();
    // setValue may put off the writing; sync forces it, so that the status read next covers this
    // value.
    settings.sync();
    switch (settings.status())
    {
    case QSettings::NoError:
        return eregSuccess;
    case QSettings::AccessError:
        return eregAccessDenied;
    default:
        return eregInvalidData;
    }
}

// A path without native form, such as one with a drive, gives false without asking the file
// system.
bool CPath::Exists() const
{
    const std::filesystem::path p = ToNative();
    std::error_code ec;
    return !p.empty() && std::filesystem::exists(p, ec);
}

bool CPath::IsDirectory() const
{
    const std::filesystem::path p = ToNative();
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

bool CPath::IsSystemFolder(uint32_t attributes) const
{
    // The argument counts just for an empty path; otherwise the file's own attributes are read.
    // AttributesOf does not set the system flag, so for a real path this means a folder without
    // the owner's write bit.
    const uint32_t a = m_path.empty() ? attributes : GetAttributes();
    return a != efaInvalid && (a & efaDirectory) && (a & (efaSystem | efaReadOnly));
}

uint32_t CPath::GetAttributes() const
{
    CFileAttributeData data;
    return GetAttributes(data) ? data.attributes : static_cast<uint32_t>(efaInvalid);
}

bool CPath::GetAttributes(CFileAttributeData& data) const
{
    // Reset first, so that a failed call leaves no values from an earlier one.
    data = CFileAttributeData();
    const std::filesystem::path native = ToNative();
    struct statx st;
    if (!StatPath(native, st))
        return false;
    data.attributes = AttributesOf(native, st);
    data.lastAccessTime = ToFileTime(st.stx_atime);
    data.lastWriteTime = ToFileTime(st.stx_mtime);
    // File systems without a birth time report none; the last change is the nearest we have.
    data.creationTime = ToFileTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
    data.fileSize = S_ISDIR(st.stx_mode) ? 0 : st.stx_size;
    return true;
}

std::string CPath::GetCompactStr(const std::function<int(const std::string&)>& textWidth, unsigned int widthInPixels,
                                 uint32_t strFlags) const
{
    const std::string text = GetStr(strFlags);
    if (!textWidth)
        return text;
    return Compact(text, [&](const std::string& s) {
        const int w = textWidth(s);
        // A negative width counts as not fitting; a measure that keeps failing ends in an empty
        // string.
        return w >= 0 && static_cast<unsigned int>(w) <= widthInPixels;
    });
}

std::string CPath::GetCompactStr(unsigned int maxChars, uint32_t, uint32_t strFlags) const
{
    const std::string text = GetStr(strFlags);
    if (maxChars == 0)
        return std::string();
    // Strictly less, counted in bytes: with maxChars 16, "C:\folder\file.txt" becomes
    // "C:\...\file.txt", which has 15.
    return Compact(text, [&](const std::string& s) { return s.size() < maxChars; });
}

// Null asks for the running program; another address asks for the program or library loaded around
// it. An empty path when neither can be found.
CPath GetModuleFileNameA(const void* addressInModule)
{
    std::error_code ec;
    std::filesystem::path file;
    if (!addressInModule)
        file = std::filesystem::read_symlink("/proc/self/exe", ec);
    else
    {
        Dl_info info;
        if (dladdr(addressInModule, &info) && info.dli_fname && *info.dli_fname)
            file = std::filesystem::weakly_canonical(info.dli_fname, ec);
    }
    if (ec || file.empty())
        return CPath();
    // A native file name is exact: no variable expansion or trimming of what the system reports.
    return CPath::FromNative(file);
}
} // namespace nsPath
