/*
 * Finds, reads and writes the data folder's files and reports each failure as a FileResult with a
 * kind and a message ready to show. Every reader opens through OpenRegularFile, which checks the
 * file's type on a non-blocking descriptor before handing that descriptor to the QFile;
 * ReadFileBytes, ReadRecord and ReadTextLines then read from it within a bound. Text is split on
 * CR, LF or CR LF by SplitTextLines and written back with CR LF after every line, and each write
 * replaces the whole file through WriteFileAtomically. List files are checked by ListLinesProblem,
 * or converted from UTF-8 by ListLinesFromUtf8, before SaveListLines writes anything.
 */
#include "workspace/data_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "expr/encoding.h"
#include "workspace/atomic_write.h"

namespace kurvo {

QString NearestExistingFolder(const QString& folder) {
    // An empty folder starts from the home folder. Each missing level is then dropped until one
    // exists or the root is reached, so "/home/a/gone/deeper" gives "/home/a" when that exists.
    QDir dir(folder.isEmpty() ? QDir::homePath() : folder);
    while (!dir.exists() && !dir.isRoot()) dir.setPath(QFileInfo(dir.absolutePath()).path());
    return dir.absolutePath();
}

QString FindInFolder(const QString& folder, const QString& name) {
    QDir dir(folder);
    // The exact name is tried first, so the folder is listed only when the case differs.
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    // Folders and hidden entries are listed too, so a name such as "data" or "Datafiles" can match
    // a folder.
    const auto entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const auto& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    // With no match the path keeps the name as given, so a new file is created under exactly that
    // name.
    return exact;
}

namespace {

FileResult Problem(FileProblem problem, std::string message) { return {problem, std::move(message)}; }

FileResult IoError(const QFile& file, int error) {
    // A nonzero errno gives the system's reason for it. Zero falls back to QFile's own error text,
    // which covers failures that set no errno.
    return Problem(FileProblem::Unreadable,
                   FileErrorText(file.fileName(), error != 0 ? SystemErrorReason(error)
                                                              : file.errorString().toStdString()));
}

}  // namespace

// Regular files only: a FIFO would block the open for ever, a device such
// as /dev/zero never ends. The open does not block, so the type is known
// before anything is read.
FileResult OpenRegularFile(QFile& file) {
    const QByteArray path = QFile::encodeName(file.fileName());
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, so the fstat below can refuse
    // it.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as Missing with the fixed text; any other errno, such as EACCES, is
        // Unreadable with the system's reason.
        if (errno == ENOENT) return Problem(FileProblem::Missing, "File not found");
        return IoError(file, errno);
    }
    // Zeroed so that after a failed fstat st_mode is neither a folder nor a regular file, and the
    // kNotRegularFile text is given.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A folder is reported with EISDIR's system text; FIFOs, devices and sockets get
        // kNotRegularFile.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : 0;
        ::close(fd);
        if (error) return IoError(file, error);
        return Problem(FileProblem::Unreadable, FileErrorText(file.fileName(), kNotRegularFile));
    }
    // On success the QFile owns the descriptor and closes it itself; only a failed hand-over
    // closes it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return IoError(file, 0);
    }
    return {};
}

FileResult ReadFileBytes(const QString& path, QByteArray& bytes, qint64 maxBytes) {
    QFile file(path);
    if (auto r = OpenRegularFile(file); !r.ok()) return r;
    // In pieces: read(maxBytes) would set aside maxBytes at once.
    bytes.clear();
    while (bytes.size() < maxBytes) {
        // Cleared before each read so a stale errno is never taken as the reason for this read's
        // failure.
        errno = 0;
        // Each piece is at most 1 MiB (1 << 20 bytes), so a 4 MiB bound takes four reads, and the
        // buffer grows only as far as the file has bytes.
        const QByteArray chunk = file.read(std::min<qint64>(maxBytes - bytes.size(), 1 << 20));
        if (file.error() != QFileDevice::NoError) return IoError(file, errno);
        // An empty piece means end of file. A file longer than maxBytes stops at maxBytes without
        // a problem being reported.
        if (chunk.isEmpty()) break;
        bytes += chunk;
    }
    return {};
}

FileResult ReadRecord(const QString& path, size_t size, std::vector<uint8_t>& record) {
    QFile file(path);
    if (auto r = OpenRegularFile(file); !r.ok()) return r;
    const QByteArray data = file.read(static_cast<qint64>(size));
    // Fewer bytes than a whole record is Short, and record is left as it was.
    if (static_cast<size_t>(data.size()) < size)
        return Problem(FileProblem::Short, "Read beyond end of file");
    record.assign(data.begin(), data.end());
    return {};
}

FileResult WriteRecord(const QString& path, const uint8_t* bytes, size_t size) {
    QByteArray content(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    // What follows record 0 in an existing file is kept.
    QFile old(path);
    // The tail is kept only when an existing regular file is longer than the record; for example a
    // 300-byte file and a 100-byte record give 100 new bytes followed by the old bytes 100 to 299.
    if (QFileInfo(path).isFile() && old.open(QIODevice::ReadOnly) && old.size() > static_cast<qint64>(size)) {
        old.seek(static_cast<qint64>(size));
        content += old.readAll();
    }
    return WriteFileAtomically(path, content);
}

std::vector<std::string> SplitTextLines(const std::string& bytes, size_t maxLength) {
    // npos makes substr keep each line whole.
    if (maxLength == 0) maxLength = std::string::npos;
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // CR LF ends one line, not two; a lone CR or a lone LF each end a line too.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(line.substr(0, maxLength));
            line.clear();
            // pending records whether the last line is still open. Input "a\r\nb\n\nc" gives "a",
            // "b", "" and "c", and "a\n" gives only "a", with no empty line after it.
            pending = false;
        } else {
            line += c;
            pending = true;
        }
    }
    if (pending) lines.push_back(line.substr(0, maxLength));
    return lines;
}

FileResult ReadTextLines(const QString& path, std::vector<std::string>& lines, size_t maxLength,
                         size_t maxLines) {
    QFile file(path);
    if (auto r = OpenRegularFile(file); !r.ok()) return r;
    // Read until maxLines lines have ended, or kMaxTextBytes.
    std::string data;
    size_t ended = 0;
    char previous = 0;
    // The bound is checked between pieces, so data can pass kMaxTextBytes by up to one 64 KiB
    // piece.
    while (ended < maxLines && data.size() < kMaxTextBytes) {
        errno = 0;
        const QByteArray chunk = file.read(64 * 1024);
        if (file.error() != QFileDevice::NoError) return IoError(file, errno);
        if (chunk.isEmpty()) break;
        for (const char c : chunk) {
            // Ends are counted as SplitTextLines makes them: an LF right after a CR is not
            // counted. previous carries across pieces, so a CR LF split between two reads still
            // counts once.
            if (c == '\n' ? previous != '\r' : c == '\r') ++ended;
            previous = c;
        }
        data.append(chunk.constData(), size_t(chunk.size()));
    }
    lines = SplitTextLines(data, maxLength);
    // The last piece can hold lines beyond maxLines, so the split result is cut back.
    if (lines.size() > maxLines) lines.resize(maxLines);
    return {};
}

QByteArray TextLinesBytes(const std::vector<std::string>& lines) {
    QByteArray out;
    // The last line gets CR LF too, which SplitTextLines reads back without an extra empty line;
    // no lines give no bytes.
    for (const auto& line : lines) out += QByteArray::fromStdString(line) + "\r\n";
    return out;
}

FileResult WriteTextLines(const QString& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, TextLinesBytes(lines));
}

std::string NotStorable(const std::string& character) {
    return "'" + character + "' is not in the Windows-1252 code page";
}

std::string ListLinesProblem(const std::vector<std::string>& lines, size_t maxLength, size_t maxLines) {
    // The line count is checked before any line's length, so an overlong line beyond the limit is
    // never named.
    if (lines.size() > maxLines)
        return "more than " + std::to_string(maxLines) + " lines (line " + std::to_string(maxLines + 1) +
               " would not be read back)";
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > maxLength)
            return "line " + std::to_string(i + 1) + " is longer than " + std::to_string(maxLength) + " characters";
    return {};
}

std::string ListLinesFromUtf8(const std::vector<std::string>& utf8, std::vector<std::string>& lines,
                              size_t maxLength, size_t maxLines) {
    // On a failed conversion lines keeps what was converted so far plus empty strings.
    lines.assign(utf8.size(), std::string());
    for (size_t i = 0; i < utf8.size(); ++i) {
        std::string lost;
        if (!Utf8ToCp1252Exact(utf8[i], lines[i], &lost))
            return "line " + std::to_string(i + 1) + ": " + NotStorable(lost);
    }
    // Limits are checked after conversion: "é" is two bytes in UTF-8 but one in Windows-1252.
    return ListLinesProblem(lines, maxLength, maxLines);
}

std::string SaveListLines(const QString& path, const std::vector<std::string>& lines, size_t maxLength,
                          size_t maxLines) {
    // The check comes first, so a refused list leaves the file as it was.
    if (const std::string problem = ListLinesProblem(lines, maxLength, maxLines); !problem.empty())
        return FileErrorText(path, problem);
    const FileResult r = WriteTextLines(path, lines);
    return r.ok() ? std::string() : r.message;
}

FileResult ReadUserListFile(const QString& path, std::vector<std::string>& lines) {
    QByteArray read;
    if (FileResult r = ReadFileBytes(path, read, kMaxTextBytes); !r.ok()) return r;
    const std::string bytes = read.toStdString();
    // maxLength 0 keeps overlong lines whole, so they are refused with their line number instead
    // of being cut.
    const std::vector<std::string> whole = SplitTextLines(bytes, 0);
    const QString utf8 = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Bytes that are not valid UTF-8 decode to the replacement character, and the file is then
    // taken as Windows-1252.
    const bool is8Bit = utf8.contains(QChar::ReplacementCharacter);
    const std::string problem = is8Bit ? ListLinesProblem(whole) : ListLinesFromUtf8(whole, lines);
    if (!problem.empty()) return {FileProblem::Unreadable, FileErrorText(path, problem)};
    // Windows-1252 lines are used as read; UTF-8 lines were already converted into lines by
    // ListLinesFromUtf8.
    if (is8Bit) lines = whole;
    return {};
}

std::string LineOr(const std::vector<std::string>& lines, size_t n) {
    return n < lines.size() ? lines[n] : std::string();
}

}  // namespace kurvo
